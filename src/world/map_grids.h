// The text grids of every sub-map of the loaded main map: its four layers and its
// starting occupancy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_grid.h"

namespace kz {

constexpr int kSubMapCount = 30;  // sub-maps 1..30 of a main map; entry 0 stays empty
constexpr int kMapSize = 200;     // columns and rows 1..200

// `layers` grids of 200 by 200 texts for each sub-map 0..30, made on first write. A cell
// off the grid reads as `outside`; a cell of a grid never written reads as empty.
class SubMapTexts {
public:
    SubMapTexts(int layers, std::string outside);

    const std::string& Get(int layer, int sub, long x, long y) const;
    void Set(int layer, int sub, long x, long y, std::string_view text);
    void Clear();
    // The grid of a layer and sub-map to write into, made now when it was never written;
    // nullptr for a layer or sub-map outside the range. For readers that fill whole maps.
    TextGrid* Writable(int layer, int sub);

private:
    const TextGrid* Grid(int layer, int sub) const;

    int layers_;
    std::string outside_;
    std::vector<std::unique_ptr<TextGrid>> grids_;  // [sub * layers + layer - 1]
    // Grids of earlier loads, emptied when they are taken again: a grid is emptied just
    // before it is filled, while its room is in the cache, and room freed and taken anew
    // would be mapped in page by page.
    std::vector<std::unique_ptr<TextGrid>> spare_;
};

// `MapLayers`: layer 1 floor picture, 2 object picture, 3 marker, 4 teleport target.
// Off the map every layer is empty.
class MapLayerGrids {
public:
    MapLayerGrids() : texts_(4, "") {}
    const std::string& Get(int layer, int sub, long x, long y) const {
        return texts_.Get(layer, sub, x, y);
    }
    void Set(int layer, int sub, long x, long y, std::string_view text) {
        texts_.Set(layer, sub, x, y, text);
    }
    void Clear() { texts_.Clear(); }
    TextGrid* Writable(int layer, int sub) { return texts_.Writable(layer, sub); }

private:
    SubMapTexts texts_;
};

// `MapBlock`: "" free, "1" blocked, "M" + four digits a monster template. Off the map a
// cell is blocked.
class MapBlockGrids {
public:
    MapBlockGrids() : texts_(1, "1") {}
    const std::string& Get(int sub, long x, long y) const { return texts_.Get(1, sub, x, y); }
    void Set(int sub, long x, long y, std::string_view text) { texts_.Set(1, sub, x, y, text); }
    void Clear() { texts_.Clear(); }
    TextGrid* Writable(int sub) { return texts_.Writable(1, sub); }

private:
    SubMapTexts texts_;
};

}  // namespace kz

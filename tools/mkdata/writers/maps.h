// The sample map files: the count file of each main map, its sub-map files with their four
// layers and entry scripts, and their minimap pictures. What the sub-maps hold is the sample
// world's (sample_world.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// One cell of a sample sub-map: its four layers as the map file stores them.
struct SampleCell {
    std::string floor, object, marker, target;
};

// One sample sub-map: name, size, cells (column x, row y from 1) and entry-script lines.
struct SampleSubMap {
    std::string name;
    int32_t width = 0, height = 0;
    std::vector<SampleCell> cells;  // column by column: index (x - 1) * height + (y - 1)
    std::vector<std::string> script;
    SampleCell& At(int32_t x, int32_t y) {
        return cells[static_cast<size_t>((x - 1) * height + (y - 1))];
    }
};

// The sub-maps of sample main map m, 1 to the sample world's count (sample_world.cpp).
std::vector<SampleSubMap> SampleMainMap(int32_t m);

// The text of a sub-map file (UTF-8; written as GBK).
std::string SubMapFileText(const SampleSubMap& sub);

// Writes map\<m>.Mxx, map\<MM><SS>.map and the minimap map\<MM><SS>.dat of every sub-map.
bool WriteMainMap(const std::filesystem::path& root, int32_t m,
                  const std::vector<SampleSubMap>& subs);

// Writes every main map of the sample world under the game folder.
bool WriteMaps(const std::filesystem::path& root);

}  // namespace kz

// The sample maps: main map 1 (镇安村, 镇安树林, 骷髅洞) and main map 2 (齐扬城, 齐扬荒野), with
// walls, trees, NPC markers, monster spawns, teleport cells, entry scripts and minimaps.
//
// NPC markers placed (code = marker without its last four characters; frame digit 1, set
// 001..004), which the NPC table gives scripts:
//   镇安村 (0101): N村长, N客栈老板, N药店老板, N武器店老板, N杂货商, N钱庄老板, N铁匠, N传送员
//   镇安树林 (0102): N守卫
//   齐扬城 (0201): N城主, N传送员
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

// The sub-maps of sample main map m (1 or 2).
std::vector<SampleSubMap> SampleMainMap(int32_t m);

// The text of a sub-map file (UTF-8; written as GBK).
std::string SubMapFileText(const SampleSubMap& sub);

// Writes map\<m>.Mxx, map\<MM><SS>.map and the minimap map\<MM><SS>.dat of every sub-map.
bool WriteMainMap(const std::filesystem::path& root, int32_t m,
                  const std::vector<SampleSubMap>& subs);

// Writes the sample main maps 1 and 2 under the game folder.
bool WriteMaps(const std::filesystem::path& root);

}  // namespace kz

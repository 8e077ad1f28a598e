// Building blocks of the sample sub-maps: floors, walls, houses, trees, water, NPC markers,
// monster spawns and teleport cells, each written into the cells' four layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/writers/maps.h"

namespace kz {

// A sub-map of one floor with a wall of `wall` objects around it.
SampleSubMap Walled(const char* name, int32_t w, int32_t h, int32_t floor, int32_t wall);

// The layer-2 text of object picture n of sheet 1.
std::string ObjectCode(int32_t n);
// A teleport target: main map, sub-map (two digits), column and row (four digits).
std::string Target(int32_t main_map, int32_t sub_map, int32_t x, int32_t y);
// A target on the current sub-map ("ME" in place of the map code).
std::string TargetHere(int32_t sub_map, int32_t x, int32_t y);

// One object on a cell, with the layer-3 mark that says how it lies: "0-" flat and
// blocking, "1" flat, "2" standing among the actors, "0" over the actors and blocking.
void PutObject(SampleSubMap& s, int32_t x, int32_t y, int32_t object, const char* mark);
void Tree(SampleSubMap& s, int32_t x, int32_t y);
void Rock(SampleSubMap& s, int32_t x, int32_t y);
void Flowers(SampleSubMap& s, int32_t x, int32_t y);

// The floor of every cell of a rectangle (corners included).
void Floor(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t floor);
// A rectangle of one object (corners included), with its mark.
void Block(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t object,
           const char* mark);
// Water: the floor with waves that block.
void Water(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// A house: roof rows over its front wall, with a door in the middle of the front.
void House(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// A fence along a row or a column, leaving the listed cells open as gates.
void FenceRow(SampleSubMap& s, int32_t x0, int32_t x1, int32_t y, std::vector<int32_t> gates = {});
void FenceColumn(SampleSubMap& s, int32_t x, int32_t y0, int32_t y1,
                 std::vector<int32_t> gates = {});

// An NPC: "N", the name, frame digit 1 and the three-digit picture set.
void Npc(SampleSubMap& s, int32_t x, int32_t y, const char* name, int32_t set);
// A monster spawn of a kind.
void Spawn(SampleSubMap& s, int32_t x, int32_t y, const char* kind);
// Spawns of the kinds in turn at every listed cell.
void Spawns(SampleSubMap& s, const std::vector<std::pair<int32_t, int32_t>>& cells,
            const std::vector<const char*>& kinds);
// A teleport cell with its glowing ring.
void Portal(SampleSubMap& s, int32_t x, int32_t y, const std::string& target);

// Trees at pseudo-random free cells of a rectangle, `count` of them, never on the listed
// cells nor next to them (paths, arrivals).
void Woodland(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t count,
              int32_t object, const std::vector<std::pair<int32_t, int32_t>>& keep_free);

}  // namespace kz

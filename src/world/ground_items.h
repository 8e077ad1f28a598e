// The items lying on the current sub-map: the list of up to 49, the cell index, laying,
// picking up, removing, and dropping a slot's item beside the hero.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "world/records.h"

namespace kz {

constexpr int32_t kGroundItemsInUse = 49;  // the 50th item evicts the oldest
constexpr int32_t kDropRings = 10;         // rings searched around a cell

// A cell an item may be laid on: inside the sub-map but for its last column and row, no
// item there yet, no object, no non-player character and no blocking marker.
bool IsFreeGroundCell(int32_t x, int32_t y);

// Calls `take` for every free ground cell of rings 1..10 around (cx, cy), ring by ring,
// column by column, row by row within a column; stops when `take` returns false.
void ForEachFreeCellAround(int32_t cx, int32_t cy,
                           const std::function<bool(int32_t x, int32_t y)>& take);
// The first free ground cell around the hero, or none.
std::optional<std::pair<int32_t, int32_t>> FreeCellNearHero();

// Lays a copy of the item on the cell (evicting the oldest when 49 lie already).
void PutGroundItem(int32_t x, int32_t y, const ItemRec& item);

// Picks the item of the cell up: gold into `Money`, anything else into the first empty bag
// slot (or it stays where it lies when the bag is full).
void PickUpItem(int32_t x, int32_t y);

// Removes entry n and closes the gap.
void RemoveGroundItem(int32_t n);

// Lays the slot's item on the first free cell around the hero and empties the slot; with
// no free cell the item stays in its slot.
void DropItem(int32_t slot);

}  // namespace kz

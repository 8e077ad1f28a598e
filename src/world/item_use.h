// Using an item of the belt or the bag: potions, packs, the town scroll, the antidote, the
// weapon oils and the spirit items that start a transformation.
#pragma once

#include <cstdint>
#include <string_view>

namespace kz {

// The six-item command line a pack unpacks with ("#give 金创药小 6"), "" when the name is
// no pack of the table.
std::string_view PackGiveLine(std::string_view name);

// The transformation shape (1..7) a spirit item starts, 0 for any other name.
int32_t SpiritShape(std::string_view name);

// Uses the item of a belt or bag slot; the slot is emptied when the item is used up. An
// empty slot, a slot number outside the item slots and an item of no use do nothing.
void UseItem(int32_t slot);

}  // namespace kz

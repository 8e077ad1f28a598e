// The forge panel `PwUP`: its table of levels and the requirement text of the held item.
#pragma once

#include <cstdint>
#include <string>

#include "world/records.h"

namespace kz {

// One forge level (the weapon's present `dzlevel` 0..8): what is taken and the chance of
// success, and what the panel shows, which is more than is taken at some levels.
struct ForgeLevel {
    int32_t gold, ore, chance;  // gold and "铁矿石" taken, success in percent
    const char* fee_shown;
    const char* ore_shown;
};
// The row of a level 0..8; nullptr for any other level (9 cannot be forged).
const ForgeLevel* ForgeLevelOf(int32_t dzlevel);

// The requirement text of an item: "请选择一件武器" for no weapon, else its level and what
// the next one costs.
std::string ForgeNeedText(const ItemRec& item);
// `LwUP` shows the requirement text of the held item; nothing while no slot is held.
void ShowForgeNeeds();

}  // namespace kz

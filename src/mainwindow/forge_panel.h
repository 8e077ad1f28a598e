// The forge panel `PwUP`: the requirement text of the held weapon, forging it one level up
// for gold and iron ore with a falling chance, its random extras, and the failure that
// destroys it. Every paid attempt is saved at once.
#pragma once

#include <cstdint>
#include <string>

#include "world/records.h"

namespace kz {

class Form;

inline constexpr const char* kOreName = "铁矿石";

// One forge level (the weapon's present `dzlevel` 0..8): what is taken and the chance of
// success, and what the panel shows, which is more than is taken at some levels.
struct ForgeLevel {
    int32_t gold, ore, chance;  // gold and "铁矿石" taken, success in percent
    const char* fee_shown;
    const char* ore_shown;
};
// The row of a level 0..8; nullptr for any other level (9 cannot be forged).
const ForgeLevel* ForgeLevelOf(int32_t dzlevel);

// Gives the forge panel its face, picture, text and buttons ("武器升级", "放弃") and wires them.
void CompleteForgePanel(Form& form);

// The requirement text of an item: "请选择一件武器" for no weapon, else its level and what
// the next one costs; the lines end in CR.
std::string ForgeNeedText(const ItemRec& item);
// `LwUP` shows the requirement text of the held item; nothing while no slot is held. The
// hand calls it when a bag item is taken up.
void ShowForgeNeeds();

// The random extras of a forging from the fourth level on: `Dc`, `Mc`, `DcMax` and `McMax`
// with 10% each, `zd`, `MaBi`, `XiHP` and `Acc` with 5% each below their caps.
void RollForgeExtras(ItemRec& item);

// The Click of `Command21` ("武器升级"): forges the weapon of the held bag slot.
void ForgeClick();

}  // namespace kz

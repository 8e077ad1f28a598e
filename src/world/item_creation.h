// New items from the item table with their random bonus rolls, gold names, and giving an
// item to the hero or laying a new one beside him.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "world/records.h"

namespace kz {

// The gold prefix: a name beginning with it stands for gold, never for an item.
inline constexpr std::string_view kGoldName = "金币";
constexpr int32_t kGoldDigits = 9;  // digits read after the prefix

bool IsGoldName(std::string_view name);
// The amount after the prefix: its leading digits, at most nine of them; 0 when none.
int32_t GoldAmount(std::string_view name);
// The picture of a heap of that much gold: 1..5, 0 for none.
int32_t GoldHeapPicture(int32_t amount);

// The item table's file, "Date\Mon\74.dat" under the program folder.
std::filesystem::path ItemTablePath();

// The row of the item table of that name, ASCII letters in either case (script text comes
// upper-cased), as the table holds it: `Money` the full price, no weapon experience. None
// when no row has the name. DbError when the table cannot be read.
std::optional<ItemRec> ReadItemTableRow(std::string_view name);

// The row of the item table of that name, ASCII letter case aside, as a fresh item (weapons
// start with the difficulty's weapon experience); none when no row has the name. DbError
// when the table cannot be read.
std::optional<ItemRec> ReadItemRow(std::string_view name);

// Builds an item by name. A leading "?" asks for bonus tries and is removed from `name`. A
// gold name adds its amount to the hero's gold and returns "金币" alone. A name without a
// row gives an empty item.
ItemRec MakeItem(std::string& name);

// Builds a monster's drop, always with bonus tries. A gold name ("金币" N) becomes a heap
// of N \ 2 .. N \ 2 + N - 1 gold whose name is written back into `name`.
ItemRec MakeDropItem(std::string& name);

// The five bonus tries of a new item: RollBonus on each try that draws 0 in 10, the second
// from the second difficulty on, the others on the third.
void RunBonusTries(ItemRec& item);

// Random extras by the item's `Type` and for every item; raises its price and sets `JP`
// when any applied.
void RollBonus(ItemRec& item);

// Makes the item into the first empty bag slot, or beside the hero when the bag is full.
void GiveItem(std::string& name);

// Makes the item on the first free cell around the hero; nothing when there is none.
void DropNewItem(std::string& name);

}  // namespace kz

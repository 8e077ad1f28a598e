// The hero's 120 item slots: wearing rules, taking off, emptying, counting, free room and
// weight, the slot icons and the hero's drawn looks.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "world/records.h"

namespace kz {

class Form;
class Surface;

// Slot ranges.
constexpr int32_t kEquipFirst = 1, kEquipLast = 10;
constexpr int32_t kBeltFirst = 11, kBeltLast = 16;
constexpr int32_t kBagFirst = 21, kBagLast = 56;
constexpr int32_t kBankFirst = 61, kBankLast = 120;

constexpr bool IsEquipSlot(int32_t slot) {
    return slot >= kEquipFirst && slot <= kEquipLast;
}
constexpr bool IsBeltSlot(int32_t slot) {
    return slot >= kBeltFirst && slot <= kBeltLast;
}
constexpr bool IsBagSlot(int32_t slot) {
    return slot >= kBagFirst && slot <= kBagLast;
}
constexpr bool IsBankSlot(int32_t slot) {
    return slot >= kBankFirst && slot <= kBankLast;
}
// Slots that hold items: 1..16, 21..56, 61..120.
constexpr bool IsItemSlot(int32_t slot) {
    return (slot >= kEquipFirst && slot <= kBeltLast) || IsBagSlot(slot) || IsBankSlot(slot);
}

// The item `Type` an equipment slot takes (slot 1 weapon 20, 5 armour 12, ...); -1 for others.
int32_t EquipSlotType(int32_t slot);

// Moves or swaps the item of `from` into `to` under the wearing rules, then refreshes the
// panel, the looks and the set bonus. Nothing at all while the hero is transformed.
void MoveItem(int32_t from, int32_t to);

// Takes the worn item of an equipment slot off into the first empty bag slot ("道具栏没有
// 位置卸下该装备" when there is none).
void Unequip(int32_t slot);

// Empties a slot, then ShowItemIcons and ShowStats. A worn item is taken off first: its
// attributes and skill bonus leave the hero, and the looks and the set bonus follow.
void ClearSlot(int32_t slot);

// Empties the first bag slot holding exactly this name; nothing when none does.
void TakeItem(std::string_view name);

// A gold name ("金币..."): the hero's gold; else the bag slots holding exactly this name.
int32_t CountItem(std::string_view name);

// Empty bag slots (21..56).
int32_t FreeBagSlots();

// The first empty bag slot, 0 when the bag is full.
int32_t FirstFreeBagSlot();

// `Heavy` less the weight of slots 1..16 and 21..56 (the bank does not weigh).
int32_t FreeWeight();

// Adds a worn item's attributes and skill bonus to the hero, or takes them off again.
void PutOnItem(const ItemRec& item);
void TakeOffItem(const ItemRec& item);

// The icon of an item picture number, "Date\Item\<pic1>.bmp" under the program folder,
// loaded once and kept; nullptr when it cannot be loaded.
std::shared_ptr<Surface> ItemIcon(int32_t pic1);
// The same from "date\item" under the working folder.
std::shared_ptr<Surface> WorkingItemIcon(int32_t pic1);
// Forgets the loaded icons (tests).
void ClearItemIcons();

// The main window's images `Iitem`(1..16, 21..56) show the slots' icons.
void ShowItemIcons();
// Shows one slot's icon on the main window.
void ShowItemIcon(int32_t slot);

// The trade window's images `Idf`(1..10), `Imy`(1..10) and `Iitem`(21..56) show the two
// offers and the bag.
void ShowTradeIcons(Form& trade, std::span<const ItemRec, 10> df_items,
                    std::span<const ItemRec, 10> my_items);

// Brings `WeaponLook` and `BodyLook` in line with the items of slots 1 and 5.
void LoadLookOffsets();

}  // namespace kz

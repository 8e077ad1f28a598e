// The sample item table "Date\Mon\74.dat" (table `Item`) and the item icons
// "Date\Item\<Pic1>.bmp": every item name the sample game uses, in one list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/writers/bmp.h"

namespace kz {

// One row of the item table, with the table's columns (`Money` the full shop price).
struct SampleItem {
    const char* Name = "";
    int32_t Type = 0;
    const char* Type2 = " ";
    int32_t Pic1 = 0, Pic2 = 0;
    int32_t Hp = 0, Mp = 0;
    int32_t Dc = 0, DcMax = 0, DcSpeed = 0, Mc = 0, McMax = 0, Df = 0, DfMax = 0, Mf = 0, MfMax = 0,
            Nb = 0, Acc = 0, XiHP = 0, MaBi = 0, Luck = 0, zd = 0;
    int32_t Weight = 0, Money = 0, NdDc = 0, NdMc = 0, NdLevel = 0;
};

// Names other pieces of the sample game refer to (drop lists, shops, start items, tests).
namespace item_names {
inline constexpr const char* kHpPotionSmall = "金创药小";
inline constexpr const char* kHpPotionMedium = "金创药中";
inline constexpr const char* kHpPotionLarge = "金创药大";
inline constexpr const char* kMpPotionSmall = "魔法药小";
inline constexpr const char* kMpPotionMedium = "魔法药中";
inline constexpr const char* kMpPotionLarge = "魔法药大";
inline constexpr const char* kTownScroll = "回城卷";
inline constexpr const char* kAntidote = "解毒药";
inline constexpr const char* kWoodSword = "木剑";
inline constexpr const char* kRobeMale = "布衣(男)";
inline constexpr const char* kRobe = "布衣";  // the new hero's robe
inline constexpr const char* kSetHelmet = "圣战头盔";
inline constexpr const char* kSetNecklace = "圣战项链";
inline constexpr const char* kSetRing = "圣战戒指";
inline constexpr const char* kSetBracelet = "圣战手镯";
inline constexpr const char* kIronSword = "铁剑";
inline constexpr const char* kIronOre = "铁矿石";  // what the smith forges with
}  // namespace item_names

// Every row of the sample item table.
const std::vector<SampleItem>& SampleItems();
// The names of every row, in table order.
std::vector<std::string> SampleItemNames();
// The row of a name; nullptr when the table has none.
const SampleItem* FindSampleItem(const std::string& name);

// The item table's columns, in table order.
std::vector<std::string> ItemTableColumns();

// The icon of an item (36 by 36, black transparent), drawn as what the item is; items that
// share a picture number share the icon of the first of them (item_icons).
Canvas ItemIconPicture(const SampleItem& item);
// An icon drawn in its 36 by 36 square, its figure moved up (and made smaller where it must)
// into the rows that fall inside the cell when the game lays the icon on the ground, 10
// pixels right of and below the cell's corner: what lies on a cell is seen on that cell.
Canvas LaidOnItsCell(const Canvas& icon);

// Writes the item table to `file` with the given rows (the sample rows by default).
void WriteItemTable(const std::filesystem::path& file, const std::vector<SampleItem>& items);

// Writes "date/Mon/74.dat" and an icon "date/Item/<Pic1>.bmp" for every picture number of the
// rows and the five gold heaps (1..5) under the game folder.
bool WriteItems(const std::filesystem::path& root);

}  // namespace kz

// The hero list of the start menu: one entry per save file in the save folder, each with
// the real path of its file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The message shown when a save file cannot be read.
inline constexpr std::string_view kUnreadableSaveText =
    "无法识别的存档文件！请将它移出存档文件夹！";

// One entry of the hero list.
struct HeroListEntry {
    std::string text;            // the line shown in `IdList`
    std::string id;              // the hero's name
    std::filesystem::path file;  // the save file it was read from
};

// The entries of the last ListSaves, in the order of `IdList`.
extern std::vector<HeroListEntry> SaveEntries;

// n blanks; "" for n of 0 or less.
std::string Spaces(int32_t n);

// True for a hero name: one to four Chinese characters and nothing else.
bool IsHeroName(std::string_view id);

// The entry text: the name, blanks to eight GBK bytes, " 职业：", the profession, " 等级：",
// the level, blanks to four digits, then the date of the last save.
std::string HeroEntryText(std::string_view id, std::string_view zhiye, int32_t level,
                          std::string_view date);

// The `Date` text of a save as the list shows it ("2026/5/3 14:05:09").
std::string GeneralDateText(std::string_view date);

// Fills `IdList` of the main window and `SaveEntries` from every "*.kzs" file of the save
// folder. A file that cannot be read as a save (or whose hero name is not a hero name, or
// not its file's name) shows "无法识别的存档文件！请将它移出存档文件夹！" and ends the
// program; the file keeps its header. False after that failure.
bool ListSaves();

// The entry of `IdList`'s selected line, or nullptr.
const HeroListEntry* SelectedSaveEntry();

}  // namespace kz

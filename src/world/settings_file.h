// The settings file `Config.cfg` of the program folder: the seven switches of the system
// menu, read at every game entry and written at every click on one of their check boxes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kz {

// One switch: its check box, caption and flag, in the file's field order.
struct SettingField {
    const char* check_box;
    const char* caption;
    int32_t* flag;
};
// The seven fields of the file, in order.
const std::array<SettingField, 7>& SettingFields();

// The file's values when it is missing or cannot be read: sound and damage numbers on.
inline constexpr std::array<int32_t, 7> kDefaultSettings = {1, 0, 0, 0, 1, 0, 0};

// "Config.cfg" under the program folder.
std::filesystem::path ConfigPath();

// The file's line for seven values: "1,0,0,0,1,0,0" and CR LF (any value but 0 as 1).
std::string ConfigText(const std::array<int32_t, 7>& values);

// Replaces the file with the seven check-box values (the flags where there is no window).
void WriteConfig();

// Reads the file into the seven flags, places the minimap box and sets the check boxes (a
// box that changes runs its click, which writes the file again). A missing file, fewer than
// seven items or an item that is no whole number gives the defaults; any value but 0 is
// on. The file is rewritten when it did not already hold exactly what was read.
void ReadConfig();

// The minimap box `Pminimap` in view (at 9210, 120 twips) or tucked away (10485, -1155).
void PlaceMinimapBox(bool shown);

}  // namespace kz

// The settings file `Config.cfg` of the program folder: the seven switches of the system
// menu, read at every game entry and written at every click on one of their check boxes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kz {

class Form;

// One switch: its check box, caption and flag, in the file's field order.
struct SettingField {
    const char* check_box;
    const char* caption;
    int32_t* flag;
};
// The seven fields of the file, in order.
const std::array<SettingField, 7>& SettingFields();

// "Config.cfg" under the program folder.
std::filesystem::path ConfigPath();

// Replaces the file with the seven check-box values: "1,0,0,0,1,0,0" and CR LF.
void WriteConfig();

// Reads the file into the seven flags, places the minimap box and sets the check boxes (a
// box that changes runs its click, which writes the file again). A missing or short file,
// or an item that is not a number, reads as the check boxes' present values.
void ReadConfig();

// The minimap box `Pminimap` in view (at 9210, 120 twips) or tucked away (10485, -1155).
void PlaceMinimapBox(bool shown);

// The Click of a setting's check box: its flag follows the box, the click sound, and the
// file is written.
void SettingClicked(const SettingField& field);

}  // namespace kz

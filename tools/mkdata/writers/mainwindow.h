// The files the main window reads that no other piece writes: the difficulty and panel
// button pictures under date\button, the skill icons date\mgc\ico\<n>.bmp and the
// settings file Config.cfg.
#pragma once

#include <filesystem>

namespace kz {

// The settings file's starting line: sound and damage numbers on, the rest off.
inline constexpr const char* kStartingConfig = "1,0,0,0,1,0,0\r\n";

// Writes date/button/level2.dat, level3.dat, level12.dat, level22.dat, level32.dat, the
// panel buttons bt11.dat .. bt82.dat and the hot keys F11.dat .. F82.dat,
// date/mgc/ico/1.bmp .. 15.bmp and Config.cfg under the game folder.
bool WriteMainWindowFiles(const std::filesystem::path& root);

}  // namespace kz

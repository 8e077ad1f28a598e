// The files the main window reads that no other piece writes: the difficulty pictures
// under date\button, the skill icons date\mgc\ico\<n>.bmp and the settings file Config.cfg.
#pragma once

#include <filesystem>

#include "mkdata/writers/bmp.h"

namespace kz {

// The settings file's starting line: sound and damage numbers on, the rest off.
inline constexpr const char* kStartingConfig = "1,0,0,0,1,0,0\r\n";

// A difficulty button of 100 by 25 pixels for level 1 to 3, raised or pressed in.
Canvas LevelButtonCanvas(int level, bool pressed);

// The icon of skill n (1 to 15), 27 by 27 pixels.
Canvas SkillIconCanvas(int n);

// Writes date/button/level2.dat, level3.dat, level12.dat, level22.dat, level32.dat,
// date/mgc/ico/1.bmp .. 15.bmp and Config.cfg under the game folder.
bool WriteMainWindowFiles(const std::filesystem::path& root);

}  // namespace kz

// What the launcher's "开始游戏" does, apart from the window: keep the choice and start the
// chosen game.
#pragma once

#include <filesystem>

#include "launcher/mode_file.h"

namespace kz {

// The file name of the game program of a mode ("KELM.DLL", "SORVO.DLL").
const char* GameProgramName(LaunchMode mode);

// What the launcher does after "开始游戏".
enum class LaunchResult {
    EndNow,    // the game started: the launcher ends at once
    StayOpen,  // something failed: the launcher stays open with its choice
};

// Stores the choice in Mode.dat, then starts the game program of the mode: found in the
// working folder without regard to letter case, started by its full path with no arguments,
// in that folder. The mode file is written first, so a failed start still keeps the choice.
LaunchResult StartGame(const std::filesystem::path& working_folder, LaunchMode mode);

}  // namespace kz

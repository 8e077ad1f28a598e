// What the launcher's two buttons do, apart from the window: start the chosen game and open
// the help page.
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

// Opens Help/help.htm of the program folder with the document opener; false when the page
// is missing or the opener cannot start.
bool OpenHelpPage(const std::filesystem::path& program_folder);

// "游戏帮助": opens the help page; when it is missing or nothing can open it, a message box
// names its path, so the player can open it himself.
void ShowHelpPage(const std::filesystem::path& program_folder);

}  // namespace kz

// The game's help page "Help\help.htm" of the program folder, opened for the player by the
// "游戏帮助" of the launcher and of the game's system menu alike.
#pragma once

#include <filesystem>

namespace kz {

// The help page under `program_folder`, its folder and file name matched without regard to
// letter case (the path as written when it is missing).
std::filesystem::path HelpPagePath(const std::filesystem::path& program_folder);

// Opens the help page with the document opener; false when the page is missing or no opener
// can show it.
bool OpenHelpPage(const std::filesystem::path& program_folder);

// Opens the help page; when it is missing or nothing can open it, a message box names its
// path, so the player can open it himself.
void ShowHelpPage(const std::filesystem::path& program_folder);

}  // namespace kz

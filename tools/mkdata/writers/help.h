// The help page of the sample game folder: what the game is and how it is played.
#pragma once

#include <filesystem>
#include <string>

namespace kz {

// The page itself: an HTML page in UTF-8 that declares its character set.
std::string HelpPageHtml();

// Writes Help/help.htm under the game folder (folders made); false on failure.
bool WriteHelpPage(const std::filesystem::path& game_folder);

}  // namespace kz

// The mode file Mode.dat of the working folder: which of the two games the player chose.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kz {

// The two drawing modes: the Kelm game (option O1) and the Sorvo game (option O2).
enum class LaunchMode { Kelm, Sorvo };

// The choice stored in the text of a mode file: its first item "1" (quoted or not) is Kelm,
// any other item Sorvo. A text with no item at all (empty, or only blanks and line ends)
// stores no choice.
std::optional<LaunchMode> ParseModeText(std::string_view bytes);

// The mode file's choice; nullopt when it is missing, unreadable or empty, so the window
// keeps its own selection.
std::optional<LaunchMode> ReadModeFile(const std::filesystem::path& working_folder);

// The choice the window shows at load: the mode file's, else its own selection (Kelm).
LaunchMode ModeAtLoad(const std::filesystem::path& working_folder);

// The bytes of a mode file: "1" or "0" between double quotes, then CR LF.
std::string_view ModeFileBytes(LaunchMode mode);

// Replaces the mode file with the choice; false when it cannot be written.
bool WriteModeFile(const std::filesystem::path& working_folder, LaunchMode mode);

}  // namespace kz

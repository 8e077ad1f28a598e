// The table of non-player characters: each NPC's script, found by its code and the name of
// the sub-map it stands on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kz {

// "Date\Mon\75.dat" under the program folder.
std::filesystem::path NpcTablePath();

// The `Inf` of the first `NPC` row whose `NpcCode` and `map` equal the two texts (ASCII
// letter case ignored, as the game's database compared). The empty text when the table
// cannot be read, no row matches or its `Inf` holds nothing.
std::string ReadNpcScript(std::string_view npc_code, std::string_view map_name);

}  // namespace kz

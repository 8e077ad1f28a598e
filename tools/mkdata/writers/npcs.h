// The sample NPC table "Date\Mon\75.dat" (table `NPC`): the script of every non-player
// character the sample maps place, found by its code and the name of its sub-map.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace kz {

// One row of the NPC table. `Inf` is the script, its lines separated by CR LF.
struct SampleNpc {
    std::string NpcCode;  // "N" and the name: the map marker without its last four characters
    std::string map;      // the name of the sub-map the NPC stands on
    std::string Inf;
};

// The sub-maps the sample NPCs stand on and where their moves lead.
namespace npc_places {
inline constexpr const char* kTown = "镇安村";            // main map 1, sub-map 1
inline constexpr const char* kWoods = "镇安树林";         // main map 1, sub-map 2
inline constexpr const char* kCity = "齐扬城";            // main map 2, sub-map 1
inline constexpr const char* kFishingVillage = "小渔村";  // main map 3, sub-map 1
inline constexpr const char* kIsland = "新月岛";          // main map 3, sub-map 2
}  // namespace npc_places

// The codes of the sample NPCs.
namespace npc_codes {
inline constexpr const char* kElder = "N村长";           // quest with links, labels and flags
inline constexpr const char* kInnkeeper = "N客栈老板";   // sets the return point
inline constexpr const char* kDruggist = "N药店老板";    // shop of potions and scrolls
inline constexpr const char* kArmourer = "N武器店老板";  // shop of weapons and clothes
inline constexpr const char* kDealer = "N杂货商";        // buys the hero's items
inline constexpr const char* kBanker = "N钱庄老板";      // the bank
inline constexpr const char* kSmith = "N铁匠";           // the forge
inline constexpr const char* kCarrier = "N传送员";       // moves within and across main maps
inline constexpr const char* kGuard = "N守卫";           // in the woods: a move on the sub-map
inline constexpr const char* kLord = "N城主";            // in the city: return point and a gift
inline constexpr const char* kMaster = "N武馆师父";      // skill points and 炼尸咒
inline constexpr const char* kTrader = "N道具商";        // in the city: oils and spirit items
inline constexpr const char* kTombKeeper = "N守墓老人";  // the story of the stone and its end
inline constexpr const char* kApothecary = "N药剂师";    // in the city: stronger potions
inline constexpr const char* kGateGuard = "N城门守卫";   // in the city: the way to 金魔洞
inline constexpr const char* kFisherman = "N渔夫";       // the boat to 新月岛 and back
}  // namespace npc_codes

// The rows of the story: the tomb keeper, the people of 齐扬城 and of the sea (story_npcs).
std::vector<SampleNpc> StoryNpcs();

// A script from its lines, each ended by CR LF as the table stores them.
std::string NpcScript(std::initializer_list<std::string> lines);

// Every row of the sample NPC table.
const std::vector<SampleNpc>& SampleNpcs();

// Writes the NPC table to `file` with the given rows.
void WriteNpcTable(const std::filesystem::path& file, const std::vector<SampleNpc>& npcs);

// Writes "date/Mon/75.dat" with the sample rows under the game folder.
bool WriteNpcs(const std::filesystem::path& root);

}  // namespace kz

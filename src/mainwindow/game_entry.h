// Continuing a stored hero: his save file read back, the difficulty box, and the game entry
// that loads the difficulty's monsters and the map, places the hero on his return point
// and starts the main loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/records.h"

namespace kz {

class Form;
struct HeroListEntry;

// The message of a save file that cannot be read back.
inline constexpr std::string_view kBrokenSaveText = "存档格式不可识别，或存档文件名被更改！";

// Creates the difficulty box `PLevel` with its three pictures and wires them.
void CreateDifficultyBox(Form& form);

// The Click of `Command2`: loads the selected hero and shows the difficulty box.
void LoadSelectedHero();

// Reads the hero of a list entry from the file it came from into `Hero`, his slots, the
// return point and the story flags, and shows the difficulty box. A file that cannot be
// read keeps its header, shows kBrokenSaveText and closes the display; false then.
bool LoadHero(const HeroListEntry& entry);

// Mouse pressed and released on the difficulty picture of a level (1 to 3).
void PressDifficulty(int32_t level);
void ReleaseDifficulty(int32_t level);

// The game entry: the monsters of `GameLevel`, the settings, the skill tree, the maps, the
// return point, the intro and the set bonus; then the main loop. Runs once per process.
void EnterGame();
// True once the game entry has begun.
bool GameEntered();

// The regeneration interval for the skill string of skill 6; 8000 for a damaged one.
int32_t RecoverTimeOf(std::string_view m6);

// The move line that puts the hero on his return point: "#move 0102 30 40".
std::string ReturnMoveLine(const GoPointRec& go);

// Loads the minimap picture of a sub-map ("map\MMSS.dat" of the working folder) into
// `Iminimap`, or no picture when there is none.
void ShowMinimapPicture(int32_t main_map, int32_t sub_map);

// Forgets that the game was entered (tests).
void ResetGameEntry();

}  // namespace kz

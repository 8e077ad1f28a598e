// The sample skill sprites "date\mgc\<skill>\<frame>.bmp" with their hot spots "xy.txt",
// drawn by code so that each skill can be told at a glance (a sword wave, flames, a shock
// ring, rising mist, a shield bubble, green crosses, flakes, a bolt, a boulder, a whirlwind,
// a ring of fire), and the summoned spirit's pictures (monster set 83).
#pragma once

#include <cstdint>
#include <filesystem>

#include "mkdata/writers/bmp.h"

namespace kz {

// Frames of each skill folder, 0 for the skills without one.
int SampleSkillFrameCount(int skill);

// One frame of a skill's sprites and the hot spot it is drawn with.
Canvas SkillSpriteFrame(int skill, int frame);
void SkillSpriteHotSpot(int skill, int frame, int& x, int& y);

// One frame of the spirit: a winged light in the monster numbering (idle, walk, cast).
Canvas SpiritFrame(int32_t set, int32_t frame);

// Writes every skill folder under `date`.
bool WriteSkillSprites(const std::filesystem::path& date);

}  // namespace kz

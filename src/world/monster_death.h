// A slain monster: its death start (experience, story flag and text, level-ups), its dying
// frames and sound, its drops around its cell and the corpse it leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/records.h"

namespace kz {

constexpr int32_t kDeathDropFrame = 16;   // the drops are laid on this frame of the death
constexpr int32_t kDeathLeaveFrame = 39;  // the monster leaves the grid on this frame

// Starts the death of monster n (its `Hp` is 0), found at its cell by the monsters' step,
// and runs the first frame of its dying. True when the monsters' step must end this frame.
bool StartMonsterDeath(int32_t n);

// One frame of a dying monster n (its state "死亡"). True when the monsters' step must end
// this frame (its drops have been laid).
bool MonsterDyingStep(int32_t n);

// The names one death drops: the kind's list by chance, then the potions by its `Hp`.
std::vector<std::string> RollDrops(const MonKindRec& kind);

// Lays the names around (x, y), ring by ring, one per free cell; names left when the rings
// are used up are lost. True when every name was placed (an empty list included).
bool PlaceDrops(int32_t x, int32_t y, std::vector<std::string> names);

// Raises story flag e of a slain kind and shows its story text; an `Event` outside 1..40 is
// no event.
void RaiseStoryEvent(int32_t e);

}  // namespace kz

// The monsters' step of every frame: snow, poison and paralysis, idling and wandering,
// sight, chase, steps from cell to cell, attacks with their blows on the hero, flinches
// and pauses. Monsters away from the view stay frozen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/fixed_text.h"
#include "world/records.h"

namespace kz {

// A monster's state words, compared as whole padded texts.
inline const FixedText<3> kMonIdle{"停"}, kMonStep{"移动"}, kMonChase{"追击"}, kMonAttack{"攻击"},
    kMonHurt{"被攻击"}, kMonDying{"死亡"}, kMonPause{"间歇"};

// The rules in which the builds' monster steps differ, chosen once at start-up.
struct MonsterRules {
    // The step keeps each monster's tint R, G, B: grey (80, 80, 80) while it is paralysed
    // and alive, green (0, 255, 0) while it is poisoned and alive, else its kind's colour.
    bool KeepsTint = false;
    // A melee blow that paralyses the hero marks him too (a ranged one always does).
    bool MeleeMarksParalysis = true;
};

// The rules in force (the Sorvo build's until a program installs others).
const MonsterRules& CurrentMonsterRules();
void SetMonsterRules(const MonsterRules& rules);

// The monsters' step of one frame; it may end early (a chase given up, a death's drops).
void MonsterTick();

// Moves monster n's pixel offset one slide step toward 0 along its direction.
void MonStepOffset(int32_t n);

// Monster picture numbers: idle and pause, walk, attack, flinch and death (1..208).
int32_t MonIdleFrame(int32_t dir, int32_t step);
int32_t MonWalkFrame(int32_t dir, int32_t step);
int32_t MonAttackFrame(int32_t dir, int32_t step);
int32_t MonHurtFrame(int32_t dir, int32_t step);
// True for a picture number of a monster set (1..208); the drawing skips any other.
bool MonFrameValid(int32_t frame);

// Plays "Sound\<stem>.wav" of a monster kind's stem and a suffix ("-1" .. "-4") while the
// sound setting is on. A stem holding a separator or ".." plays nothing.
void PlayMonsterSound(const std::string& stem, const char* suffix);

// The kind of a monster kind number; an empty kind for a number outside the table.
const MonKindRec& KindOf(int32_t kind);

// The direction whose unit step is (sign dx, sign dy); -1 for (0, 0).
int32_t DirectionOf(int32_t dx, int32_t dy);

}  // namespace kz

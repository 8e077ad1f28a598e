// The short-lived things the rules start and forget: the twenty map-effect slots, the
// twenty-five rising texts, the snow flakes and the five spell slots, with their starters.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/checked.h"

namespace kz {

constexpr int kEffectSlotCount = 20;  // map effects at once
constexpr int kFloatTextCount = 25;   // rising texts at once
constexpr int kSnowFlakeCount = 26;   // flakes 0..25 of the snow skill
constexpr int kSpellSlotCount = 5;    // skill effects at once
constexpr int kEffectKindLast = 10;   // map-effect kinds are 1..10

// Map-effect kinds.
constexpr int32_t kEffectLevelUp = 1, kEffectShieldEnd = 2, kEffectMark = 3, kEffectTransform = 8,
                  kEffectTeleport = 10;

// One map effect. `Kind` 0 marks a free slot.
struct EffectSlotRec {
    int32_t X = 0, Y = 0;  // a map cell for most kinds, a view cell for kind 10
    int32_t Kind = 0;      // 1..10
    int32_t Tick = 0;      // drawn frames run, counted up before each draw
    int32_t Extra = 0;     // sprite phase of kind 3, shape 1..7 of kind 8, else 0
};

// One rising text. `Rise` 0 marks a free slot.
struct FloatTextRec {
    int32_t X = 0, Y = 0;  // the 0-based map cell
    int32_t R = 0, G = 0, B = 0;
    std::string Text;
    int32_t Rise = 0;  // pixels risen; a new text starts at 1
};

// One flake of the snow skill, in view pixels.
struct SnowFlakeRec {
    int32_t X = 0, Y = 0;
    int32_t Pic = 0;  // flake picture 1..3
};

// One running skill effect. `Kind` 0 marks a free slot.
struct SpellSlotRec {
    int32_t X = 0, Y = 0;        // map cell it is bound to; 0, 0 for effects on the hero
    int32_t OffX = 0, OffY = 0;  // pixel displacement of a rolling effect
    int32_t Kind = 0;            // skill 1..15
    int32_t Tick = 0;            // frames run; 0 when started
    int32_t Chain = 0;           // cells or waves still to come; 1 for the spirit's starts
    int32_t Dir = 0;             // direction of a rolling effect
    int32_t AddedDfMax = 0, AddedMfMax = 0;  // what a shield added, taken off at its end
    int32_t LastActFrame = 0;  // the hero's ActFrame that a swing effect last acted on
};

// The skills that run in spell slots, by number.
constexpr int32_t kSkillZhanKong = 2, kSkillCrit = 3, kSkillZhenQi = 4, kSkillCorpse = 5,
                  kSkillShield = 7, kSkillHeal = 8, kSkillSnow = 10, kSkillBolt = 11,
                  kSkillRock = 12, kSkillWhirl = 13, kSkillWindRun = 14, kSkillFireRing = 15;

extern CheckedArray<EffectSlotRec, 1, kEffectSlotCount> EffectSlots;   // the map effects
extern CheckedArray<FloatTextRec, 1, kFloatTextCount> FloatTexts;      // the rising texts
extern CheckedArray<SnowFlakeRec, 0, kSnowFlakeCount - 1> SnowFlakes;  // the snow flakes
extern CheckedArray<SpellSlotRec, 1, kSpellSlotCount> SpellSlots;      // the skill effects

// Starts a map effect in the first free slot. A kind outside 1..10 is refused; false when
// it was refused or every slot is busy.
bool AddEffect(int32_t kind, int32_t x, int32_t y, int32_t extra);

// Starts a rising text in the first free slot (x, y the 0-based cell); false when all are
// busy.
bool AddFloatText(const std::string& text, int32_t x, int32_t y, int32_t r, int32_t g, int32_t b);

// Starts a skill effect in the lowest free spell slot. A skill that never runs in a slot (1,
// 6, 9, or no skill at all) is refused. A second shield (7) or snow (10) is
// refused, as are a whirlwind run (14) beside one whose chain has run out and a fire ring
// (15) of chain 8 beside one whose chain is above 1; a shield is refused too while a
// transformation is under way (its end would give back attributes copied with the bonus).
// With all five busy the start is dropped.
void AddSpell(int32_t kind, int32_t x, int32_t y, int32_t dir, int32_t chain);

// A transformation effect holds a shape: it has yet to start or is running.
bool TransformationUnderWay();

// Ends a live shield slot: the end flash, exactly what it added taken off, the slot freed
// and the attribute page refreshed (the runner at its end and the save both use it).
void EndShield(SpellSlotRec& slot);

// Frees every slot of the four lists (process start; for tests).
void ResetEffectSlots();

}  // namespace kz

// The hero's melee swing with its skill triggers and its blow, and the cast with its target
// choice and magic lock.
#pragma once

#include <cstdint>

namespace kz {

// The rule in which the builds' blows differ, chosen once at start-up.
struct HeroBlowRules {
    // A monster the blow paralyses gets the paralysis mark. Without it the chance is drawn
    // all the same, so the later draws of the blow keep their order.
    bool MarksParalysis = true;
};

// The rules in force (the Sorvo build's until a program installs others).
const HeroBlowRules& CurrentHeroBlowRules();
void SetHeroBlowRules(const HeroBlowRules& rules);

// The worn weapon's experience; an empty slot has none and gains none.
int32_t WeaponExp();

// Frames per picture of a swing: 11 − DcSpeed, a DcSpeed above 10 acting as 10.
int32_t SwingFramesPerPicture(int32_t dc_speed);

// The left button alone on an idle hero: turn and step toward the cursor, aim at a monster
// next to him and start a swing at it (or anywhere with Shift held).
void StartMeleeOrMove();
// The right button on an idle hero who may cast: turn, aim and start the cast state.
void StartCast();

// One frame of the attack state ("攻击") and of the cast state ("魔法").
void AttackState();
void CastState();

// The blow at the fifth picture of a swing, on the cell the hero faces.
void HeroBlow();

}  // namespace kz

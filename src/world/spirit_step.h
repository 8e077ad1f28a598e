// The summoned spirit's step of every frame: it keeps near the hero (walking back or jumping
// to him), heals him, poisons monsters and strikes poisoned ones with lightning.
#pragma once

#include <cstdint>

namespace kz {

// The rules in which the builds' spirits differ, chosen once at start-up. Distances are in
// cells of dx = X − ViewLeft − 7 and dy = Y − ViewTop − 7 (the hero's cell gives 1, 1).
struct SpiritRules {
    bool DismissedWithoutMp = true;  // the spirit goes when the hero's MP reaches 0
    int32_t JumpX = 9, JumpY = 7;    // it jumps to the hero beyond dx ±JumpX or dy ±JumpY
    // It walks back when dx > DriftRight or dx < DriftLeft, dy > DriftBelow or dy < DriftAbove.
    int32_t DriftRight = 6, DriftLeft = -6, DriftBelow = 5, DriftAbove = -4;
};

// The rules in force (the Sorvo build's until a program installs others).
const SpiritRules& CurrentSpiritRules();
void SetSpiritRules(const SpiritRules& rules);

// The spirit's step of one frame.
void SpiritTick();

// Moves the spirit's pixel offset one slide step toward 0 along its direction.
void SpiritStepOffset();

}  // namespace kz

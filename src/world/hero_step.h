// The hero's step of every frame: regeneration and drips, poison and paralysis, pick-up,
// the start of actions from keys and mouse, the action states and the start of his death.
#pragma once

#include <cstdint>

namespace kz {

// The hero's step of one frame.
void PlayerTick();

// Installs the steps of the spirit, the monsters and the hero into hooks().
void InstallRuleSteps();

// The paralysis and plain colours of the hero, kept by one rule: the plain and the poison
// colour never replace the paralysis colour nor the life-steal colour.
void SetPlainTint();
void SetPoisonTint();

}  // namespace kz

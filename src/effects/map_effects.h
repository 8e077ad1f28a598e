// The runners of the map effects: each drawn frame they advance every live effect slot,
// draw its picture and free it when it has ended.
#pragma once

#include <cstdint>

namespace kz {

// Where and which picture one effect slot shows in this frame.
struct EffectPicture {
    bool shown = false;
    int32_t x = 0, y = 0;  // top left corner on the composition buffer
    int32_t picture = 0;   // picture of the kind's sprite set, from 1
};

// Advances one live slot by a frame (its tick, phase, sound and the transformation) and
// tells what it shows; frees the slot when it has ended. A kind outside 1..10 is left alone.
EffectPicture AdvanceEffect(int32_t slot);

// The frame composer's two passes: kind 2 under the actors, the other kinds over them.
void DrawCentreEffect();
void DrawMagicEffects();

// Installs both passes into hooks().
void InstallMapEffectRunners();

}  // namespace kz

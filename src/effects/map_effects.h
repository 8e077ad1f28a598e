// The runners of the map effects of both builds: each drawn frame they advance every live
// effect slot, draw its picture through the build's painter and free it when it has ended.
#pragma once

#include <cstdint>

namespace kz {

class FramePainter;

// Where a build's map-effect runners differ from the rules of the effects: the Kelm build
// lets a transformation run longer.
struct MapEffectVariant {
    int32_t transform_restart = 700;  // a transformation's tick returns to 0 past this
};

// Where and which picture one effect slot shows in this frame.
struct EffectPicture {
    bool shown = false;
    int32_t x = 0, y = 0;  // top left corner on the composition buffer
    int32_t picture = 0;   // picture of the kind's sprite set, from 1
};

// Advances one live slot by a frame (its tick, phase, sound and the transformation) and
// tells what it shows; frees the slot when it has ended. A kind outside 1..10 is left alone.
EffectPicture AdvanceEffect(int32_t slot, const MapEffectVariant& variant = {});

// The frame composer's two passes: kind 2 under the actors, the other kinds over them, each
// picture drawn whole and untinted through `painter` at its place in the view.
void DrawCentreEffect(FramePainter& painter, const MapEffectVariant& variant);
void DrawMagicEffects(FramePainter& painter, const MapEffectVariant& variant);

// Installs both passes into hooks(), drawing through `painter`.
void InstallMapEffectRunners(FramePainter& painter, MapEffectVariant variant = {});

}  // namespace kz

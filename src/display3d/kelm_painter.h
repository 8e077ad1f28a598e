// The Kelm build's frame: the shared composer painted with sprites modulated by colour and
// alpha, the floor canvas, its own status-display elements, the digit pictures of the
// floating texts and the set aura with its colour.
#pragma once

#include <cstdint>
#include <string>

#include "display/frame_painter.h"

namespace kz {

// The set aura: its colour (red, green, blue), chosen by the set worn, and its alpha, which
// pulses from frame to frame while the aura shows.
struct SetIconColourRec {
    int32_t R = 0, G = 0, B = 0;
};
extern SetIconColourRec SetIconColour;
extern int32_t SetIconAlpha;

// The one Kelm painter.
FramePainter& KelmPainter();

// One frame composed through the Kelm painter and presented.
void DrawKelmFrame();

// The aura's colour for a set whose slot-2 name begins with `set_name` (its first two
// characters); white for a set the table does not name.
void ChooseSetColour(const std::string& set_name);

}  // namespace kz

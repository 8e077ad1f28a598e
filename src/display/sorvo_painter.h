// The Sorvo build's painter: pictures copied onto BackBuffer at their view position plus the
// margins, black transparent, without colour modulation; texts in BackBuffer's text colour.
#pragma once

#include "display/frame_painter.h"

namespace kz {

// The one Sorvo painter.
FramePainter& SorvoPainter();

}  // namespace kz

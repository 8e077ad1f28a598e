// The status display drawn over every frame: the panel, the experience orb, the HP and MP
// bars and texts, the frame rate, the floating texts, the place, the target's bar, the
// message lines and the set icon; and the single pictures it draws.
#pragma once

#include <cstdint>

#include "display/frame_painter.h"
#include "platform/draw2d/surface.h"

namespace kz {

// Single pictures of the Sorvo build's status display, loaded by the start-up from the game
// pack and the loose files.
extern Surface HudFrame;        // the panel
extern Surface ExpGauge;        // the experience orb, 39 by 39
extern Surface HpBar;           // the hero's HP bar
extern Surface MpBar;           // the hero's MP bar
extern Surface MonHpFill;       // the filling of the small HP bar over a monster
extern Surface MonHpFrame;      // the frame of that bar
extern Surface TargetBar;       // the pointed monster's HP bar
extern Surface TargetBarFrame;  // its frame
extern Surface SetIcon;         // shown while the worn items form a set
extern Surface SpiritGlowPic;   // drawn over the spirit while it casts

// Empties the pictures above.
void ReleaseStatusPictures();

// Width in pixels of a bar `length` pixels long showing `value` of `max`, as value × length /
// max rounded half to even, clamped to 0..length; 0 when `max` is 0 or below. ShareWidth
// computes value / max × length, the order of the monsters' bars.
int32_t BarWidth(int32_t value, int32_t max, int32_t length);
int32_t ShareWidth(int32_t value, int32_t max, int32_t length);

// Top row of the visible part of the experience orb (39 rows high) for `ex` experience at
// `level`: 59 − ex / (level² × 10) × 39 − 20 rounded half to even, clamped to 0..39. The
// orb shows nothing (39) when level² × 10 is 0 or below.
int32_t ExpOrbTop(int32_t ex, int32_t level);

// Draws the status display through `painter`; advances the floating texts while ActNumber is
// 1 and ages the target bar's Life.
void DrawStatusDisplay(FramePainter& painter);

}  // namespace kz

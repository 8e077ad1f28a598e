// The frame composer of both builds: one picture of the game view per frame, drawn in passes
// (the cells off the map blanked, floor, ground, effects under the actors, actors, effects
// over them, top objects and item names, status display) through a build's painter; and
// the Sorvo build's frame on BackBuffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/frame_painter.h"

namespace kz {

// Composes one frame through `painter`, running the effect runners of hooks() between the
// passes.
void ComposeFrame(FramePainter& painter);

// The Sorvo build's frame: composed on BackBuffer, the window's events let run once, presented.
void DrawFrame();

// The hero alive at his anchor (the corner of view cell (7, 7)): weapon behind or in front of
// the body, the head; while he steps down-left or down-right the monsters beside him are
// drawn again over him.
void DrawPlayer(FramePainter& painter);
// The dead hero, under every actor and object of the frame.
void DrawDeadPlayer(FramePainter& painter);
// The monster whose code stands in MapCells at view cell (j, i), with its name, its small
// HP bar and its death animation.
void DrawMonster(FramePainter& painter, int32_t j, int32_t i);
// The summoned spirit (monster set 83) and its glow while it casts.
void DrawPet(FramePainter& painter);

// The text with blanks in front of it up to four characters; longer texts unchanged.
std::string PadName(std::string_view text);

}  // namespace kz

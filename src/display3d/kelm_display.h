// The Kelm display: the sprite device drawing the game view without margins, the floor
// canvas, the presentation every Kelm screen and frame ends with, the text routine, and the
// one orderly end of the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw2d/surface.h"
#include "platform/sprite/device.h"
#include "world/hooks.h"

namespace kz {

class Form;

// The floor layer with the margins of the composition buffer (912 by 576), kept from frame
// to frame: a cell without a floor tile shows what it held.
constexpr int32_t kFloorCanvasWidth = 912, kFloorCanvasHeight = 576;
extern Surface FloorCanvas;

// The size of the Kelm build's texts (宋体 9 points).
constexpr double kKelmTextPoints = 9.0;

// A colour of the Kelm build from red, green, blue and alpha (each cut to 0..255).
Tint PackColour(int32_t r, int32_t g, int32_t b, int32_t a);

// Opens the display in the main window `form`: seeds the random numbers, makes the game
// view, opens the sprite device at the view's inside (720 by 448), fills the floor canvas
// from date\Item\1.bmp, sets the start values (Running 1, no pause, 25 ms frames, 8 sound
// channels, the hero's tint white, the spirit standing; the frame rate is left alone).
void OpenKelmDisplay(Form& form);
bool KelmDisplayOpen();

// Shows what the device drew in the game view: the scene's presentation.
void PresentScene();
// Scenes presented since the display opened (tests).
int64_t PresentedScenes();

// The text with its top-left corner at (left, top), each rounded half to even, inside the
// rectangle up to (right, bottom); a right or bottom that lies before the origin draws the
// text whole from its origin. A text wider than its rectangle is drawn smaller, down to
// kKelmSmallestTextPoints, until it fits: the rectangles were made for the original face,
// whose Latin letters and digits are narrower than ours (the frame rate's 12-pixel box
// holds two of them).
void DrawTextAt(std::string_view text, Tint colour, float left, float top, int32_t right,
                int32_t bottom);
constexpr double kKelmSmallestTextPoints = 6.0;
// The size DrawTextAt draws `text` in, in a rectangle `width` pixels wide.
double KelmTextPointsFor(std::string_view text, int32_t width);

// Empties every picture cache, releases the Kelm pictures and the device; safe when nothing
// was opened.
void ReleaseKelmDisplay();
// Releases the display and ends the process at once with `status`.
[[noreturn]] void CloseKelmDisplay(ExitStatus status);

}  // namespace kz

// Chinese text on the sample pictures, set with the game's own font: labels on buttons,
// words on the story screens.
#pragma once

#include <string_view>

#include "mkdata/writers/bmp.h"

namespace kz {

// How a line of text is set: size in points and weight.
struct Lettering {
    double points = 12.0;
    bool bold = false;
};

// Draws the text with its top-left corner at (x, y), antialiased over what the canvas holds.
// Returns the width drawn (0 when the font cannot be opened: the picture then has no words).
int Letter(Canvas& c, int x, int y, std::string_view text, CanvasColor color, Lettering style);
// The same, centred on the column cx.
int LetterCentred(Canvas& c, int cx, int y, std::string_view text, CanvasColor color,
                  Lettering style);
// The same with a one-pixel dark outline, readable on any ground.
void LetterOutlined(Canvas& c, int cx, int y, std::string_view text, CanvasColor color,
                    CanvasColor outline, Lettering style);

}  // namespace kz

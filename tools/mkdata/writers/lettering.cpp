/*
 * Sets text on a canvas by copying its pixels to a Surface, drawing there with the platform font
 * and copying the result back; the centred and outlined forms both end in Letter.
 */
#include "mkdata/writers/lettering.h"

#include <algorithm>

#include "platform/draw2d/font.h"

namespace kz {
namespace {

TextStyle StyleOf(Lettering l) {
    return TextStyle{l.points, l.bold};
}

}  // namespace

int Letter(Canvas& c, int x, int y, std::string_view text, CanvasColor color, Lettering style) {
    Surface s(c.w, c.h);
    std::copy(c.px.begin(), c.px.end(), s.data());
    const int w = DrawText(s, x, y, text, color, StyleOf(style));
    std::copy(s.data(), s.data() + c.px.size(), c.px.begin());
    return w;
}

int LetterCentred(Canvas& c, int cx, int y, std::string_view text, CanvasColor color,
                  Lettering style) {
    return Letter(c, cx - TextWidth(text, StyleOf(style)) / 2, y, text, color, style);
}

void LetterOutlined(Canvas& c, int cx, int y, std::string_view text, CanvasColor color,
                    CanvasColor outline, Lettering style) {
    // The eight shifted copies go down first; drawn after the text, they would cover its edges.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) LetterCentred(c, cx + dx, y + dy, text, outline, style);
        }
    }
    LetterCentred(c, cx, y, text, color, style);
}

}  // namespace kz

// Sprites drawn onto the software target by our own code, pixel for pixel as SDL's software
// renderer blends them (its per-pixel alpha blend without modulation, its modulating blend,
// and its nearest-pixel scaling), without the renderer's work around each copy.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw2d/surface.h"

namespace kz {

struct Tint;

// A texture's picture on the software target: its pixels (0xAARRGGBB, opaque black already
// made transparent) and what a drawing may leave out.
struct SoftPicture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool two_alphas = false;  // every alpha is 0 or 255
    // Per row, the first pixel that is not fully transparent and one past the last.
    struct Span {
        int32_t from = 0, to = 0;
    };
    std::vector<Span> rows;

    SoftPicture(int32_t w, int32_t h, std::vector<uint32_t> argb);
};

// Draws `src` of the picture (already inside it) into `to` of the target, scaled when the
// sizes differ, modulated by `tint` and blended over what the target holds; what lies
// outside the target is cut. The target's pixels keep their top byte 0.
void DrawSoftSprite(Surface& target, const SoftPicture& picture, const Rect& src, const Rect& to,
                    const Tint& tint);

}  // namespace kz

// Picture file images of the Kelm build (BMP and TGA, from a file or a pack record in
// memory) decoded into pictures with alpha, once their headers are known to promise no more
// pixels than their bytes hold.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/draw2d/surface.h"

namespace kz {

// A picture with alpha: 0xAARRGGBB, rows from the top.
struct ArgbImage {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Checks the headers of a BMP ("BM") or, failing that, a TGA file image against the bytes
// that follow them: sides of 1 to kMaxPictureSide, known pixel formats, and enough bytes for
// the pixels they promise (for run-length TGA, for the fewest bytes that can hold them). So
// no decoder allocates for a picture the bytes cannot hold, though its size lies within
// the limit. False, with the reason in `error`.
bool CheckFileImage(std::span<const uint8_t> bytes, std::string* error = nullptr);

// The checked file image decoded by the picture reader as a BMP or TGA; the picture's own
// alpha is kept (opaque where the format has none). Nothing when the check or the reader
// refuses it.
std::optional<ArgbImage> DecodeFileImage(std::span<const uint8_t> bytes,
                                         std::string* error = nullptr);

// Makes every pixel that is exactly opaque black transparent black: the colour key of every
// keyed picture.
void KeyOpaqueBlack(ArgbImage& image);

// An opaque picture as an image with alpha 255.
ArgbImage ImageFromSurface(const Surface& picture);

// The image scaled to `width` by `height` with linear filtering (each pixel mixed from the
// four nearest of the image), its alpha dropped: an image surface of a fixed size filled
// from a file image. At the image's own size every pixel stays as it is.
Surface ScaledSurface(const ArgbImage& image, int32_t width, int32_t height);

}  // namespace kz

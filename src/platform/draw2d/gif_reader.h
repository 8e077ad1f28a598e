// Our own reader of GIF pictures (the picture library's frees bad pointers and allocates
// gigabytes on hostile bytes): the first image of a file, on its screen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kz {

// Pixels with their alpha, 0xAARRGGBB, row by row from the top.
struct RgbaPixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// The first image of a GIF drawn on its screen (the screen's size, or the image's extent
// when the screen states none): its transparent colour and the screen around the image are
// transparent black. A picture whose data ends early keeps what was read; the rest is
// transparent. Nothing (with the reason in `error`) when the headers make no sense or a
// side is past the picture limit; the size is checked before anything is allocated.
std::optional<RgbaPixels> DecodeGif(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace kz

// Small BMP pictures for the picture tests, kept apart from the drawing headers (the writers'
// colour type and the surfaces' colour function share one name).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kz::fixtures {

// A picture of w by h pixels, 0x00RRGGBB, row by row from the top.
struct TestPicture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t Get(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

// Distinct colours, none near black, cycling through `colors` of them.
TestPicture ColourfulPicture(int w, int h, int colors);

// The BMP file image at 24 bits, or 1, 4, 8 bits with a full palette.
std::string EncodeTestBmp(const TestPicture& p, int bits);

}  // namespace kz::fixtures

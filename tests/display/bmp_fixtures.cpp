/*
 * Builds small pictures of predictable colours in memory and encodes them as BMP bytes through the
 * canvas writers.
 */
#include "bmp_fixtures.h"

#include "mkdata/writers/bmp.h"

namespace kz::fixtures {

TestPicture ColourfulPicture(int w, int h, int colors) {
    TestPicture p{w, h, std::vector<uint32_t>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = (x + 3 * y) % colors;
            // With 16 colours the last, i = 15, is (235, 35, 195); red leaves 0..255 from i = 17.
            p.px[static_cast<size_t>(y * w + x)] = MakeRgb(40 + 13 * i, 200 - 11 * i, 90 + 7 * i);
        }
    }
    return p;
}

std::string EncodeTestBmp(const TestPicture& p, int bits) {
    Canvas c(p.w, p.h);
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) c.Put(x, y, p.Get(x, y));
    }
    return bits == 24 ? EncodeBmp24(c) : EncodeBmpPalette(c, bits);
}

}  // namespace kz::fixtures

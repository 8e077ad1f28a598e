// The end-to-end player's eyes: reads a screenshot of the game window (a binary PPM, as
// ImageMagick's `import` writes it) and tells what a player sees on the game view:
//   road_eye monster SHOT   the view cell (column row) of the nearest monster, found by the
//                           HP bar that the "show every monster's HP" setting draws over each
//                           (the 2D build's 4 rows high at the top of the cell above, the
//                           Kelm build's 3 rows high 50 pixels over the cell's top); nothing
//                           when none is in view
//   road_eye item SHOT R G B   the view cell of the nearest item on the ground showing pixels
//                           of exactly that colour (ground items are drawn 10 pixels right of
//                           and below their cell's corner)
//   road_eye hp SHOT        the hero's hit points in percent, read off the status HP bar
//   road_eye mp SHOT        his magic in percent, off the MP bar under it
//   road_eye pixel SHOT X Y the colour (red green blue) of one pixel of the window
// The view lies in the window's top-left corner inside a border of one pixel; the hero
// stands on its cell (7, 7).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool Is(int x, int y, int r, int g, int b) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
    }
};

// A binary PPM: "P6", width, height, the largest value (255), one blank, then the pixels.
bool ReadPpm(const char* file, Picture& p) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> p.w >> p.h >> max) || magic != "P6" || max != 255 || p.w <= 0 ||
        p.h <= 0 || p.w > 8192 || p.h > 8192) {
        return false;
    }
    in.get();
    p.rgb.resize(static_cast<size_t>(p.w) * p.h * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    return static_cast<size_t>(in.gcount()) == p.rgb.size();
}

constexpr int kBorder = 1, kViewW = 720, kViewH = 448, kCellW = 48, kCellH = 32, kHero = 7;
// The status display in the view's top-left corner; the red of the bars over the monsters,
// and the colours of the status display's HP and MP bars under their light top rows.
constexpr int kStatusRight = 190, kStatusBottom = 70;
constexpr int kBarR = 210, kBarG = 40, kBarB = 40;
struct Rgb {
    int r, g, b;
};
constexpr Rgb kHpBar{250, 140, 140}, kMpBar{22, 34, 140};

// The nearest cell to the hero holding a pixel that `hit` accepts, as "column row". `hit`
// tells by how many rows the pixel lies above its cell, or -1 for a pixel it does not take.
template <class Hit>
bool Nearest(const Picture& p, Hit hit, int offset = 0) {
    int best = -1, bx = 0, by = 0;
    for (int y = 0; y < kViewH; ++y) {
        for (int x = 0; x < kViewW; ++x) {
            if (x < kStatusRight && y < kStatusBottom) continue;
            const int rows_above = hit(x + kBorder, y + kBorder);
            if (rows_above < 0) continue;
            const int cx = (x - offset) / kCellW, cy = (y - offset) / kCellH + rows_above;
            const int d = std::abs(cx - kHero) + std::abs(cy - kHero);
            if (best < 0 || d < best) {
                best = d;
                bx = cx;
                by = cy;
            }
        }
    }
    if (best < 0) return false;
    std::printf("%d %d\n", bx, by);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: road_eye monster|item|hp|mp|pixel SHOT [R G B | X Y]\n");
        return 2;
    }
    Picture p;
    if (!ReadPpm(argv[2], p)) {
        std::fprintf(stderr, "road_eye: %s is no binary PPM\n", argv[2]);
        return 2;
    }
    const std::string what = argv[1];
    if (what == "monster") {
        // A bar's filling: rows of at least four bar-red pixels, whose top row is found. Four
        // rows are the 2D build's bar, at the top of the cell above its monster's; three are
        // the Kelm build's, 50 pixels over the top of the cell, so two rows up.
        auto red_run = [&](int x, int y) {
            for (int k = 0; k < 4; ++k) {
                if (!p.Is(x + k, y, kBarR, kBarG, kBarB)) return false;
            }
            return true;
        };
        auto bar = [&](int x, int y) {
            if (red_run(x, y - 1)) return -1;
            int h = 0;
            while (h < 5 && red_run(x, y + h)) ++h;
            return h == 4 ? 1 : h == 3 ? 2 : -1;
        };
        Nearest(p, bar);
        return 0;
    }
    if (what == "item" && argc == 6) {
        const int r = std::atoi(argv[3]), g = std::atoi(argv[4]), b = std::atoi(argv[5]);
        constexpr int kItemOffset = 10;
        Nearest(
            p, [&](int x, int y) { return p.Is(x, y, r, g, b) ? 0 : -1; }, kItemOffset);
        return 0;
    }
    if (what == "hp" || what == "mp") {
        // The bars: 100 pixels when full, from (75, 27) and (75, 43) of the view; the HP bar's
        // pink rows, the MP bar's dark blue ones.
        // The numbers written over them hide a few pixels, never a whole column of a bar.
        const bool hp = what == "hp";
        const int top = kBorder + (hp ? 30 : 46);
        const Rgb bar = hp ? kHpBar : kMpBar;
        int w = 0;
        for (int x = 0; x < 100; ++x) {
            for (int y = top; y < top + 8; ++y) {
                if (p.Is(kBorder + 75 + x, y, bar.r, bar.g, bar.b)) w = x + 1;
            }
        }
        std::printf("%d\n", w);
        return 0;
    }
    if (what == "pixel" && argc == 5) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= p.w || y >= p.h) return 1;
        const size_t i = (static_cast<size_t>(y) * p.w + x) * 3;
        std::printf("%d %d %d\n", p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]);
        return 0;
    }
    std::fprintf(stderr, "road_eye: unknown question %s\n", what.c_str());
    return 2;
}

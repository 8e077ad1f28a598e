/*
 * Renders animation frames and the set aura and writes them as TGA files with alpha. Death, spark
 * and skill frames go through WriteSprite, which derives the alpha from the colours, while the
 * aura brings its own computed alpha. The first failed write ends the work: the loops run on, but
 * ok keeps further pictures from being written.
 */
#include "mkdata/writers/kelm_pictures.h"

#include <cmath>
#include <string>

#include "mkdata/writers/pictures.h"
#include "mkdata/writers/skill_pictures.h"
#include "mkdata/writers/tga.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kSoftEdge = 140;  // alpha of a coloured pixel beside a clear one
// An odd size leaves one middle pixel, at (18, 18), for the ring to centre on.
constexpr int kAuraSize = 37;
constexpr TgaForm kWithAlpha{true, true};

bool WriteSprite(const fs::path& path, const Canvas& c) {
    return WriteTga(path, c, kWithAlpha, SpriteAlpha(c));
}

}  // namespace

std::vector<uint8_t> SpriteAlpha(const Canvas& c) {
    std::vector<uint8_t> alpha(static_cast<size_t>(c.w) * static_cast<size_t>(c.h), 255);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            uint8_t& a = alpha[static_cast<size_t>(y) * c.w + x];
            // Only exact black is clear; a dark colour that should stay visible must differ from
            // 0.
            if (c.Get(x, y) == 0) {
                a = 0;
                continue;
            }
            for (int d = 0; d < 4; ++d) {
                // d picks the right, left, lower and upper neighbour in turn; diagonal ones are
                // not looked at.
                const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                // The bounds are tested before Get is called. The picture's border does not count
                // as clear, so a sprite touching it stays opaque there.
                if (nx >= 0 && ny >= 0 && nx < c.w && ny < c.h && c.Get(nx, ny) == 0) a = kSoftEdge;
            }
        }
    }
    return alpha;
}

Canvas SetAuraPicture() {
    Canvas c(kAuraSize, kAuraSize);
    for (int y = 0; y < kAuraSize; ++y) {
        for (int x = 0; x < kAuraSize; ++x) {
            if (SetAuraAlpha()[static_cast<size_t>(y) * kAuraSize + x] > 0) {
                c.Put(x, y, MakeRgb(255, 255, 255));
            }
        }
    }
    return c;
}

std::vector<uint8_t> SetAuraAlpha() {
    std::vector<uint8_t> alpha(kAuraSize * kAuraSize, 0);
    const double centre = (kAuraSize - 1) / 2.0;
    for (int y = 0; y < kAuraSize; ++y) {
        for (int x = 0; x < kAuraSize; ++x) {
            // Strongest on a ring of radius 12, fading to nothing 6 pixels either side.
            const double r = std::hypot(x - centre, y - centre);
            // At r = 12 the strength is 1 and alpha 240; at r = 15 it is 0.5 and alpha 140; at 6
            // or 18 it is 0, so the ring just fits the canvas.
            const double strength = 1.0 - std::fabs(r - 12.0) / 6.0;
            if (strength > 0) {
                alpha[static_cast<size_t>(y) * kAuraSize + x] =
                    static_cast<uint8_t>(std::lround(40 + 200 * strength));
            }
        }
    }
    return alpha;
}

bool WriteKelmPictures(const fs::path& root) {
    const fs::path date = root / "date";
    bool ok = true;
    for (int set = 1; set <= 3; ++set) {
        for (int f = 1; f <= 8; ++f) {
            ok = ok &&
                 WriteSprite(date / "Dead" / std::to_string(set) / (std::to_string(f) + ".tga"),
                             DeathFrame(set, f));
        }
    }
    for (int kind = 1; kind <= 10; ++kind) {
        // The count table is indexed by kind itself, so it needs an entry at index 10.
        for (int f = 1; f <= kSampleSpriteCounts[kind]; ++f) {
            ok = ok && WriteSprite(date / "mgc" / ("sp" + std::to_string(kind)) /
                                       (std::to_string(f) + ".tga"),
                                   SparkFrame(kind, f, 64));
        }
    }
    // The skill sprites as TGA beside their BMP; skills 9 and 12 keep their BMP sprites and
    // skill 14 has none in this build.
    for (int skill = 2; skill <= 15; ++skill) {
        if (skill == 9 || skill == 12 || skill == 14) continue;
        for (int f = 1; f <= SampleSkillFrameCount(skill); ++f) {
            ok = ok &&
                 WriteSprite(date / "mgc" / std::to_string(skill) / (std::to_string(f) + ".tga"),
                             SkillSpriteFrame(skill, f));
        }
    }
    // SpriteAlpha would make the inside of the white ring opaque and lose the fade.
    return ok && WriteTga(date / "mgc" / "Tz.tga", SetAuraPicture(), kWithAlpha, SetAuraAlpha());
}

}  // namespace kz

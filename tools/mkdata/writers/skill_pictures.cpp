#include "mkdata/writers/skill_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/files/binary.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr double kPi = 3.14159265358979323846;
constexpr int kCellW = 48, kCellH = 32;

// Frames of the folders 0..15, as the game's loader counts them.
constexpr int kFrames[16] = {0, 0, 48, 48, 32, 10, 0, 6, 10, 6, 3, 8, 8, 12, 8, 12};

// The picture sizes, and the hot spots that put each picture where its skill acts. The
// anchors: the hero anchor is the bottom-right corner of the hero's cell (skills 2, 3, 4,
// 7, 8), the hero-cell anchor its top-left corner (15), the cell anchor a cell's top-left
// corner (5, 11, 12, 13).
struct Layout {
    int w, h;
    int hx, hy;
};
Layout LayoutOf(int skill, int frame) {
    const int cx = -kCellW / 2, cy = -kCellH / 2;  // the hero cell's centre from the hero anchor
    switch (skill) {
        case 2:
            return {320, 224, cx - 160, cy - 112};
        case 3:
            return {96, 96, cx - 48, cy - 64};
        case 4:
            return {160, 112, cx - 80, cy - 60};
        case 5:
            return {64, 64, kCellW / 2 - 32, kCellH / 2 - 48};
        case 7:
            return {80, 96, cx - 40, cy - 64};
        case 8:
            return {72, 96, cx - 36, cy - 72};
        case 11:
            // Gathering above the hero at first (drawn two cells above him), then the bolt
            // from the sky down to the bottom of the struck cell.
            if (frame <= 3) return {48, 48, 0, 0};
            return {48, 288, 0, kCellH - 288};
        case 12:
            return {48, 44, 0, kCellH - 44};
        case 13:
        case 14:
            return {144, 120, kCellW / 2 - 72, kCellH / 2 - 84};
        case 15:
            return {240, 176, kCellW / 2 - 120, kCellH / 2 - 88};
        case 9:
        default:
            return {64, 64, cx - 32, cy - 48};
    }
}

CanvasColor Mix(CanvasColor a, CanvasColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto part = [&](int shift) {
        const int pa = static_cast<int>((a >> shift) & 255),
                  pb = static_cast<int>((b >> shift) & 255);
        return static_cast<int>(pa + (pb - pa) * t);
    };
    return MakeRgb(part(16), part(8), part(0));
}

// A thick arc of a ring round (cx, cy), from angle a0 to a1 (radians, 0 pointing right,
// growing clockwise on the screen), squashed to the cells' 3:2 shape.
void Arc(Canvas& c, double cx, double cy, double r, double a0, double a1, int thick,
         CanvasColor color) {
    for (double a = a0; a <= a1; a += 0.02) {
        for (int t = 0; t < thick; ++t) {
            const double rr = r - t;
            c.Put(static_cast<int>(cx + std::cos(a) * rr),
                  static_cast<int>(cy + std::sin(a) * rr * 2 / 3), color);
        }
    }
}

double AngleOf(int dir) {
    return std::atan2(static_cast<double>(kDy[dir]), static_cast<double>(kDx[dir]));
}

// 斩空: a pale blue sword wave that flies ahead of the hero, two and three cells far.
Canvas ZhanKong(int frame) {
    const Layout l = LayoutOf(2, frame);
    Canvas c(l.w, l.h);
    const int dir = (frame - 1) / 6, step = (frame - 1) % 6 + 1;
    const double cx = l.w / 2.0, cy = l.h / 2.0, a = AngleOf(dir);
    const double reach = 30 + step * 20;  // between two and three cells at the strike
    Arc(c, cx, cy, reach, a - 0.7, a + 0.7, 4 + step / 2,
        Mix(MakeRgb(120, 200, 255), MakeRgb(240, 250, 255), step / 6.0));
    Arc(c, cx, cy, reach - 6, a - 0.5, a + 0.5, 2, MakeRgb(250, 250, 255));
    return c;
}

// 火龙剑法: flames curling round the blade.
Canvas FireSword(int frame) {
    const Layout l = LayoutOf(3, frame);
    Canvas c(l.w, l.h);
    const int dir = (frame - 1) / 6, step = (frame - 1) % 6 + 1;
    const double cx = l.w / 2.0 + kDx[dir] * 14, cy = l.h / 2.0 + 16 + kDy[dir] * 10;
    for (int i = 0; i < 14; ++i) {
        const double a = i * 0.9 + step * 0.6;
        const int r = 6 + (i * 5 + step * 3) % 20;
        const int x = static_cast<int>(cx + std::cos(a) * r),
                  y = static_cast<int>(cy + std::sin(a) * r * 0.7 - i);
        DrawCircle(c, x, y, 3 + (i + step) % 4,
                   Mix(MakeRgb(255, 80, 20), MakeRgb(255, 230, 60), (i % 5) / 4.0), true);
    }
    return c;
}

// 震气斩: a yellow shock ring spreading over the eight cells round the hero.
Canvas ShockRing(int frame) {
    const Layout l = LayoutOf(4, frame);
    Canvas c(l.w, l.h);
    const int dir = (frame - 1) / 4, step = (frame - 1) % 4 + 1;
    const double cx = l.w / 2.0, cy = l.h / 2.0 + 4;
    Arc(c, cx, cy, 18 + step * 16, 0, 2 * kPi, 5,
        Mix(MakeRgb(255, 250, 150), MakeRgb(255, 170, 40), step / 4.0));
    Arc(c, cx, cy, 10 + step * 12, AngleOf(dir) - 1.0, AngleOf(dir) + 1.0, 3,
        MakeRgb(255, 255, 230));
    return c;
}

// 炼尸咒: green mist drawn up from the corpse, with a small potion flask at its end.
Canvas CorpseMist(int frame) {
    const Layout l = LayoutOf(5, frame);
    Canvas c(l.w, l.h);
    for (int i = 0; i < 9; ++i) {
        const int x = 32 + static_cast<int>(std::sin(i * 1.7 + frame) * (10 + i)),
                  y = 56 - ((i * 7 + frame * 5) % 48);
        DrawCircle(c, x, y, 3 + i % 3, Mix(MakeRgb(60, 200, 90), MakeRgb(190, 255, 200), i / 8.0),
                   true);
    }
    if (frame >= 7) {
        FillRect(c, 28, 12, 8, 10, MakeRgb(230, 60, 80));
        FillRect(c, 30, 8, 4, 4, MakeRgb(220, 220, 230));
    }
    return c;
}

// 精神护盾: a blue bubble closing round the hero.
Canvas ShieldBubble(int frame) {
    const Layout l = LayoutOf(7, frame);
    Canvas c(l.w, l.h);
    const double cx = l.w / 2.0, cy = l.h / 2.0 + 6;
    const int r = 14 + frame * 4;
    Arc(c, cx, cy, r, 0, 2 * kPi, 3, MakeRgb(90, 160, 255));
    Arc(c, cx, cy - 4, r - 6, -2.4, -0.8, 2, MakeRgb(220, 240, 255));
    return c;
}

// 回生术: green crosses rising round the hero.
Canvas HealCrosses(int frame) {
    const Layout l = LayoutOf(8, frame);
    Canvas c(l.w, l.h);
    for (int i = 0; i < 5; ++i) {
        const int x = 10 + (i * 13) % 52, y = 84 - ((i * 17 + frame * 8) % 76);
        const CanvasColor g = Mix(MakeRgb(80, 230, 100), MakeRgb(220, 255, 220), i / 4.0);
        FillRect(c, x, y - 5, 3, 13, g);
        FillRect(c, x - 5, y, 13, 3, g);
    }
    return c;
}

// 冰雪寒空: three snow flakes.
Canvas Flake(int frame) {
    const int r = 3 + frame;
    Canvas c(2 * r + 1, 2 * r + 1);
    for (int d = 0; d < 4; ++d) {
        DrawLine(c, r + kDx[d] * r, r + kDy[d] * r, r - kDx[d] * r, r - kDy[d] * r,
                 MakeRgb(235, 245, 255));
    }
    DrawCircle(c, r, r, 1, MakeRgb(255, 255, 255), true);
    return c;
}

// 雷电术: a spark gathering, then the jagged bolt and its flash on the cell.
Canvas Bolt(int frame) {
    const Layout l = LayoutOf(11, frame);
    Canvas c(l.w, l.h);
    const CanvasColor core = MakeRgb(250, 250, 255), glow = MakeRgb(150, 170, 255);
    if (frame <= 3) {
        DrawCircle(c, 24, 24, 4 + frame * 4, glow, false);
        DrawCircle(c, 24, 24, 2 + frame * 2, core, true);
        return c;
    }
    int x = 24;
    for (int y = 0; y < l.h - 16; y += 16) {
        const int nx = 24 + ((y / 16 + frame) % 3 - 1) * 10;
        DrawLine(c, x, y, nx, y + 16, core);
        DrawLine(c, x + 1, y, nx + 1, y + 16, glow);
        DrawLine(c, x - 1, y, nx - 1, y + 16, glow);
        x = nx;
    }
    DrawLine(c, x, l.h - 16, 24, l.h - 6, core);
    if (frame >= 5 && frame <= 7) DrawCircle(c, 24, l.h - 10, 6 + (frame - 4) * 3, glow, false);
    return c;
}

// 怒石: a grey boulder whose cracks turn as it rolls.
Canvas Boulder(int frame) {
    const Layout l = LayoutOf(12, frame);
    Canvas c(l.w, l.h);
    const double cx = 24, cy = 24, a = frame * kPi / 4;
    DrawCircle(c, 24, 24, 18, MakeRgb(140, 130, 120), true);
    DrawCircle(c, 24, 24, 18, MakeRgb(200, 190, 170), false);
    for (int k = 0; k < 3; ++k) {
        const double b = a + k * 2 * kPi / 3;
        DrawLine(c, static_cast<int>(cx), static_cast<int>(cy),
                 static_cast<int>(cx + std::cos(b) * 15), static_cast<int>(cy + std::sin(b) * 15),
                 MakeRgb(80, 70, 60));
    }
    FillRect(c, 8, 40, 32, 3, MakeRgb(120, 100, 80));  // dust under it
    return c;
}

// 疾风阵: a pale green funnel of wind over three by three cells.
Canvas Whirlwind(int frame) {
    const Layout l = LayoutOf(13, frame);
    Canvas c(l.w, l.h);
    const double cx = l.w / 2.0;
    for (int ring = 0; ring < 7; ++ring) {
        const double y = l.h - 14 - ring * 14, r = 14 + ring * 8;
        const double a0 = frame * 0.5 + ring * 0.8;
        Arc(c, cx, y, r, a0, a0 + 4.2, 2,
            Mix(MakeRgb(150, 230, 200), MakeRgb(230, 255, 240), ring / 6.0));
    }
    return c;
}

// 太极炎阵: a ring of fire with a taiji sign in the middle, over five by five cells.
Canvas FireRing(int frame) {
    const Layout l = LayoutOf(15, frame);
    Canvas c(l.w, l.h);
    const double cx = l.w / 2.0, cy = l.h / 2.0;
    Arc(c, cx, cy, 112, 0, 2 * kPi, 4, MakeRgb(255, 120, 30));
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * kPi / 24 + frame * 0.15;
        const int x = static_cast<int>(cx + std::cos(a) * 110),
                  y = static_cast<int>(cy + std::sin(a) * 72);
        const int h = 6 + (i * 7 + frame * 3) % 10;
        DrawLine(c, x, y, x, y - h,
                 Mix(MakeRgb(255, 90, 20), MakeRgb(255, 240, 90), (i % 4) / 3.0));
        DrawCircle(c, x, y - h, 2, MakeRgb(255, 220, 80), true);
    }
    Arc(c, cx, cy, 30, 0, 2 * kPi, 3, MakeRgb(250, 250, 250));
    Arc(c, cx, cy, 27, kPi / 2 + frame * 0.3, kPi * 1.5 + frame * 0.3, 12, MakeRgb(230, 60, 40));
    return c;
}

// The two folders no skill reads still get pictures, as the loader counts them.
Canvas Sparkle(int skill, int frame) {
    const Layout l = LayoutOf(skill, frame);
    Canvas c(l.w, l.h);
    DrawCircle(c, l.w / 2, l.h / 2, 4 + frame * 2, MakeRgb(200, 220, 120), false);
    return c;
}

}  // namespace

int SampleSkillFrameCount(int skill) {
    return skill >= 0 && skill < 16 ? kFrames[skill] : 0;
}

Canvas SkillSpriteFrame(int skill, int frame) {
    switch (skill) {
        case 2:
            return ZhanKong(frame);
        case 3:
            return FireSword(frame);
        case 4:
            return ShockRing(frame);
        case 5:
            return CorpseMist(frame);
        case 7:
            return ShieldBubble(frame);
        case 8:
            return HealCrosses(frame);
        case 10:
            return Flake(frame);
        case 11:
            return Bolt(frame);
        case 12:
            return Boulder(frame);
        case 13:
        case 14:
            return Whirlwind(frame);
        case 15:
            return FireRing(frame);
        default:
            return Sparkle(skill, frame);
    }
}

void SkillSpriteHotSpot(int skill, int frame, int& x, int& y) {
    const Layout l = LayoutOf(skill, frame);
    x = l.hx;
    y = l.hy;
}

Canvas SpiritFrame(int32_t set, int32_t frame) {
    // The monster numbering: idle d × 4 + s, walk d × 6 + s + 32, cast d × 6 + s + 80.
    int dir = 0, step = 1;
    bool casting = false;
    if (frame > 80) {
        dir = (frame - 81) / 6 % 8;
        step = (frame - 81) % 6 + 1;
        casting = true;
    } else if (frame > 32) {
        dir = (frame - 33) / 6 % 8;
        step = (frame - 33) % 6 + 1;
    } else if (frame > 0) {
        dir = (frame - 1) / 4 % 8;
        step = (frame - 1) % 4 + 1;
    }
    Canvas c(44, 44);
    const int bob = (step % 2) * 2;
    const CanvasColor wing = MakeRgb(170, 230, 255), body = MakeRgb(255, 240, 160);
    const int flap = step % 2 == 0 ? 8 : 12;
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < flap; ++k)
            DrawLine(c, 22, 22 + bob, 22 + side * (6 + k), 12 + bob + k / 2, wing);
    }
    DrawCircle(c, 22, 24 + bob, 7, body, true);
    DrawCircle(c, 22, 15 + bob, 4, MakeRgb(255, 250, 230), true);
    DrawCircle(c, 22 + kDx[dir] * 3, 15 + bob + kDy[dir] * 2, 1, MakeRgb(40, 80, 200), true);
    if (casting)
        DrawCircle(c, 22 + kDx[dir] * 14, 24 + bob + kDy[dir] * 10, 2 + step,
                   MakeRgb(120, 255, 140), false);
    (void)set;
    return c;
}

bool WriteSkillSprites(const fs::path& date) {
    bool ok = true;
    for (int skill = 2; skill <= 15; ++skill) {
        const int count = SampleSkillFrameCount(skill);
        if (count == 0) continue;
        const fs::path folder = date / "mgc" / std::to_string(skill);
        std::string spots;
        for (int f = 1; f <= count; ++f) {
            ok = ok && WriteBmpPalette(folder / (std::to_string(f) + ".bmp"),
                                       SkillSpriteFrame(skill, f), 8);
            int x = 0, y = 0;
            SkillSpriteHotSpot(skill, f, x, y);
            spots += std::to_string(x) + "," + std::to_string(y) + "\r\n";
        }
        // The flakes are drawn at their own corner and have no hot-spot file.
        if (skill != 10) ok = ok && WriteFileAtomic(folder / "xy.txt", spots);
    }
    return ok;
}

}  // namespace kz

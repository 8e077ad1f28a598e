// The hero's sample pictures (date\Rpg and date\weapon, 280 frames each): a body in the
// clothes of each look seen from the front, the back or the side by his direction, walking,
// running, striking, casting, struck and falling; his head with its face or the back of his
// hair; the weapon of each look in his hand, swung with the blow; and the seven shapes of
// the spirit items.
#include <cmath>

#include "mkdata/writers/brush.h"
#include "mkdata/writers/monster_pictures.h"
#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

// The hero's numbering: idle 0 and 4 per direction, walk 32 and 6, run 80 and 6, attack
// 128 and 6, cast 176 and 6, hit 224 and 3, dying 248 and 4.
enum Act { kIdle, kWalk, kRun, kAttack, kCast, kHit, kDying };

struct HeroPose {
    int act = kIdle, dir = 0, step = 0;
};

HeroPose Decode(int32_t frame) {
    static constexpr int kFirst[] = {0, 32, 80, 128, 176, 224, 248};
    static constexpr int kPerDir[] = {4, 6, 6, 6, 6, 3, 4};
    HeroPose p;
    const int f = frame - 1 < 0 ? 0 : frame - 1;
    for (int a = 0; a < 7; ++a) {
        if (f >= kFirst[a]) p.act = a;
    }
    p.step = (f - kFirst[p.act]) % kPerDir[p.act];
    p.dir = (f - kFirst[p.act]) / kPerDir[p.act] % 8;
    return p;
}

enum class View { Front, Back, Right, Left };

View ViewOf(int dir) {
    if (dir == 2) return View::Right;
    if (dir == 6) return View::Left;
    return dir == 7 || dir == 0 || dir == 1 ? View::Back : View::Front;
}

// The clothes of each look: none, the robe, the coloured robe, the armour, the mage's robe.
struct Clothes {
    CanvasColor coat, trim, legs;
};
Clothes ClothesOf(int32_t look) {
    switch (look) {
        case 1:
            return {MakeRgb(150, 120, 80), MakeRgb(110, 80, 50), MakeRgb(90, 70, 50)};
        case 2:
            return {MakeRgb(70, 110, 170), MakeRgb(230, 230, 240), MakeRgb(60, 60, 80)};
        case 3:
            return {MakeRgb(150, 155, 170), MakeRgb(210, 180, 80), MakeRgb(90, 90, 100)};
        case 4:
            return {MakeRgb(110, 50, 150), MakeRgb(240, 200, 90), MakeRgb(70, 40, 90)};
        default:
            return {MakeRgb(200, 200, 190), MakeRgb(160, 160, 150), MakeRgb(110, 100, 90)};
    }
}

constexpr CanvasColor kSkin = MakeRgb(240, 200, 160), kHair = MakeRgb(60, 40, 30);

// He is drawn in a design of 40 by 56 pixels, his feet ending on its row 53 and his head's
// 16 by 16 above it at (8, -12), and written at about two thirds of that: a hero twice as tall
// as a cell would cover the cell north of him and seem to stand there.
constexpr int kDesignW = 40, kDesignH = 56, kDesignFeet = 53, kDesignHead = 16;
constexpr int kBodyW = 27, kBodyH = 38, kHeadSize = 11;
constexpr int kDesignHeadX = 8, kDesignHeadY = -12;

// The hand that holds the weapon, in the body picture's pixels (40 by 56, feet at row 54),
// and the angle of the weapon (0 pointing right, growing clockwise), for a pose.
struct Grip {
    int x, y;
    double angle;
};
Grip GripOf(const HeroPose& p) {
    const View v = ViewOf(p.dir);
    const int side = v == View::Left ? -1 : 1;
    Grip g{v == View::Left ? 9 : 31, 32, -M_PI / 2 + 0.3 * side};
    if (v == View::Back) g.x = 9;
    if (p.act == kAttack) {
        // Raised behind the shoulder, then brought down in front for the blow (picture 5).
        static constexpr double kSweep[6] = {-2.2, -2.0, -1.5, -0.6, 0.4, 0.1};
        const double a = kSweep[p.step];
        g.angle = side > 0 ? a : M_PI - a;
        g.y = 26 + (p.step >= 3 ? 4 : 0);
    } else if (p.act == kCast) {
        g.y = 22 - (p.step % 3);
        g.angle = -M_PI / 2;
    } else if (p.act == kWalk || p.act == kRun) {
        g.y = 32 + (p.step % 2);
    } else if (p.act == kHit) {
        g.angle = -M_PI / 2 + 0.8 * side;
    }
    return g;
}

Canvas Body(int32_t look, const HeroPose& p) {
    Canvas c(kDesignW, kDesignH);
    const Clothes k = ClothesOf(look);
    const View v = ViewOf(p.dir);
    const bool moving = p.act == kWalk || p.act == kRun;
    const int stride =
        moving
            ? static_cast<int>(std::lround(std::sin(p.step * M_PI / 3) * (p.act == kRun ? 6 : 4)))
            : 0;
    const int bob = moving && p.step % 3 == 1 ? 1 : 0;
    const int lean = p.act == kHit ? -2 : p.act == kAttack && p.step >= 3 ? 2 : 0;
    // Legs.
    if (v == View::Right || v == View::Left) {
        const int dir = v == View::Right ? 1 : -1;
        ThickLine(c, 20, 36 - bob, 20 - stride * dir, 53, 4, Shade(k.legs, 80));
        ThickLine(c, 20, 36 - bob, 20 + stride * dir, 53, 4, k.legs);
        FillRect(c, 18 + stride * dir, 52, 6, 3, MakeRgb(60, 40, 30));
    } else {
        FillRect(c, 14, 36 - bob, 5, 17 + (stride > 0 ? -2 : 0), k.legs);
        FillRect(c, 21, 36 - bob, 5, 17 + (stride < 0 ? -2 : 0), Shade(k.legs, 85));
        FillRect(c, 13, 51 + (stride > 0 ? -2 : 0), 7, 3, MakeRgb(60, 40, 30));
        FillRect(c, 21, 51 + (stride < 0 ? -2 : 0), 7, 3, MakeRgb(60, 40, 30));
    }
    // The coat, its trim and belt.
    const int x0 = (v == View::Right || v == View::Left) ? 13 : 11,
              w = (v == View::Right || v == View::Left) ? 14 : 18;
    FillPolygon(c,
                {{x0 + lean, 4 - bob},
                 {x0 + w + lean, 4 - bob},
                 {x0 + w + 2, 40 - bob},
                 {x0 - 2, 40 - bob}},
                k.coat);
    FillRect(c, x0 - 1, 27 - bob, w + 2, 3, k.trim);
    if (v == View::Front) DrawLine(c, 20, 5 - bob, 20, 38 - bob, Shade(k.coat, 75));
    if (look == 3) {
        for (int y = 10; y < 26; y += 5)
            DrawLine(c, x0 + 1, y - bob, x0 + w - 1, y - bob, Shade(k.coat, 125));
    }
    // Arms: the free one swings with the step, both rise for a cast.
    const CanvasColor sleeve = Shade(k.coat, 85);
    if (p.act == kCast) {
        ThickLine(c, 12, 8, 6, 0 + p.step % 2, 4, sleeve);
        ThickLine(c, 28, 8, 34, 0 + p.step % 2, 4, sleeve);
        DrawCircle(c, 6, 1, 2, kSkin, true);
        DrawCircle(c, 34, 1, 2, kSkin, true);
    } else if (v == View::Right || v == View::Left) {
        const int dir = v == View::Right ? 1 : -1;
        const Grip g = GripOf(p);
        ThickLine(c, 20, 8 - bob, g.x, g.y, 4, sleeve);
        DrawCircle(c, g.x, g.y, 2, kSkin, true);
        (void)dir;
    } else {
        const Grip g = GripOf(p);
        const int free_x = g.x < 20 ? 31 : 9;
        ThickLine(c, free_x < 20 ? 12 : 28, 8 - bob, free_x, 30 - bob + stride / 2, 4, sleeve);
        DrawCircle(c, free_x, 31 - bob + stride / 2, 2, kSkin, true);
        ThickLine(c, g.x < 20 ? 12 : 28, 8 - bob, g.x, g.y, 4, sleeve);
        DrawCircle(c, g.x, g.y, 2, kSkin, true);
    }
    if (p.act == kHit) FillRect(c, 14, 14, 12, 3, MakeRgb(255, 80, 80));
    if (p.act == kDying) return Squashed(c, 100 - 20 * (p.step + 1));
    return c;
}

Canvas Head(const HeroPose& p) {
    Canvas c(kDesignHead, kDesignHead);
    const View v = ViewOf(p.dir);
    if (p.act == kDying && p.step >= 2) return c;  // fallen: only the body shows
    FillEllipse(c, 8, 9, 6, 6, kSkin);
    if (v == View::Back) {
        FillEllipse(c, 8, 8, 6, 6, kHair);
    } else {
        FillEllipse(c, 8, 4, 6, 3, kHair);
        if (v == View::Front) {
            FillRect(c, 5, 8, 2, 2, MakeRgb(40, 30, 30));
            FillRect(c, 10, 8, 2, 2, MakeRgb(40, 30, 30));
        } else {
            const int eye = v == View::Right ? 11 : 4;
            FillRect(c, eye, 8, 2, 2, MakeRgb(40, 30, 30));
            FillRect(c, v == View::Right ? 2 : 10, 5, 4, 6, kHair);
        }
    }
    return c;
}

Canvas Weapon(int32_t look, const HeroPose& p) {
    Canvas c(kDesignW, kDesignH);
    if (look <= 0 || (p.act == kDying && p.step >= 2)) return c;
    const Grip g = GripOf(p);
    const double dx = std::cos(g.angle), dy = std::sin(g.angle);
    const CanvasColor blade = look == 1   ? MakeRgb(190, 140, 80)
                              : look == 4 ? MakeRgb(240, 215, 130)
                                          : MakeRgb(205, 210, 225);
    if (look == 3) {  // a staff with its stone
        ThickLine(c, g.x - dx * 10, g.y - dy * 10, g.x + dx * 18, g.y + dy * 18, 2,
                  MakeRgb(130, 90, 50));
        DrawCircle(c, static_cast<int>(g.x + dx * 20), static_cast<int>(g.y + dy * 20), 3,
                   MakeRgb(230, 60, 60), true);
        return c;
    }
    const int length = look == 4 ? 22 : 20, width = look == 4 ? 3 : 2;
    ThickLine(c, g.x, g.y, static_cast<int>(g.x + dx * length), static_cast<int>(g.y + dy * length),
              width, blade);
    ThickLine(c, static_cast<int>(g.x - dy * 3), static_cast<int>(g.y + dx * 3),
              static_cast<int>(g.x + dy * 3), static_cast<int>(g.y - dx * 3), 2,
              MakeRgb(220, 180, 60));
    return c;
}

Canvas Shape(int32_t shape, const HeroPose& p) {
    static constexpr int kAction[] = {0, 1, 1, 2, 2, 3, 3};
    const int step = p.act == kDying ? 3 + p.step * 2 : p.step;
    return CreaturePicture(HeroShapeSet(shape), kAction[p.act], step, p.dir);
}

}  // namespace

int32_t HeroShapeSet(int32_t shape) {
    // 蝙蝠, 鸡, 恶蛆, 骷髅, 卫士, 教主 and 血魔 look like these monsters.
    static constexpr int32_t kSets[] = {4, 2, 9, 5, 11, 10, 12};
    return kSets[static_cast<size_t>((shape - 101 + 7) % 7)];
}

PictureSpot HeroBodySpot() {
    // The middle of his feet on the middle of the cell's feet row (the design's feet end on
    // the written picture's row (kDesignFeet + 1) × kBodyH / kDesignH).
    return {24 - kBodyW / 2, kFeetRow - (kDesignFeet + 1) * kBodyH / kDesignH};
}

PictureSpot HeroHeadSpot() {
    const PictureSpot body = HeroBodySpot();
    return {body.x + kDesignHeadX * kBodyW / kDesignW, body.y + kDesignHeadY * kBodyH / kDesignH};
}

Canvas HeroBodyFrame(int32_t look, int32_t frame) {
    const HeroPose p = Decode(frame);
    return look >= 100 ? Shape(look, p) : Resized(Body(look, p), kBodyW, kBodyH);
}

Canvas HeroHeadFrame(int32_t frame) {
    return Resized(Head(Decode(frame)), kHeadSize, kHeadSize);
}

Canvas HeroWeaponFrame(int32_t look, int32_t frame) {
    return Resized(Weapon(look, Decode(frame)), kBodyW, kBodyH);
}

}  // namespace kz

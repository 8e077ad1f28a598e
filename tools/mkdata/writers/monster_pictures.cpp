#include "mkdata/writers/monster_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "mkdata/writers/brush.h"
#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

// How a frame poses the creature. Every creature is drawn side on, facing right, in a
// design square of 48 by 48 with the ground at row 46; it is scaled up for the big kinds and
// mirrored for the directions that face left.
struct Pose {
    int action = 0;     // 0 idle, 1 walk, 2 attack, 3 flinch and death
    int step = 0;       // picture of the action, from 0
    bool left = false;  // faces left
    int bob = 0;        // pixels the body rises (breathing, the bounce of a step)
    // The sign decides which leg of a pair is in front.
    double stride = 0;  // legs apart, -1 to 1
    double swing = 0;   // the blow, 0 at rest to 1 when it lands
    bool hurt = false;  // flinching
    double fall = 0;    // 0 standing, 1 lying dead
};

// Sets just the values that the action needs and leaves the others at rest, so the drawing
// functions can add up bob, stride, swing and hurt without asking which action is shown.
Pose PoseFor(int action, int step, int dir) {
    Pose p;
    p.action = action;
    p.step = step;
    if (action == 3) {
        // Steps 0 to 2 are the flinch, upright. From step 3 the fall grows by a seventh a step and
        // reaches 1 at step 9, the last of the ten pictures.
        p.hurt = step <= 2;
        p.fall = std::clamp((step - 2) / 7.0, 0.0, 1.0);
    } else if (action == 2) {
        // The blow builds up, lands at step 3 and is drawn back. The clamp below keeps a step
        // outside 0 to 5 within the table.
        static constexpr double kSwing[6] = {0.1, 0.45, 0.9, 1.0, 0.6, 0.25};
        p.swing = kSwing[std::clamp(step, 0, 5)];
    } else if (action == 1) {
        // Six steps make one full turn of the sine: 0, 0.87, 0.87, 0, -0.87, -0.87. The body rises
        // at steps 1 and 4, once for each leg's stride.
        p.stride = std::sin(step * M_PI / 3);
        p.bob = step % 3 == 1 ? 2 : 0;
    } else {
        // Breathing lifts the body by one pixel in the two middle pictures of the four.
        p.bob = step == 1 || step == 2 ? 1 : 0;
    }
    // Directions 1 to 4 keep the drawing as it is; 0 and 5 to 7 are mirrored.
    p.left = dir >= 5 || dir == 0;
    return p;
}

// The monster numbering: idle d × 4 + s, walk d × 6 + s + 32, attack d × 6 + s + 80,
// flinch and death d × 10 + s + 128.
void Decode(int32_t frame, int& action, int& step, int& dir) {
    // Frames count from 1, while the ranges count from 0. A frame of 0 or less is read as the
    // first.
    const int f = std::max(frame - 1, 0);
    static constexpr int kFirst[] = {0, 32, 80, 128}, kPerDir[] = {4, 6, 6, 10};
    // The highest range is tested first. Frame 96 gives f = 95, so action 2; 95 - 80 = 15 is then
    // step 15 % 6 = 3 of direction 15 / 6 = 2.
    action = f >= 128 ? 3 : f >= 80 ? 2 : f >= 32 ? 1 : 0;
    step = (f - kFirst[action]) % kPerDir[action];
    // The remainder keeps the direction within 0 to 7 for frames past the last range too.
    dir = (f - kFirst[action]) / kPerDir[action] % 8;
}

// Drawing in the design square, scaled onto the canvas.
struct Pen {
    // The canvas belongs to the caller and must outlive the pen.
    Canvas& c;
    double s;
    // Serves columns, rows and lengths alike, because the scale is the same both ways. Rounding
    // comes after scaling: 1.5 becomes 2 in a 48-pixel picture and 3 in an 84-pixel one.
    int X(double v) const { return static_cast<int>(std::lround(v * s)); }
    void Ellipse(double cx, double cy, double rx, double ry, CanvasColor k) const {
        FillEllipse(c, X(cx), X(cy), X(rx), X(ry), k);
    }
    void Disc(double cx, double cy, double r, CanvasColor k) const { Ellipse(cx, cy, r, r, k); }
    void Line(double x0, double y0, double x1, double y1, double w, CanvasColor k) const {
        // A width that rounds to 0 is raised to 1 so the line does not vanish.
        ThickLine(c, X(x0), X(y0), X(x1), X(y1), std::max(1, X(w)), k);
    }
    void Rect(double x, double y, double w, double h, CanvasColor k) const {
        FillRect(c, X(x), X(y), std::max(1, X(w)), std::max(1, X(h)), k);
    }
    // Corners are rounded one by one, so shapes that share a design point also meet on the canvas.
    void Poly(std::vector<std::pair<double, double>> pts, CanvasColor k) const {
        std::vector<std::pair<int, int>> q;
        for (const auto& [x, y] : pts) q.emplace_back(X(x), X(y));
        FillPolygon(c, q, k);
    }
};

constexpr CanvasColor kBone = MakeRgb(235, 232, 215), kBoneDark = MakeRgb(170, 165, 150);
constexpr CanvasColor kSteel = MakeRgb(200, 205, 215), kWood = MakeRgb(120, 80, 45);
constexpr CanvasColor kEyeRed = MakeRgb(255, 40, 30), kEyeGlow = MakeRgb(255, 230, 80);
constexpr CanvasColor kDark = MakeRgb(30, 25, 25);

// ---- people and the undead: two legs, a body, a head, a weapon in the front hand ----

enum class Head { Face, Skull, Hood, Ox, Demon };
enum class Hat { None, Straw, Crown, Plume, Square };
enum class Weapon { None, Sword, Staff, Talisman, Halberd, Axe, Claws };

// The looks below fill this by position, so a change in the order of the fields has to be carried
// through to them. Colours that a choice leaves unused are given as 0, such as the legs under a
// robe. The body colour also tints the arm, the hood and the plumed helmet.
struct Figure {
    CanvasColor body, legs, skin;
    Head head;
    Hat hat;
    Weapon weapon;
    CanvasColor weapon_color;
    // Takes precedence over bones when the body is drawn.
    bool robe;         // a robe to the ground instead of legs
    bool bones;        // ribs and bare bones
    CanvasColor cape;  // 0: none
};

// Draws the weapon from the hand at (hx, hy) along the angle, in radians. Rows grow downward, so a
// negative angle points up.
void DrawWeapon(const Pen& p, Weapon w, double hx, double hy, double angle, CanvasColor k,
                double swing) {
    // (dx, dy) is one unit along the weapon and (-dy, dx) one unit across it. The shapes below are
    // built from these two, so they turn with the arm.
    const double dx = std::cos(angle), dy = std::sin(angle);
    switch (w) {
        case Weapon::Sword:
            p.Line(hx, hy, hx + dx * 16, hy + dy * 16, 2, k);
            // The guard crosses the blade at the hand, three units to either side.
            p.Line(hx - dy * 3, hy + dx * 3, hx + dy * 3, hy - dx * 3, 1.5, kWood);
            break;
        case Weapon::Staff:
            p.Line(hx - dx * 8, hy - dy * 8, hx + dx * 12, hy + dy * 12, 1.5, kWood);
            // The fire ball grows as the blow comes.
            p.Disc(hx + dx * 13, hy + dy * 13, 2.5 + swing * 3, MakeRgb(255, 120, 20));
            // Drawn after the ball so that it shows as a bright core, and it grows with it: radius
            // 1.2 to 2.7 inside 2.5 to 5.5.
            p.Disc(hx + dx * 13, hy + dy * 13, 1.2 + swing * 1.5, kEyeGlow);
            break;
        case Weapon::Talisman:
            // The paper moves with the hand but stays upright, because Rect cannot turn.
            p.Rect(hx + dx * 3 - 2, hy + dy * 3 - 4, 4, 8, MakeRgb(240, 220, 90));
            p.Line(hx + dx * 3, hy + dy * 3 - 3, hx + dx * 3, hy + dy * 3 + 3, 1,
                   MakeRgb(200, 30, 30));
            // The glow shows at swings 0.9, 1.0 and 0.6, which are steps 2 to 4 of the attack.
            if (swing > 0.5) p.Disc(hx + dx * 9, hy + dy * 9, 3 * swing, MakeRgb(120, 255, 120));
            break;
        case Weapon::Halberd:
            // The shaft runs 10 units behind the hand as well, so it looks held in the middle.
            p.Line(hx - dx * 10, hy - dy * 10, hx + dx * 16, hy + dy * 16, 1.5, kWood);
            p.Poly({{hx + dx * 16, hy + dy * 16},
                    {hx + dx * 12 - dy * 5, hy + dy * 12 + dx * 5},
                    {hx + dx * 10, hy + dy * 10}},
                   k);
            p.Line(hx + dx * 16, hy + dy * 16, hx + dx * 20, hy + dy * 20, 1, k);
            break;
        case Weapon::Axe:
            p.Line(hx - dx * 4, hy - dy * 4, hx + dx * 14, hy + dy * 14, 2, kWood);
            // The head sits on the (-dy, dx) side of the haft, which is below it when the axe
            // points right.
            p.Poly({{hx + dx * 10 - dy * 1, hy + dy * 10 + dx * 1},
                    {hx + dx * 15 - dy * 7, hy + dy * 15 + dx * 7},
                    {hx + dx * 8 - dy * 7, hy + dy * 8 + dx * 7}},
                   k);
            break;
        case Weapon::Claws:
            // Three lines spread from one point at the hand to tips two units apart; i = 0 is the
            // middle one.
            for (int i = -1; i <= 1; ++i)
                p.Line(hx, hy, hx + dx * 6 + i * 2 * dy, hy + dy * 6 - i * 2 * dx, 1, k);
            break;
        case Weapon::None:
            break;
    }
}

// Draws from back to front: cape, legs, body, head, hat, then the front arm with its weapon. The
// parts hang on two heights, the hips and the neck, so moving one of these moves what is attached
// to it.
void DrawFigure(const Pen& p, const Figure& f, const Pose& pose) {
    // A full blow leans the body 3 forward and a flinch 3 back. The lean moves the shoulders and
    // head but not the hips, so the figure bends at the waist.
    const double b = pose.bob, lean = pose.swing * 3 - (pose.hurt ? 3 : 0);
    // Bob is subtracted because rows grow downward. The feet are drawn at fixed rows, so the body
    // rises while they stay on the ground.
    const double hip_y = 32 - b, neck_y = 18 - b;
    if (f.cape != 0)
        p.Poly({{20 + lean, neck_y}, {14 + lean, 44}, {23, 44}, {26 + lean, neck_y}}, f.cape);
    // Legs: a stride swings them apart.
    if (!f.robe) {
        const double a = pose.stride * 5;
        const CanvasColor leg = f.bones ? kBone : f.legs;
        // The rear leg is drawn first and darker, so the front leg covers it where they cross. At
        // full stride the feet are 5 units to either side of the middle.
        p.Line(24, hip_y, 24 - a, 45, f.bones ? 1.5 : 3, Shade(leg, 80));
        p.Line(24, hip_y, 24 + a, 45, f.bones ? 1.5 : 3, leg);
        p.Rect(24 + a - 1, 44, 4, 2, Shade(leg, 60));
    }
    // The body.
    if (f.robe) {
        // The hem moves by half the lean, so the robe trails behind the shoulders.
        p.Poly({{21 + lean, neck_y + 1},
                {16 + lean * 0.5, 46},
                {32 + lean * 0.5, 46},
                {27 + lean, neck_y + 1}},
               f.body);
        p.Line(24 + lean, neck_y + 4, 24 + lean * 0.5, 45, 1, Shade(f.body, 70));
    } else if (f.bones) {
        p.Line(24 + lean, neck_y, 24, hip_y, 1.5, kBoneDark);
        // Without bob the ribs lie at rows 21, 24, 27 and 30, just above the hip bone at 32.
        for (int i = 0; i < 4; ++i) {
            const double y = neck_y + 3 + i * 3;
            p.Line(20 + lean, y, 28 + lean, y, 1, kBone);
        }
        p.Line(20, hip_y, 28, hip_y, 1.5, kBone);
    } else {
        p.Poly({{19 + lean, neck_y}, {20, hip_y + 1}, {28, hip_y + 1}, {29 + lean, neck_y}},
               f.body);
        p.Rect(19, hip_y - 2, 10, 2, Shade(f.body, 60));  // a belt
    }
    // The head.
    const double hx = 24 + lean * 1.2, hy = neck_y - 6;
    // The head's centre moves 1.2 times the lean, a little further than the shoulders. The
    // features lie right of the centre because the figure faces right.
    switch (f.head) {
        case Head::Face:
            p.Disc(hx, hy, 5, f.skin);
            p.Disc(hx + 2.5, hy - 0.5, 0.8, kDark);
            break;
        case Head::Skull:
            p.Disc(hx, hy, 5, kBone);
            p.Disc(hx + 2, hy - 0.5, 1.3, kDark);
            p.Disc(hx - 1.2, hy - 0.5, 1.1, kDark);
            p.Rect(hx, hy + 3, 4, 1, kBoneDark);
            break;
        case Head::Hood:
            p.Disc(hx, hy, 6, Shade(f.body, 75));
            p.Disc(hx + 1.5, hy + 0.5, 3.5, kDark);
            p.Disc(hx + 2.8, hy, 0.8, kEyeGlow);
            break;
        case Head::Ox:
            p.Ellipse(hx + 1, hy, 6, 5, f.skin);
            p.Ellipse(hx + 5, hy + 2, 3, 2.5, Shade(f.skin, 130));
            p.Disc(hx + 2, hy - 2, 0.9, kEyeRed);
            p.Line(hx - 3, hy - 4, hx - 6, hy - 10, 1.5, kBone);
            p.Line(hx + 2, hy - 4, hx + 5, hy - 10, 1.5, kBone);
            break;
        case Head::Demon:
            p.Ellipse(hx, hy, 6, 5.5, f.skin);
            p.Disc(hx + 2.5, hy - 1, 1.2, kEyeRed);
            p.Disc(hx - 1, hy - 1, 1.0, kEyeRed);
            p.Poly({{hx - 4, hy - 3}, {hx - 7, hy - 12}, {hx - 1, hy - 5}}, kBone);
            p.Poly({{hx + 2, hy - 4}, {hx + 5, hy - 13}, {hx + 5, hy - 3}}, kBone);
            p.Rect(hx, hy + 3, 5, 1, kDark);
            break;
    }
    // Hats are placed from the head's centre and drawn after it, so they cover its upper edge.
    // Their widths suit heads of radius 5 to 6.
    switch (f.hat) {
        case Hat::Crown:
            p.Poly({{hx - 5, hy - 4},
                    {hx - 5, hy - 9},
                    {hx - 2.5, hy - 6},
                    {hx, hy - 10},
                    {hx + 2.5, hy - 6},
                    {hx + 5, hy - 9},
                    {hx + 5, hy - 4}},
                   MakeRgb(250, 200, 40));
            break;
        case Hat::Plume:
            p.Ellipse(hx, hy - 2, 6, 4, f.body);
            p.Line(hx - 1, hy - 6, hx - 6, hy - 11, 2, MakeRgb(220, 30, 30));
            break;
        case Hat::Square:
            p.Rect(hx - 5, hy - 9, 10, 5, kDark);
            p.Rect(hx - 6, hy - 5, 12, 1, kDark);
            break;
        case Hat::Straw:
            p.Poly({{hx - 8, hy - 3}, {hx, hy - 10}, {hx + 8, hy - 3}}, MakeRgb(225, 190, 80));
            break;
        case Hat::None:
            break;
    }
    // The front arm and its weapon: raised behind as the blow is taken, forward as it lands.
    const double sx = 25 + lean, sy = neck_y + 3;
    // In an attack the angle runs from about -1.4, almost straight up, at step 0 to 0.6, forward
    // and down, when the blow lands. Outside an attack the arm hangs at 0.9, and a flinch lifts it
    // to 0.3.
    const double arm = (pose.action == 2 ? -1.6 + pose.swing * 2.2 : 0.9) - (pose.hurt ? 0.6 : 0);
    const double ex = sx + std::cos(arm) * 8, ey = sy + std::sin(arm) * 8;
    p.Line(sx, sy, ex, ey, f.bones ? 1.2 : 2.5, f.bones ? kBone : Shade(f.body, 85));
    // The weapon points 0.4 radians higher than the arm, so the wrist looks bent.
    DrawWeapon(p, f.weapon, ex, ey, arm - 0.4, f.weapon_color, pose.swing);
}

// ---- animals and the rest, each its own shape ----

void DrawScarecrow(const Pen& p, const Pose& pose) {
    // Walking is a hop of 3 units on steps 1 and 4, in place of the bob of a walking step. The
    // foot of the pole stays on the ground and the pole stretches.
    const double hop = pose.action == 1 ? (pose.step % 3 == 1 ? 3 : 0) : pose.bob;
    const double tilt = pose.swing * 4 - (pose.hurt ? 3 : 0);
    p.Line(24, 46, 24, 22 - hop, 2, kWood);                                    // the pole
    // The tilt turns the crossbar by raising one end and lowering the other. At a full blow it
    // runs from (17, 18) to (39, 26).
    p.Line(13 + tilt, 22 - hop - tilt, 35 + tilt, 22 - hop + tilt, 2, kWood);  // the arms
    p.Poly({{17, 20 - hop}, {31, 20 - hop}, {30, 34 - hop}, {18, 34 - hop}},
           MakeRgb(70, 110, 170));  // a patched shirt
    p.Rect(20, 25 - hop, 4, 4, MakeRgb(170, 60, 50));
    for (int side = -1; side <= 1; side += 2) {
        // The same point as the end of the crossbar on that side, so the straw stays attached when
        // the arms tilt.
        const double ax = 24 + side * 11 + tilt, ay = 22 - hop + side * tilt;
        p.Line(ax, ay, ax + side * 3, ay + 3, 1, MakeRgb(230, 200, 90));
        p.Line(ax, ay, ax + side * 3, ay - 2, 1, MakeRgb(230, 200, 90));
    }
    p.Disc(24, 14 - hop, 5, MakeRgb(215, 185, 130));  // a sack for a head
    p.Line(21, 13 - hop, 23, 13 - hop, 1, kDark);
    p.Line(25, 13 - hop, 27, 13 - hop, 1, kDark);
    p.Line(21, 17 - hop, 27, 17 - hop, 1, MakeRgb(120, 60, 40));
    p.Poly({{15, 11 - hop}, {24, 3 - hop}, {33, 11 - hop}}, MakeRgb(235, 205, 90));
}

void DrawPheasant(const Pen& p, const Pose& pose) {
    // The peck carries the head 6 units forward and 4.8 down, while the body stays in place and
    // the neck stretches to follow.
    const double peck = pose.swing * 6, b = pose.bob;
    const double a = pose.stride * 3;
    // The legs start at the moving body but end at row 45, so the feet do not lift with the bob.
    p.Line(22, 36 - b, 22 - a, 45, 1, MakeRgb(200, 160, 60));
    p.Line(26, 36 - b, 26 + a, 45, 1, MakeRgb(200, 160, 60));
    // A long barred tail behind, the body, the green neck and the red face.
    p.Poly({{17, 30 - b}, {2, 24 - b}, {3, 27 - b}, {17, 34 - b}}, MakeRgb(150, 100, 50));
    for (int i = 0; i < 4; ++i)
        p.Line(5 + i * 3, 25 - b, 5 + i * 3, 28 - b, 1, MakeRgb(70, 45, 25));
    p.Ellipse(23, 31 - b, 9, 6, MakeRgb(190, 110, 50));
    p.Ellipse(21, 30 - b, 5, 3, MakeRgb(150, 80, 40));
    const double hx = 32 + peck, hy = 21 - b + peck * 0.8;
    p.Line(28, 28 - b, hx, hy, 3, MakeRgb(40, 120, 90));
    p.Disc(hx, hy, 3, MakeRgb(40, 120, 90));
    p.Disc(hx + 1, hy - 0.5, 1.5, MakeRgb(220, 40, 40));
    p.Poly({{hx + 2.5, hy}, {hx + 6, hy + 1}, {hx + 2.5, hy + 2}}, MakeRgb(240, 210, 80));
}

// Antlers do more than add horns: they also raise the head from row 21 to 15 and replace the ear
// and the fangs. The belly colour paints the short tail when there is no bushy one.
struct FourLegs {
    CanvasColor coat, belly;
    bool antlers, spots, bushy_tail;
};

void DrawFourLegs(const Pen& p, const FourLegs& k, const Pose& pose) {
    // Unlike the lean of a two-legged figure, the lunge shifts the whole animal, feet included.
    const double b = pose.bob, lunge = pose.swing * 5 - (pose.hurt ? 3 : 0);
    const double a = pose.stride * 4;
    const CanvasColor leg = Shade(k.coat, 80);
    for (int i = 0; i < 2; ++i) {
        const double fx = 31 + lunge - i * 3, bx = 15 + lunge - i * 3;
        // The second pair swings against the first, and hind legs against front legs. The front
        // leg of one pair therefore moves with the hind leg of the other, as in a trot.
        const double s = i == 0 ? a : -a;
        p.Line(fx, 32 - b, fx + s, 45, 2, i == 0 ? leg : Shade(leg, 80));
        p.Line(bx, 32 - b, bx - s, 45, 2, i == 0 ? leg : Shade(leg, 80));
    }
    if (k.bushy_tail) {
        p.Poly(
            {{9 + lunge, 27 - b}, {1 + lunge, 30 - b}, {3 + lunge, 33 - b}, {11 + lunge, 30 - b}},
            k.coat);
    } else {
        p.Ellipse(8 + lunge, 26 - b, 2, 2, k.belly);
    }
    // Drawn over the tops of the legs and the root of the tail to hide the joints.
    p.Ellipse(23 + lunge, 28 - b, 13, 6, k.coat);
    p.Ellipse(23 + lunge, 31 - b, 9, 2.5, k.belly);
    if (k.spots) {
        // The first pair is spelled out to give the list its element type; the bare braces after
        // it take the same one.
        for (const auto& [x, y] : {std::pair{18.0, 26.0}, {23, 25}, {28, 27}, {21, 29}, {26, 29}})
            p.Disc(x + lunge, y - b, 1, MakeRgb(250, 245, 230));
    }
    // Neck and head; lowered for the blow.
    const double hx = 38 + lunge * 1.2, hy = (k.antlers ? 15 : 21) - b + pose.swing * 6;
    // The neck joins the shoulder to the moving head. At a full blow the head of an animal without
    // antlers goes from (38, 21) to (44, 27).
    p.Line(33 + lunge, 26 - b, hx, hy + 2, 4, k.coat);
    p.Ellipse(hx + 2, hy, 4, 3, k.coat);
    p.Ellipse(hx + 5, hy + 1, 2, 1.5, Shade(k.coat, 70));
    p.Disc(hx + 2, hy - 1, 0.8, kDark);
    if (k.antlers) {
        p.Line(hx, hy - 2, hx - 2, hy - 9, 1, MakeRgb(210, 190, 150));
        p.Line(hx - 1, hy - 6, hx - 5, hy - 8, 1, MakeRgb(210, 190, 150));
        p.Line(hx + 1, hy - 2, hx + 3, hy - 9, 1, MakeRgb(210, 190, 150));
    } else {
        p.Poly({{hx - 1, hy - 2}, {hx, hy - 7}, {hx + 2, hy - 2}}, k.coat);
        if (pose.swing > 0.5) p.Line(hx + 4, hy + 2, hx + 7, hy + 2, 1, kBone);  // fangs
    }
}

void DrawSpider(const Pen& p, const Pose& pose) {
    // The blow rears up the front legs and lifts the head slightly, while the abdomen stays down.
    const double b = pose.bob, rise = pose.swing * 5;
    const CanvasColor leg = MakeRgb(60, 40, 70);
    for (int i = 0; i < 4; ++i) {
        // Neighbouring legs wave in opposite directions, so they do not move as one block.
        const double kx = 14 + i * 6, wave = (i % 2 == 0 ? 1 : -1) * pose.stride * 2;
        // Just the foremost leg rises. Its foot lifts twice as far as its knee: at a full blow the
        // knee goes up 5 and the foot from row 45 to 35.
        const double lift = i == 3 ? rise : 0;
        p.Line(kx + 2, 34 - b, kx - 2 + wave, 27 - b - lift, 1.5, leg);
        p.Line(kx - 2 + wave, 27 - b - lift, kx - 5 + wave, 45 - lift * 2, 1.5, leg);
    }
    p.Disc(17, 31 - b, 9, MakeRgb(80, 50, 100));  // the abdomen, marked with poison green
    p.Disc(15, 28 - b, 3, MakeRgb(110, 230, 70));
    p.Disc(20, 33 - b, 2, MakeRgb(110, 230, 70));
    // The head follows the front legs by 0.3 of their rise, and the eyes use the same share to
    // stay on it.
    p.Disc(30, 33 - b - rise * 0.3, 5, MakeRgb(60, 40, 80));
    p.Disc(33, 31 - b - rise * 0.3, 1.2, kEyeRed);
    p.Disc(31, 30 - b - rise * 0.3, 1, kEyeRed);
    if (pose.swing > 0.5) p.Disc(36, 37 - b, 1.5, MakeRgb(120, 255, 90));  // a drop of venom
}

void DrawScorpion(const Pen& p, const Pose& pose) {
    const double b = pose.bob, strike = pose.swing;
    const CanvasColor shell = MakeRgb(200, 120, 50), dark = MakeRgb(140, 70, 30);
    for (int i = 0; i < 3; ++i) {
        // The legs of a pair get opposite signs of the wave, so their feet spread and close
        // together.
        const double kx = 16 + i * 6, wave = (i % 2 ? 1 : -1) * pose.stride * 2;
        p.Line(kx, 38 - b, kx - 3 + wave, 45, 1, dark);
        p.Line(kx + 2, 38 - b, kx + 5 - wave, 45, 1, dark);
    }
    p.Ellipse(22, 37 - b, 11, 4, shell);
    for (int i = 0; i < 3; ++i) p.Line(16 + i * 5, 34 - b, 16 + i * 5, 40 - b, 1, dark);
    // The tail over the back, its sting coming forward for the blow.
    const double tx = 12 + strike * 14, ty = 14 + strike * 6;
    // The first two parts of the tail are fixed to the body and just the third swings. Its tip
    // moves from (12, 14) to (26, 20) at a full strike.
    p.Line(12, 36 - b, 6, 26 - b, 3, shell);
    p.Line(6, 26 - b, 8, 17 - b, 3, shell);
    p.Line(8, 17 - b, tx, ty - b, 2.5, shell);
    // Built around the tip of the last tail part, so the sting stays joined to it.
    p.Poly({{tx, ty - b - 2}, {tx + 5, ty - b + 1}, {tx, ty - b + 2}}, MakeRgb(120, 255, 90));
    // The pincers.
    const double px = 34 + strike * 3;
    // The pincers reach 3 units forward with the strike, and the arm stretches from a fixed
    // shoulder.
    p.Line(31, 37 - b, px, 33 - b, 2, shell);
    p.Ellipse(px + 3, 32 - b, 3.5, 2.5, shell);
    p.Line(px + 5, 31 - b, px + 8, 29 - b, 1.5, dark);
    p.Disc(32, 34 - b, 0.9, kDark);
}

void DrawCrab(const Pen& p, const Pose& pose) {
    // The crab's blow raises both claws by up to 6 units instead of moving the body forward.
    const double b = pose.bob, claw = pose.swing * 6;
    const CanvasColor shell = MakeRgb(220, 60, 40), dark = MakeRgb(150, 30, 20);
    for (int i = 0; i < 3; ++i) {
        // Left and right feet get opposite signs, which keeps the crab symmetrical while it walks.
        const double wave = (i % 2 ? 1 : -1) * pose.stride * 2;
        p.Line(15 + i * 3, 36 - b, 9 + i * 3 + wave, 45, 1.5, dark);
        p.Line(29 + i * 3, 36 - b, 35 + i * 3 - wave, 45, 1.5, dark);
    }
    p.Ellipse(24, 33 - b, 13, 7, shell);
    p.Ellipse(24, 31 - b, 9, 3, Shade(shell, 130));
    // Eyes on stalks under a small helmet: a general of the sea.
    p.Line(21, 27 - b, 20, 21 - b, 1, dark);
    p.Line(27, 27 - b, 28, 21 - b, 1, dark);
    p.Disc(20, 20 - b, 1.5, kDark);
    p.Disc(28, 20 - b, 1.5, kDark);
    p.Poly({{18, 19 - b}, {24, 14 - b}, {30, 19 - b}}, kSteel);
    for (int side = -1; side <= 1; side += 2) {
        // Side is -1 for the left claw and 1 for the right, giving columns 10 and 38. The pincer
        // line below also opens outward through it.
        const double cx = 24 + side * 14, cy = 24 - b - claw;
        p.Line(24 + side * 9, 30 - b, cx, cy + 4, 2.5, shell);
        p.Ellipse(cx, cy, 4, 4, shell);
        p.Line(cx, cy - 1, cx + side * 4, cy - 5, 1.5, dark);
    }
}

void DrawSeaWitch(const Pen& p, const Pose& pose) {
    // The constant 2 holds the body a little above the ground. Walking adds one more unit on odd
    // steps, on top of the usual bob, for a gliding sway.
    const double b = 2 + pose.bob + (pose.action == 1 ? pose.step % 2 : 0), lean = pose.swing * 3;
    const CanvasColor skin = MakeRgb(120, 200, 190), tail = MakeRgb(40, 140, 150);
    // A fish's tail for legs, curled on the ground.
    p.Poly({{20, 30 - b}, {28, 30 - b}, {27, 42 - b}, {34, 45}, {30, 46}, {22, 42}}, tail);
    for (int i = 0; i < 3; ++i)
        p.Line(21 + i * 2, 33 - b + i * 3, 26 + i, 33 - b + i * 3, 1, Shade(tail, 140));
    p.Poly({{20 + lean, 18 - b}, {19, 31 - b}, {29, 31 - b}, {28 + lean, 18 - b}}, skin);
    // The hair comes after the body and before the head, so it falls over the shoulder but not
    // over the face.
    p.Poly({{18 + lean, 8 - b}, {13 + lean, 28 - b}, {20 + lean, 26 - b}, {22 + lean, 10 - b}},
           MakeRgb(30, 50, 120));  // long dark hair
    p.Disc(24 + lean, 12 - b, 5, skin);
    p.Disc(26.5 + lean, 11.5 - b, 0.9, MakeRgb(250, 220, 60));
    // A coral wand; the poison comes off its tip.
    const double arm = pose.action == 2 ? -1.2 + pose.swing * 1.6 : 0.7;
    // The hand sits 8 units from the shoulder along the arm's angle. The wand continues from
    // there, turned 0.5 radians further up.
    const double ex = 26 + lean + std::cos(arm) * 8, ey = 21 - b + std::sin(arm) * 8;
    p.Line(26 + lean, 21 - b, ex, ey, 2, skin);
    p.Line(ex, ey, ex + std::cos(arm - 0.5) * 9, ey + std::sin(arm - 0.5) * 9, 1.5,
           MakeRgb(250, 120, 140));
    // The poison appears in the second half of the swing, 2 units beyond the wand's tip, which is
    // 9 from the hand.
    if (pose.swing > 0.5)
        p.Disc(ex + std::cos(arm - 0.5) * 11, ey + std::sin(arm - 0.5) * 11, 3,
               MakeRgb(120, 255, 140));
}

// The look of each sample set, and its size.
struct SetLook {
    // Ties a picture set to its size and drawing function. The function gets the pen and the pose
    // as arguments and keeps no state between calls, so frames can be drawn in any order.
    int32_t set;
    int size;  // the picture's side in pixels (48 for a common kind)
    void (*draw)(const Pen&, const Pose&);
};

void Skeleton(const Pen& p, const Pose& pose) {
    DrawFigure(p,
               {kBone, kBone, kBone, Head::Skull, Hat::None, Weapon::Sword, MakeRgb(170, 150, 130),
                false, true, 0},
               pose);
}
// The zeros stand for legs, skin and weapon colour: the robe and hood hide the first two, and the
// staff has colours of its own.
void FireMage(const Pen& p, const Pose& pose) {
    DrawFigure(
        p, {MakeRgb(190, 40, 30), 0, 0, Head::Hood, Hat::None, Weapon::Staff, 0, true, false, 0},
        pose);
}
// The same bones as the common skeleton; the crown, steel blade, cape and larger size in the table
// set the king apart.
void SkeletonKing(const Pen& p, const Pose& pose) {
    DrawFigure(p,
               {kBone, kBone, kBone, Head::Skull, Hat::Crown, Weapon::Sword, kSteel, false, true,
                MakeRgb(110, 40, 150)},
               pose);
}
// The flags after the two colours are antlers, spots and bushy tail.
void Deer(const Pen& p, const Pose& pose) {
    DrawFourLegs(p, {MakeRgb(180, 110, 55), MakeRgb(235, 210, 170), true, true, false}, pose);
}
void Wolf(const Pen& p, const Pose& pose) {
    DrawFourLegs(p, {MakeRgb(175, 155, 120), MakeRgb(215, 200, 170), false, false, true}, pose);
}
void EvilPriest(const Pen& p, const Pose& pose) {
    DrawFigure(p,
               {MakeRgb(50, 100, 60), 0, MakeRgb(220, 215, 190), Head::Face, Hat::Square,
                Weapon::Talisman, 0, true, false, 0},
               pose);
}
void GoldGuard(const Pen& p, const Pose& pose) {
    DrawFigure(p,
               {MakeRgb(225, 180, 50), MakeRgb(160, 120, 40), MakeRgb(230, 190, 150), Head::Face,
                Hat::Plume, Weapon::Halberd, kSteel, false, false, 0},
               pose);
}
void GoldDemon(const Pen& p, const Pose& pose) {
    // With no hat, the demon's horns remain visible. The weapon colour here paints the claws.
    DrawFigure(
        p,
        {MakeRgb(240, 190, 40), MakeRgb(180, 130, 30), MakeRgb(250, 210, 70), Head::Demon,
         Hat::None, Weapon::Claws, MakeRgb(255, 250, 200), false, false, MakeRgb(150, 30, 30)},
        pose);
}
void OxHead(const Pen& p, const Pose& pose) {
    DrawFigure(p,
               {MakeRgb(110, 70, 50), MakeRgb(80, 50, 35), MakeRgb(120, 80, 55), Head::Ox,
                Hat::None, Weapon::Axe, kSteel, false, false, 0},
               pose);
}
void BullKing(const Pen& p, const Pose& pose) {
    DrawFigure(p,
               {MakeRgb(60, 40, 45), MakeRgb(40, 30, 30), MakeRgb(70, 45, 45), Head::Ox, Hat::Crown,
                Weapon::Axe, MakeRgb(230, 60, 40), false, false, MakeRgb(170, 20, 20)},
               pose);
}

// The drawing functions use the design square whatever the size, so a creature can be made bigger
// by changing its number here. Bosses have the largest ones: 64, 76 and 84.
constexpr SetLook kLooks[] = {
    {1, 48, DrawScarecrow}, {2, 48, DrawPheasant},  {3, 48, Deer},         {4, 48, DrawSpider},
    {5, 48, Skeleton},      {6, 48, FireMage},      {7, 64, SkeletonKing}, {8, 48, Wolf},
    {9, 48, DrawScorpion},  {10, 48, EvilPriest},   {11, 52, GoldGuard},   {12, 76, GoldDemon},
    {13, 48, DrawCrab},     {14, 48, DrawSeaWitch}, {15, 56, OxHead},      {16, 84, BullKing},
};

// Searches by set number, not by position, and returns nullptr for a set that is not listed.
const SetLook* LookOf(int32_t set) {
    for (const SetLook& l : kLooks) {
        if (l.set == set) return &l;
    }
    return nullptr;
}

}  // namespace

Canvas CreaturePicture(int32_t set, int action, int step, int dir) {
    // A set the sample kinds do not use looks like one of theirs.
    const SetLook* look = LookOf(set);
    // Wraps around the sixteen looks: set 17 is drawn like set 1 and set 20 like set 4. Sets below
    // 1 take the first look.
    if (look == nullptr)
        look = &kLooks[static_cast<size_t>(std::max(set - 1, 0)) % std::size(kLooks)];
    const Pose pose = PoseFor(action, step, dir);
    Canvas c(look->size, look->size);
    // The scale follows from the size: 84 / 48 = 1.75, which puts the ground row 46 at about 81 of
    // 84.
    look->draw(Pen{c, look->size / 48.0}, pose);
    // Mirroring the finished picture spares the drawing functions a second version for the left.
    // The canvas is replaced, which is possible because the pen that referred to it is gone by
    // now.
    if (pose.left) c = Mirrored(c);
    // The value goes from 100 while standing to 30 at a full fall, so the last death picture lies
    // flat. Flinching pictures have a fall of 0 and skip this.
    if (pose.fall > 0) c = Squashed(c, static_cast<int>(100 - 70 * pose.fall));
    return c;
}

Canvas MonsterFrame(int32_t set, int32_t frame) {
    int action = 0, step = 0, dir = 0;
    Decode(frame, action, step, dir);
    return CreaturePicture(set, action, step, dir);
}

void MonsterHotSpot(int32_t set, int32_t& x, int32_t& y) {
    const SetLook* look = LookOf(set);
    const int size = look != nullptr ? look->size : 48;
    x = (48 - size) / 2;
    y = kFeetRow - size * 46 / 48;  // the design's ground row on the cell's feet row
}

}  // namespace kz

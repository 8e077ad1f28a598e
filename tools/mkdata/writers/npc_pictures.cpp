// The sample NPCs' pictures (date\NPC\<set>, 12 frames of 40 by 56): one person for each look
// of npc_looks.h, facing the player, with what his trade shows in his hands. The name is
// written across the chest, so the chest stays dark and plain.
#include <cmath>

#include "mkdata/writers/brush.h"
#include "mkdata/writers/npc_looks.h"
#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

// None and Bald both still paint hair: None a band of radius 7 by 3 across the crown, Bald a
// smaller patch of 6 by 2.
enum class NpcHat { None, Cap, Straw, Helmet, Tall, Hood, Bald };
// Not all of these are in a hand: the pack shows at both sides of the body, the towel hangs at the
// shoulder and the fists use both hands.
enum class Holds {
    Nothing,
    Gourd,
    Sword,
    Staff,
    Coin,
    Hammer,
    Flag,
    Fists,
    Spear,
    Lantern,
    Rod,
    Pack,
    Towel,
    Scale
};

// PersonOf fills this by position, so the order of the fields matters. The two flags at the end
// are the easiest to swap: beard comes first, then apron. The trim colours the apron as well as
// the hem, and the hair colours the beard too, except when it is black.
struct Person {
    CanvasColor robe, trim, skin, hair;
    NpcHat hat;
    Holds holds;
    bool beard;
    bool apron;
};

// As a hair colour, kBlack is also a test value: NpcFrame compares against it to choose the
// beard's colour.
constexpr CanvasColor kSkin = MakeRgb(235, 195, 150), kBlack = MakeRgb(25, 22, 20);
constexpr CanvasColor kWoodNpc = MakeRgb(125, 85, 45), kMetal = MakeRgb(200, 205, 215);
constexpr CanvasColor kGold = MakeRgb(245, 200, 50), kWhite = MakeRgb(240, 240, 235);

// A set outside the known looks falls to the default and is drawn as the dealer, so each number
// yields a whole person.
Person PersonOf(int32_t look) {
    using namespace npc_looks;
    switch (look) {
        case kMerchant:
            return {MakeRgb(40, 70, 140), MakeRgb(200, 170, 90), kSkin, kBlack,
                    NpcHat::Cap,          Holds::Scale,          false, false};
        case kInnkeeper:
            return {MakeRgb(110, 70, 40), kWhite,       kSkin, kBlack,
                    NpcHat::None,         Holds::Towel, false, true};
        case kDruggist:
            return {MakeRgb(40, 110, 60), MakeRgb(230, 220, 150), kSkin, kBlack,
                    NpcHat::Cap,          Holds::Gourd,           false, false};
        case kArmourer:
            return {MakeRgb(100, 65, 35), MakeRgb(60, 40, 25), kSkin, kBlack,
                    NpcHat::None,         Holds::Sword,        false, false};
        case kElder:
            return {MakeRgb(120, 115, 110), MakeRgb(200, 190, 170), kSkin, kWhite,
                    NpcHat::Bald,           Holds::Staff,           true,  false};
        case kBanker:
            return {MakeRgb(150, 30, 35), kGold,       kSkin, kBlack,
                    NpcHat::Cap,          Holds::Coin, false, false};
        case kSmith:
            return {MakeRgb(60, 55, 55),
                    MakeRgb(110, 70, 40),
                    MakeRgb(215, 165, 120),
                    kBlack,
                    NpcHat::None,
                    Holds::Hammer,
                    false,
                    true};
        case kCarrier:
            return {MakeRgb(70, 90, 110), MakeRgb(230, 200, 80), kSkin, kBlack,
                    NpcHat::Straw,        Holds::Flag,           false, false};
        case kMaster:
            return {MakeRgb(35, 35, 45), MakeRgb(200, 30, 30), kSkin, kBlack,
                    NpcHat::Bald,        Holds::Fists,         false, false};
        case kGuard:
            return {MakeRgb(80, 85, 100), kMetal,       kSkin, kBlack,
                    NpcHat::Helmet,       Holds::Spear, false, false};
        case kLord:
            return {MakeRgb(90, 40, 120), MakeRgb(120, 220, 150), kSkin, kBlack,
                    NpcHat::Tall,         Holds::Nothing,         true,  false};
        case kTombKeeper:
            return {MakeRgb(85, 85, 90),
                    MakeRgb(150, 150, 150),
                    MakeRgb(225, 190, 150),
                    kWhite,
                    NpcHat::Hood,
                    Holds::Lantern,
                    true,
                    false};
        case kFisherman:
            return {MakeRgb(40, 80, 120),
                    MakeRgb(200, 180, 120),
                    MakeRgb(210, 160, 110),
                    kBlack,
                    NpcHat::Straw,
                    Holds::Rod,
                    false,
                    false};
        case kDealer:
        default:
            return {MakeRgb(120, 90, 50), MakeRgb(70, 50, 30), kSkin, kBlack,
                    NpcHat::Cap,          Holds::Pack,         false, false};
    }
}

// Over phases 0 to 3 the lift runs 0, 1, 1, 0. Rows count downwards, so subtracting it raises a
// thing by one pixel. What is carried has its own fixed coordinates here and doesn't follow the
// hands painted by NpcFrame; moving a hand there means moving these as well.
void DrawHeld(Canvas& c, Holds holds, int phase, const Person& p) {
    // The right hand (the picture's left) at (7, 38), the left at (33, 38); the phase lifts
    // what is held a little, so the person is seen to breathe and move.
    const int lift = phase == 1 || phase == 2 ? 1 : 0;
    switch (holds) {
        case Holds::Gourd:
            FillEllipse(c, 33, 42 - lift, 3, 4, MakeRgb(230, 140, 40));
            FillEllipse(c, 33, 37 - lift, 2, 2, MakeRgb(230, 140, 40));
            break;
        case Holds::Sword:
            // Sword, spear, pack and towel ignore the lift and stay still in every frame.
            ThickLine(c, 30, 4, 10, 30, 2, kMetal);
            FillRect(c, 27, 5, 6, 2, kWoodNpc);
            break;
        case Holds::Staff:
            // Only the top end and its knob rise, from row 6 to 5; the foot stays at row 55, the
            // last row, so the staff keeps touching the ground.
            ThickLine(c, 35, 6 - lift, 35, 55, 2, kWoodNpc);
            FillEllipse(c, 35, 6 - lift, 3, 3, MakeRgb(150, 110, 60));
            break;
        case Holds::Coin:
            DrawCircle(c, 33, 40 - lift, 4, kGold, true);
            FillRect(c, 32, 39 - lift, 3, 3, Shade(kGold, 70));
            break;
        case Holds::Hammer:
            // The handle's upper end and the head rise together. The head covers rows 31 to 35 at
            // rest and the handle stops at 34, so no gap opens between them.
            ThickLine(c, 33, 46, 33, 34 - lift, 2, kWoodNpc);
            FillRect(c, 29, 31 - lift, 9, 5, MakeRgb(110, 110, 120));
            break;
        case Holds::Flag:
            ThickLine(c, 35, 2, 35, 55, 1, kWoodNpc);
            FillPolygon(c, {{36, 3 + lift}, {39, 6}, {36, 11 - lift}}, MakeRgb(240, 60, 50));
            FillRect(c, 36, 3, 4, 8, MakeRgb(240, 210, 60));
            break;
        case Holds::Fists:
            // The fists move in turn, three pixels at a time: with lift 0 the right is at row 36
            // and the left at 33, with lift 1 the right is at 33 and the left at 36.
            DrawCircle(c, 6, 36 - lift * 3, 3, p.skin, true);
            DrawCircle(c, 34, 36 - (1 - lift) * 3, 3, p.skin, true);
            break;
        case Holds::Spear:
            ThickLine(c, 35, 0, 35, 55, 1, kWoodNpc);
            FillPolygon(c, {{33, 6}, {35, 0}, {37, 6}}, kMetal);
            FillRect(c, 33, 7, 5, 2, MakeRgb(200, 40, 40));
            break;
        case Holds::Lantern:
            ThickLine(c, 33, 36, 33, 40, 1, kBlack);
            FillRect(c, 30, 40, 7, 8, MakeRgb(240, 180, 60));
            // The lantern flickers instead of moving: the blue of its light falls from 150 to 120
            // when lift is 1.
            FillRect(c, 32, 42, 3, 4, MakeRgb(255, 240, 150 - 30 * lift));
            break;
        case Holds::Rod:
            ThickLine(c, 33, 40, 39, 2, 1, kWoodNpc);
            // The line hangs from the rod's tip in column 39, the picture's last, and reaches row
            // 14 or 16 by the lift.
            DrawLine(c, 39, 2, 39, 14 + lift * 2, kWhite);
            break;
        case Holds::Pack:
            FillEllipse(c, 4, 28, 4, 10, MakeRgb(170, 140, 90));
            FillEllipse(c, 36, 28, 4, 10, MakeRgb(170, 140, 90));
            break;
        case Holds::Towel:
            FillRect(c, 27, 17, 5, 9, kWhite);
            break;
        case Holds::Scale:
            ThickLine(c, 33, 34 - lift, 33, 44, 1, kWoodNpc);
            // The beam tilts about its middle, and each pan shifts with its own end: with lift 1
            // the left pan is at row 38 and the right at 40, from 39 for both.
            DrawLine(c, 29, 36 - lift, 37, 36 + lift, kGold);
            DrawCircle(c, 29, 39 - lift, 2, kGold, false);
            DrawCircle(c, 37, 39 + lift, 2, kGold, false);
            break;
        case Holds::Nothing:
            break;
    }
}

void DrawHat(Canvas& c, NpcHat hat, const Person& p) {
    switch (hat) {
        case NpcHat::Cap:
            // Taken from the robe's colour, so a cap matches its wearer without a field of its
            // own.
            FillEllipse(c, 20, 4, 7, 3, Shade(p.robe, 70));
            break;
        case NpcHat::Straw:
            // The peak is at row -1, just above the picture, so this counts on FillPolygon to
            // accept points outside the canvas.
            FillPolygon(c, {{6, 7}, {20, -1}, {34, 7}}, MakeRgb(225, 195, 90));
            DrawLine(c, 6, 7, 34, 7, MakeRgb(170, 140, 60));
            break;
        case NpcHat::Helmet:
            FillEllipse(c, 20, 5, 8, 5, kMetal);
            FillRect(c, 19, 0, 3, 3, MakeRgb(200, 40, 40));
            break;
        case NpcHat::Tall:
            FillRect(c, 14, 0, 13, 6, kBlack);
            FillRect(c, 11, 5, 19, 2, kBlack);
            break;
        case NpcHat::Hood:
            FillEllipse(c, 20, 8, 9, 9, Shade(p.robe, 80));
            FillEllipse(c, 20, 10, 6, 6, p.skin);
            break;
        case NpcHat::Bald:
            FillEllipse(c, 20, 4, 6, 2, p.hair);
            break;
        case NpcHat::None:
            FillEllipse(c, 20, 4, 7, 3, p.hair);
            break;
    }
}

// An NPC is drawn in a design of 40 by 56 pixels with the hem on its last row, and written at
// three quarters of that, about the hero's height.
constexpr int kDesignW = 40, kDesignH = 56, kNpcW = 30, kNpcH = 42;

Canvas NpcDesign(int32_t set, int32_t frame) {
    const Person p = PersonOf(set);
    const int phase = (frame - 1) % 4;
    Canvas c(kDesignW, kDesignH);
    // Robe to the feet, sleeves, the trim at the hem and down the front.
    FillPolygon(c, {{12, 18}, {7, 55}, {33, 55}, {28, 18}}, p.robe);
    FillRect(c, 8, 52, 25, 3, p.trim);
    DrawLine(c, 20, 19, 20, 51, Shade(p.robe, 75));
    if (p.apron) FillRect(c, 14, 36, 13, 17, p.trim);
    ThickLine(c, 12, 20, 7, 37, 4, Shade(p.robe, 85));
    ThickLine(c, 28, 20, 33, 37, 4, Shade(p.robe, 85));
    DrawCircle(c, 7, 38, 2, p.skin, true);
    DrawCircle(c, 33, 38, 2, p.skin, true);
    // The head.
    FillEllipse(c, 20, 10, 7, 8, p.skin);
    FillRect(c, 16, 9, 2, 2, kBlack);
    FillRect(c, 23, 9, 2, 2, kBlack);
    if (p.beard)
        FillPolygon(c, {{15, 14}, {20, 24 + (phase % 2)}, {25, 14}},
                    p.hair == kBlack ? MakeRgb(60, 50, 40) : p.hair);
    else
        DrawLine(c, 18, 14, 22, 14, MakeRgb(170, 90, 80));
    DrawHat(c, p.hat, p);
    DrawHeld(c, p.holds, phase, p);
    return c;
}

}  // namespace

PictureSpot NpcSpot() {
    return {24 - kNpcW / 2, kFeetRow + 1 - kNpcH};
}

Canvas NpcFrame(int32_t set, int32_t frame) {
    return Resized(NpcDesign(set, frame), kNpcW, kNpcH);
}

}  // namespace kz

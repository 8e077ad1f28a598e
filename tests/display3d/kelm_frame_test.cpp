// The Kelm frame over the composer's scene, checked by pixels that no text covers: the layers
// at their view positions, the tints of monsters, corpses and the hero, the translucent NPC
// under the pointer, the set aura's pulse, the floating digits and their fall, the spirit's
// glow, the floor canvas and the Kelm status display.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "display/frame_composer.h"
#include "display3d/kelm_display.h"
#include "kelm_frame_fixture.h"
#include "platform/draw2d/font.h"
#include "platform/sprite/device.h"
#include "world/equipment_set.h"

namespace kz {
namespace {

using namespace scene;

// The channel of `under` covered by `over` with `alpha`, as the blend computes it.
int Blend(int over, int under, int alpha) {
    // Integer division drops the fraction: 100 over 50 at alpha 128 is 19150 / 255 = 75.
    return (over * alpha + under * (255 - alpha)) / 255;
}
// A difference of 2 per channel is allowed because the device may round the blend differently from
// this formula.
void ExpectBlend(Color seen, Color over, Color under, int alpha, const char* what) {
    EXPECT_NEAR(RedOf(seen), Blend(RedOf(over), RedOf(under), alpha), 2) << what;
    EXPECT_NEAR(GreenOf(seen), Blend(GreenOf(over), GreenOf(under), alpha), 2) << what;
    EXPECT_NEAR(BlueOf(seen), Blend(BlueOf(over), BlueOf(under), alpha), 2) << what;
}

struct PixelCase {
    const char* what;
    int32_t x, y;
    Color expected;
};

// View cells are 48 x 32 pixels and the view's first cell is one past ViewLeft and ViewTop. Pixel
// (54, 236) is in view cell (1, 7), which is map cell (2, 8) here; the hero's corner (336, 224) is
// view cell (7, 7).
TEST_F(KelmFrameTest, LayersLandInTheViewWithoutMargins) {
    Draw();
    // Edges are tested in pairs, the last pixel drawn and the first one not drawn. The HP bar's 12
    // pixels run from 75 to 86, so 87 must be floor, and the target bar's 58 run from 240 to 297.
    const PixelCase cases[] = {
        {"floor of map cell (2, 8)", 54, 236, kFloor},
        {"a cell without floor shows the canvas", 2, 2, kBefore},
        {"flat object", 126, 148, kFlatObject},
        {"flat object's black is transparent", 101, 133, kFloor},
        {"ground item at corner + (10, 10)", 156, 140, kItem},
        {"monster at corner + hot spot, over the item", 181, 144, kMonster},
        {"top object over the monster", 196, 148, kTopObject},
        {"standing object over the monster of its own cell", 494, 131, kStandingObject},
        {"NPC at its cell", 476, 92, kNpc},
        {"hero's body at (336, 224) + hot spot", 349, 246, kBody},
        {"head over the body", 354, 218, kHead},
        {"the head drawn whole, not cut to 16 x 16", 370, 206, kHead},
        {"weapon in front while facing down-right", 364, 226, kWeapon},
        {"status panel over a top object", 20, 36, kPanel},
        {"orb: row 20 shows", 39, 40, kOrb},
        {"orb: row 19 hidden", 39, 39, kTopObject},
        {"HP 1 of 8: 12 pixels, the 12th", 86, 31, kHpBar},
        {"HP bar: no 13th pixel", 87, 31, kFloor},
        {"target 1 of 4: 58 pixels, the 58th", 297, 26, kTargetBar},
        {"the whole target bar in blue beyond it", 298, 26, Rgb(0, 0, 40)},
        {"no set icon on the status display", 204, 46, kFloor},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.expected) << c.what << " at (" << c.x << ", " << c.y << ")";
    }
}

// A living monster takes its colour from its own record in Mons and a corpse from its kind in
// MonKinds. The corpse of kind 1 is therefore expected in its plain colour at half alpha,
// untouched by the tint given to monster 1.
TEST_F(KelmFrameTest, MonstersAndCorpsesTakeTheirColours) {
    Mons[1].R = 128;
    Mons[1].B = 0;  // monster 1 in (128, 255, 0)
    MonKinds[1].A = 128;
    Corpses.Set(2, 3, 1);  // its corpse at view cell (1, 2): corner (48, 64) + hot spot (35, 14)
    Mons[3].A = 0;         // monster 3, on the standing object, not seen at all
    Draw();
    EXPECT_EQ(At(185, 156), Rgb(110, 40, 0)) << "each channel multiplied by the instance's";
    ExpectBlend(At(90, 85), kMonster, kFloor, 128, "the corpse half transparent");
    EXPECT_EQ(At(494, 120), kFloor) << "monster 3's place above its cell shows the floor";
}

TEST_F(KelmFrameTest, HeroIsDrawnInHisTintAndDeadInHisOwnColours) {
    Hero.PlayerTint = TintRec{50, 255, 50, 255};  // poisoned
    Draw();
    const Color body = At(349, 246), head = At(354, 218), weapon = At(364, 226);
    // Each channel is multiplied by the tint and divided by 255: red 230 becomes 45, blue 130
    // becomes 25, and green stays 180 because its tint is 255.
    EXPECT_EQ(body, Rgb(230 * 50 / 255, 180, 130 * 50 / 255));
    EXPECT_EQ(head, Rgb(250 * 50 / 255, 230, 200 * 50 / 255));
    EXPECT_EQ(weapon, Rgb(170 * 50 / 255, 170, 180 * 50 / 255));
    // The poison tint is still set here; it is having no HP that makes the drawing ignore it.
    Hero.HP = 0;
    Draw();
    EXPECT_EQ(At(349, 246), kBody);
    EXPECT_EQ(At(354, 218), kHead);
}

// The pointer counts in the NPC's own cell and in the one directly above, (9, 1). The cell below
// and the one to the left leave it opaque.
TEST_F(KelmFrameTest, NpcUnderThePointerOrBelowItIsTranslucent) {
    struct Pointer {
        int32_t x, y;
        bool translucent;
    };
    // The NPC stands in view cell (9, 2).
    for (const Pointer& p :
         {Pointer{9, 2, true}, Pointer{9, 1, true}, Pointer{9, 3, false}, Pointer{8, 2, false}}) {
        MouseTileX = p.x;
        MouseTileY = p.y;
        Draw();
        if (p.translucent) {
            ExpectBlend(At(476, 92), kNpc, kFloor, 200, "alpha 200");
        } else {
            EXPECT_EQ(At(476, 92), kNpc) << p.x << "," << p.y;
        }
    }
}

// The fixture sets the alpha to 0, which makes the first frame start at 255. Each later frame
// takes 10 off, and the frame after 5 starts over.
TEST_F(KelmFrameTest, SetAuraPulsesUnderTheActorsInItsColour) {
    SetIconColour = SetIconColourRec{0, 255, 0};
    std::vector<int32_t> alphas;
    for (int frame = 0; frame < 27; ++frame) {
        Draw();
        alphas.push_back(SetIconAlpha);
        if (frame == 0) {
            EXPECT_EQ(At(310, 208), Rgb(0, 40, 0)) << "the set icon (60, 40, 90) in green";
            // At double size the icon is 74 pixels wide and high, from (308, 206) to (381, 279).
            // This is its last pixel, and (382, 280) is the first one outside.
            EXPECT_EQ(At(381, 279), Rgb(0, 40, 0)) << "twice its 37 pixels";
            EXPECT_EQ(At(382, 280), kFloor);
            EXPECT_EQ(At(349, 246), kBody) << "under the hero";
        }
        if (frame == 1) ExpectBlend(At(310, 208), Rgb(0, 40, 0), kFloor, 245, "alpha 245");
    }
    std::vector<int32_t> pulse;
    for (int32_t a = 255; a > 0; a -= 10) pulse.push_back(a);
    pulse.push_back(255);
    EXPECT_EQ(alphas, pulse) << "255, 245, ..., 5 and again: 26 frames";
    // With no set worn the aura is neither drawn nor stepped, so the alpha keeps the 255 of the
    // 27th frame.
    SetLevel = 0;
    Draw();
    EXPECT_EQ(At(310, 208), kFloor);
    EXPECT_EQ(SetIconAlpha, 255) << "it stands still while no set is worn";
}

TEST(KelmSetColourTest, SlotsTwoAndFourChooseTheAuraColour) {
    struct Case {
        const char* helmet;
        const char* necklace;
        const char* ring;  // slots 6 to 9 share it
        SetIconColourRec colour;
        int32_t level;
    };
    const Case cases[] = {
        {"剧毒头盔", "剧毒项链", "剧毒戒指", {0, 255, 0}, kSetBonusLevel},
        {"圣战头盔", "圣战项链", "木戒指", {255, 100, 100}, 0},  // the colour without the bonus
        {"死神头盔", "死神项链", "死神戒指", {0, 0, 0}, kSetBonusLevel},
        {"布帽", "布项链", "布戒指", {255, 255, 255}, 0},  // 布帽 and 布项 differ: no change
        {"铁盔甲", "铁盔项链", "铁盔戒", {255, 255, 255}, kSetBonusLevel},
    };
    hooks() = Hooks{};
    // CheckSetBonus reaches the colour choice through this hook; without it the colour would stay
    // at the marker value.
    hooks().ChooseSetColour = ChooseSetColour;
    for (const Case& c : cases) {
        // A marker colour that no case expects from the choice, so an untouched colour can be told
        // from one set to white.
        SetIconColour = SetIconColourRec{7, 7, 7};
        Hero.ItemSlots[2].Name = c.helmet;
        Hero.ItemSlots[4].Name = c.necklace;
        for (int32_t slot : {6, 7, 8, 9}) Hero.ItemSlots[slot].Name = c.ring;
        CheckSetBonus();
        // Six bytes are two Chinese characters in UTF-8. When they differ between helmet and
        // necklace the colour must stay untouched, whatever the case's colour column says. The
        // rings play no part in this; they decide only the level.
        const bool matched =
            std::string(c.helmet).substr(0, 6) == std::string(c.necklace).substr(0, 6);
        const SetIconColourRec want = matched ? c.colour : SetIconColourRec{7, 7, 7};
        EXPECT_EQ(SetIconColour.R, want.R) << c.helmet;
        EXPECT_EQ(SetIconColour.G, want.G) << c.helmet;
        EXPECT_EQ(SetIconColour.B, want.B) << c.helmet;
        EXPECT_EQ(SetLevel, c.level) << c.helmet;
    }
    hooks() = Hooks{};
    // This test has no fixture to clean up after it, so it puts the shared state back itself.
    ResetWorldState();
    SetIconColour = SetIconColourRec{};
}

TEST_F(KelmFrameTest, FloatingNumbersAreDigitPicturesThatFadeAtTheTop) {
    // The red channel encodes the picture's number, so a pixel tells which digit was drawn: digit
    // 3 has red 35, and picture 10, the MISS picture, has 105.
    for (int32_t d = 0; d <= 10; ++d) Put(DigitPics, 0, d, Solid(6, 8, Rgb(10 * d + 5, 200, 100)));
    AddFloatText("123", 12, 8, 255, 128, 0);  // the cell's corner is (576, 256)
    Draw();
    // Rise grows by 2 each frame before the text is drawn. A new text starts at 1, since 0 marks a
    // free slot, and so stands at 3 after its first frame.
    EXPECT_EQ(FloatTexts[1].Rise, 3);
    for (int32_t l = 1; l <= 3; ++l) {
        // The first digit begins 10 pixels right of the cell's corner, at 586, and the top lies
        // Rise pixels above it. Green is 200 x 128 / 255 = 100, and blue is 0 because the text has
        // none.
        EXPECT_EQ(At(576 + 10 * l + 2, 256 - 3 + 2), Rgb((10 * l + 5) * 255 / 255, 100, 0))
            << "digit " << l << " in the text's colour, 10 pixels apart";
    }
    // Past 100 the alpha is 255 - 10 x (Rise - 100): a rise of 111 gives 145.
    FloatTexts[1].Rise = 109;  // 111 after this frame: alpha 1255 - 1110
    Draw();
    ExpectBlend(At(588, 256 - 111 + 2), Rgb(15, 100, 0), kFloor, 145, "fading from 101");
    FloatTexts[1].Rise = 119;
    // This frame still draws the text, at a rise of 121 and alpha 45, and frees the slot
    // afterwards.
    Draw();
    EXPECT_EQ(FloatTexts[1].Rise, 0) << "free once it has risen past 120";
    ExpectBlend(At(588, 256 - 121 + 2), Rgb(15, 100, 0), kFloor, 45, "its last, faint frame");

    // The colour passed here is red, but the MISS picture keeps its own colours, and it starts at
    // the corner itself instead of 10 pixels to the right.
    AddFloatText("MISS", 12, 8, 255, 0, 0);
    Draw();
    EXPECT_EQ(At(576 + 2, 256 - 3 + 2), Rgb(105, 200, 100)) << "MISS, white, at the corner";
    // With the setting off the rise does not advance, so the slot stays taken at 3.
    ActNumber = 0;
    Draw();
    EXPECT_EQ(FloatTexts[1].Rise, 3) << "the setting off stops them in mid-air";
}

TEST_F(KelmFrameTest, SpiritsGlowGrowsWithItsCast) {
    Put(MonFrames, 83, 1, Solid(20, 20, kMonster));
    Spirit.Level = 1;
    Spirit.X = 2;
    // Cell (2, 10) has its corner at (2 x 48, 10 x 32). The glow sits 15 pixels to the right of
    // that and 50 above, clear of the spirit's own picture, so both can be tested separately.
    Spirit.Y = 10;  // its corner (96, 320), the glow at (111, 270)
    Spirit.Frame = 1;
    Spirit.State = "魔法";
    Spirit.StateFrame = 3;
    Draw();
    EXPECT_EQ(At(100, 330), kMonster);
    ExpectBlend(At(113, 272), kHead, kFloor, 60, "alpha 3 x 20");
    Spirit.StateFrame = 9;  // 9 x 30 passes 254: full strength
    Draw();
    EXPECT_EQ(At(113, 272), kHead);
    // The frame count stays at 9, so it is the state alone that removes the glow.
    Spirit.State = "停止";
    Draw();
    EXPECT_EQ(At(113, 272), kFloor);
}

// The canvas is kept from frame to frame, and a cell with no floor picture draws nothing on it.
// Removing the tile therefore leaves its pixels standing instead of bringing back the earlier
// colour.
TEST_F(KelmFrameTest, FloorCanvasKeepsWhatACellWithoutFloorHeld) {
    Draw();
    EXPECT_EQ(At(2, 2), kBefore);
    MapLayers.Set(1, 1, 1, 1, "1");
    Draw();
    EXPECT_EQ(At(2, 2), kFloor);
    MapLayers.Set(1, 1, 1, 1, "");
    Draw();
    EXPECT_EQ(At(2, 2), kFloor) << "the canvas keeps the tile of the frame before";
    EXPECT_EQ(FloorCanvas.Pixel(96 + 2, 64 + 2), kFloor) << "the canvas has the margins";
}

TEST_F(KelmFrameTest, CellsOffTheMapAreBlank) {
    ViewLeft = -5;
    ViewTop = -5;
    Draw();
    // View cell (1, 3) with ViewLeft and ViewTop at -5 is map cell (-5 + 1 + 1, -5 + 3 + 1). Off
    // the map the canvas itself is blanked, unlike a cell on the map that merely has no floor.
    EXPECT_EQ(At(50, 120), 0u) << "map cell (-3, -1): blank, not the canvas's old colour";
    EXPECT_EQ(FloorCanvas.Pixel(96 + 50, 64 + 120), 0u);
    EXPECT_EQ(At(300, 200), kFloor) << "map cell (2, 2) has its floor";
    // The sub-map ends after column 17; the scene's floor after column 16.
    MapWidth[1] = 17;
    ViewLeft = 5;
    ViewTop = 0;
    // The first draw blanked this row of the canvas, so it needs a fresh fill; otherwise columns
    // 17 and 18 would both read 0. View cells 11 and 12 are map columns 5 + 11 + 1 and 5 + 12 + 1.
    FloorCanvas = Surface(kFloorCanvasWidth, kFloorCanvasHeight, kBefore);
    Draw();
    EXPECT_EQ(At(11 * 48 + 10, 100), kBefore) << "column 17: on the map, the canvas shows";
    EXPECT_EQ(At(12 * 48 + 10, 100), 0u) << "column 18 lies off the sub-map";
}

TEST_F(KelmFrameTest, SmallMonsterBarsStandHigherAndAreThinner) {
    FullHP = 1;
    Draw();
    // Monster 1's corner (144, 128) + (5, -50); 1 of 4 HP: 38 / 4 = 9.5 -> 10 pixels.
    EXPECT_EQ(At(158, 80), kHpBar) << "the filling's tenth pixel, third row";
    EXPECT_EQ(At(159, 80), kPanel) << "the frame beyond it";
    EXPECT_EQ(At(150, 81), kPanel) << "the filling is 3 rows high";
    // The same pixel holds the target bar in the layer test, where FullHP is left as the scene
    // sets it.
    EXPECT_EQ(At(297, 26), kFloor) << "no target bar while FullHP is 1";
}

TEST_F(KelmFrameTest, ComposerRunsTheEffectRunnersAndPresentsWithoutEvents) {
    std::vector<std::string> calls;
    hooks().DrawCentreEffect = [&] { calls.push_back("centre"); };
    hooks().RunSpellEffects2 = [&] { calls.push_back("under"); };
    hooks().DrawMagicEffects = [&] { calls.push_back("magic"); };
    hooks().RunSpellEffects = [&] { calls.push_back("over"); };
    // Recorded only to prove its absence: a single event pump during the frame would add an entry
    // and break the comparison.
    hooks().DoEvents = [&] { calls.push_back("events"); };
    // The counter runs on across tests, so only its difference is compared.
    const int64_t presented = PresentedScenes();
    Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"centre", "under", "magic", "over"}));
    EXPECT_EQ(PresentedScenes(), presented + 1);
}

// Whether any pixel of `r` differs from `ground`.
bool Inked(const Surface& view, const Rect& r, Color ground) {
    for (int32_t y = r.y; y < r.bottom(); ++y) {
        for (int32_t x = r.x; x < r.right(); ++x) {
            if (view.Pixel(x, y) != ground) return true;
        }
    }
    return false;
}

TEST_F(KelmFrameTest, TextsStartAtTheirRoundedOriginAndKeepToBoundsAfterIt) {
    const Color ground = Rgb(0, 0, 0);
    auto drawn = [&](float left, float top, int32_t right, int32_t bottom) {
        // Clearing before each text keeps one drawing from showing in the next, which the
        // comparisons rely on.
        ClearTarget(Tint{0, 0, 0, 255});
        DrawTextAt("WWWWWW", PackColour(255, 255, 255, 255), left, top, right, bottom);
        Surface view;
        EXPECT_TRUE(ReadBackTarget(view));
        return view;
    };
    auto same = [](const Surface& a, const Surface& b) {
        // Only the first surface's size is used, so both must be equally large; they are, as both
        // are read from the same target.
        return std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
    };
    // Halves go to the even pixel: 100.5 is 100 and 101.5 is 102.
    EXPECT_TRUE(same(drawn(100.5f, 26, 0, 0), drawn(100, 26, 0, 0)));
    // Guards the equalities around it, which would also hold if nothing were drawn at all.
    EXPECT_FALSE(same(drawn(100.5f, 26, 0, 0), drawn(101, 26, 0, 0)));
    EXPECT_TRUE(same(drawn(101.5f, 26.5f, 0, 0), drawn(102, 26, 0, 0)));
    // Bounds before the origin (the status texts' 200, 20 at a top of 26): drawn whole.
    const Surface whole = drawn(100, 26, 20, 20);
    EXPECT_TRUE(Inked(whole, Rect{130, 26, 20, 12}, ground));
    EXPECT_TRUE(same(whole, drawn(100, 26, 0, 0)));
    // Bounds after the origin (the frame rate's 20, 20 at (8, 8)): cut there.
    const Surface cut = drawn(8, 8, 20, 20);
    EXPECT_TRUE(Inked(cut, Rect{8, 8, 12, 12}, ground));
    // This area and the next together cover everything outside the top left 20 x 20 pixels, so no
    // ink may pass either bound.
    EXPECT_FALSE(Inked(cut, Rect{20, 0, 700, 448}, ground));
    EXPECT_FALSE(Inked(cut, Rect{0, 20, 720, 428}, ground));
}

// The frame rate's box holds two digits of the original face; ours are wider, so they are
// drawn smaller, whole. A text that fits its rectangle keeps its size.
TEST_F(KelmFrameTest, ATextWiderThanItsBoundsIsDrawnSmallerAndWhole) {
    if (TextWidth("33") == 0) GTEST_SKIP() << "no font";
    auto drawn = [&](std::string_view text, int32_t right, int32_t bottom) {
        ClearTarget(Tint{0, 0, 0, 255});
        DrawTextAt(text, PackColour(255, 0, 0, 255), 8, 8, right, bottom);
        Surface view;
        EXPECT_TRUE(ReadBackTarget(view));
        return view;
    };
    auto same = [](const Surface& a, const Surface& b) {
        return std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
    };
    for (const char* fps : {"33", "40", "8"}) {
        const double points = KelmTextPointsFor(fps, 12);
        EXPECT_LE(TextWidth(fps, TextStyle{points}), 12) << fps;
        // In its box the text is what it is at that size with no box at all: nothing cut.
        ClearTarget(Tint{0, 0, 0, 255});
        DrawSpriteText(fps, 8, 8, PackColour(255, 0, 0, 255), TextStyle{points}, std::nullopt);
        Surface free;
        ASSERT_TRUE(ReadBackTarget(free));
        EXPECT_TRUE(same(drawn(fps, 20, 20), free)) << fps;
    }
    EXPECT_LT(KelmTextPointsFor("33", 12), kKelmTextPoints) << "our digits are wider";
    EXPECT_EQ(KelmTextPointsFor("镇安村 (12,12)", 286), kKelmTextPoints);
    EXPECT_TRUE(same(drawn("33", 200, 20), drawn("33", 0, 0)));
}

}  // namespace
}  // namespace kz

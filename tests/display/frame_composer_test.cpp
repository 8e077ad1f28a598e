// The frame composer drawn over a small generated scene, checked pixel by pixel: where each
// layer lands, which layer covers which, the bars' rounding and the cells off the map.
#include "display/frame_composer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composer_scene.h"
#include "display/display.h"
#include "display/loaders.h"
#include "display/status_display.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

using namespace scene;

class FrameComposerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hooks() = Hooks{};
        LoadScenePictures();
        BuildGoldenScene();
        BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, kBefore);
    }
    void TearDown() override {
        hooks() = Hooks{};
        EmptyAllCaches();
        ReleaseStatusPictures();
        BackBuffer = Surface();
        ResetWorldState();
    }
    static Color At(int32_t x, int32_t y) { return BackBuffer.Pixel(x, y); }
};

struct PixelCase {
    const char* what;
    int32_t x, y;
    Color expected;
};

TEST_F(FrameComposerTest, LayersLandInPlaceAndInOrder) {
    DrawFrame();
    const PixelCase cases[] = {
        {"floor of map cell (2, 8)", 150, 300, kFloor},
        {"cell without floor keeps the buffer", 98, 66, kBefore},
        {"flat object", 222, 212, kFlatObject},
        {"flat object's black is transparent", 197, 197, kFloor},
        {"ground item at corner + (10, 10)", 252, 204, kItem},
        {"monster at corner + hot spot, over the item", 277, 208, kMonster},
        {"monster inside its cell", 282, 220, kMonster},
        {"top object over the monster", 292, 212, kTopObject},
        {"standing object over the monster of its own cell", 590, 195, kStandingObject},
        {"that monster above the object's cell", 590, 185, kMonster},
        {"monster of the next row over the standing object", 590, 220, kMonster},
        {"NPC at its cell", 572, 156, kNpc},
        {"hero's body at (432, 288) + hot spot", 445, 310, kBody},
        {"head over the body", 450, 282, kHead},
        {"head cut to 16 x 16", 466, 270, kFloor},
        {"weapon in front while facing down-right", 460, 290, kWeapon},
        {"status panel over a top object", 116, 100, kPanel},
        {"top object through the panel's black", 130, 100, kTopObject},
        {"orb: 59 - 5 / 10 * 39 - 20 = 19.5 -> 20, row 20 shows", 135, 104, kOrb},
        {"orb: row 19 hidden", 135, 103, kTopObject},
        {"HP 1 of 8: 12.5 -> 12 pixels, the 12th", 182, 95, kHpBar},
        {"HP bar: no 13th pixel", 183, 95, kFloor},
        {"MP 3 of 40: 7.5 -> 8 pixels, the 8th", 178, 111, kMpBar},
        {"MP bar: no 9th pixel", 179, 111, kFloor},
        {"target 1 of 4: 57.5 -> 58 pixels, the 58th", 393, 90, kTargetBar},
        {"target frame beyond the bar", 394, 90, kTargetFrame},
        {"set icon", 300, 110, kSetIcon},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.expected) << c.what << " at (" << c.x << ", " << c.y << ")";
    }
    EXPECT_EQ(PointedMon.Life, 0) << "each drawn frame ages the target bar";
}

TEST_F(FrameComposerTest, RunnersRunBetweenThePassesAndEventsBeforePresenting) {
    std::vector<std::string> calls;
    auto paint = [&](const char* name, int32_t x, int32_t y, Color c) {
        return [&calls, name, x, y, c] {
            calls.push_back(name);
            FillRect(BackBuffer, Rect{x, y, 2, 2}, c);
        };
    };
    const Color centre = Rgb(1, 200, 1), under = Rgb(2, 200, 2), magic = Rgb(3, 200, 3),
                over = Rgb(4, 200, 4);
    hooks().DrawCentreEffect = paint("centre", 252, 204, centre);  // on the item
    hooks().RunSpellEffects2 = paint("under", 282, 220, under);    // under monster 1
    hooks().DrawMagicEffects = paint("magic", 445, 310, magic);    // on the hero
    hooks().RunSpellEffects = paint("over", 292, 212, over);       // under a top object
    hooks().DoEvents = [&] { calls.push_back("events"); };
    DrawFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"centre", "under", "magic", "over", "events"}));
    EXPECT_EQ(At(252, 204), centre);
    EXPECT_EQ(At(282, 220), kMonster);
    EXPECT_EQ(At(445, 310), magic);
    EXPECT_EQ(At(292, 212), kTopObject);
}

TEST_F(FrameComposerTest, ScrollingShiftsTheCellsButNotTheHero) {
    ScrollX = -6;
    ScrollY = 4;
    DrawFrame();
    EXPECT_EQ(At(277 - 6, 208 + 4), kMonster);
    EXPECT_EQ(At(251, 204), kFloor) << "the item moved with its cell";
    EXPECT_EQ(At(251, 208), kItem);
    EXPECT_EQ(At(445, 310), kBody);
}

TEST_F(FrameComposerTest, DeadHeroLiesUnderTheActors) {
    // A monster right of the hero, its picture reaching over the hero's body.
    MonOffs.Set(2, 1, HotSpot{-25, 0});
    Mons[2].X = 9, Mons[2].Y = 8;
    MapCells.Set(11, 6, "");
    MapCells.Set(9, 8, "M0002");
    // A script can leave HP below 0 ("#CHANGE HP = -2.5" gives -3): dead all the same.
    for (int32_t hp : {0, -3}) {
        Hero.HP = hp;
        BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, kBefore);
        DrawFrame();
        EXPECT_EQ(At(470, 295), kMonster) << "the monster beside him covers the dead hero";
        EXPECT_EQ(At(445, 315), kBody) << "HP " << hp;
        EXPECT_EQ(At(460, 282), kWeapon) << "the dead hero's weapon lies on top of him";
    }
}

TEST_F(FrameComposerTest, MonsterRightOfTheLivingHeroIsDrawnUnderHim) {
    MonOffs.Set(2, 1, HotSpot{-25, 0});
    MapCells.Set(11, 6, "");
    MapCells.Set(9, 8, "M0002");
    DrawFrame();
    EXPECT_EQ(At(470, 295), kBody);
}

TEST_F(FrameComposerTest, TransformedHeroAndHeroWithoutMagicHaveNoHead) {
    Hero.McMax = 0;
    DrawFrame();
    EXPECT_EQ(At(450, 282), kBody) << "no head while McMax is 0";
    EXPECT_EQ(At(460, 290), kWeapon);
    Hero.McMax = 1;
    BodyLook = 101;
    Put(BodyFrames, 0, 1, Solid(30, 40, kBody));
    DrawFrame();
    EXPECT_EQ(At(450, 282), kBody) << "a shape is the body alone";
    EXPECT_EQ(At(460, 290), kBody);
}

TEST_F(FrameComposerTest, BarsWithNoDivisorDrawNothing) {
    Hero.HpMax = 0;
    Hero.MpMax = -3;
    Hero.Level = 0;
    MonKinds[1].Hp = 0;
    PointedMon.Life = 5;
    FullHP = 1;  // the small bars over every monster
    DrawFrame();
    EXPECT_EQ(At(171, 95), kFloor);
    EXPECT_EQ(At(171, 111), kFloor);
    EXPECT_EQ(At(135, 120), kTopObject) << "no orb at level 0";
    EXPECT_EQ(At(336, 90), kFloor) << "no target bar while FullHP is 1";
    EXPECT_EQ(PointedMon.Life, 5);
}

TEST_F(FrameComposerTest, BarsAreClampedToTheirPictures) {
    Hero.HP = 80;  // ten times the maximum: 1000 pixels asked of a 100-pixel bar
    Hero.Ex = 30;  // three times the threshold: a negative top row
    HpBar = Solid(60, 10, kHpBar);
    DrawFrame();
    EXPECT_EQ(At(171 + 59, 95), kHpBar);
    EXPECT_EQ(At(171 + 60, 95), kFloor);
    EXPECT_EQ(At(135, 84), kOrb) << "the whole orb, from its top row";
}

TEST_F(FrameComposerTest, CellsOffTheMapAreBlankedEveryFrame) {
    // The view reaches 5 columns and rows past the top-left corner of the map (view cell
    // (j, i) is map cell (j - 4, i - 4)); the widened actor pass even further. The buffer
    // holds an earlier frame's pixels (kBefore).
    ViewLeft = -5;
    ViewTop = -5;
    EXPECT_NO_THROW(DrawFrame());
    EXPECT_EQ(At(98 + 48, 66 + 32), 0u) << "map cell (-3, -3) is blank";
    EXPECT_EQ(At(96 + 4 * 48 + 47, 64 + 4 * 32 + 31), 0u) << "so is (0, 0), to its last pixel";
    EXPECT_EQ(At(96 + 4 * 48 + 10, 64 + 8 * 32 + 10), 0u) << "and (0, 4) beside the map";
    EXPECT_EQ(At(96 + 6 * 48 + 10, 64 + 6 * 32 + 10), kFloor) << "map cell (2, 2) is drawn";
    EXPECT_EQ(At(96 + 5 * 48 + 10, 64 + 5 * 32 + 10), kBefore)
        << "map cell (1, 1) lies on the map: without a floor it keeps what was there";
    // Past the right and bottom edges of a sub-map smaller than the grid (the scene's floor
    // covers 16 by 15 cells), while the view slides left: view cell (j, i) is map cell
    // (j + 6, i + 6), and the cell sliding in from the right is blank too.
    MapWidth[1] = 16;
    MapHeight[1] = 15;
    ViewLeft = ViewTop = 5;
    ScrollX = -6;
    ViewColTo = 15;
    EXPECT_NO_THROW(DrawFrame());
    EXPECT_EQ(At(96 + 10 * 48 - 6 + 10, 64 + 3 * 32 + 10), kFloor) << "map cell (16, 9)";
    EXPECT_EQ(At(96 + 11 * 48 - 6 + 10, 64 + 3 * 32 + 10), 0u) << "map cell (17, 9)";
    EXPECT_EQ(At(96 + 15 * 48 - 6 + 1, 64 + 3 * 32 + 10), 0u) << "the cell sliding in";
    EXPECT_EQ(At(96 + 3 * 48 - 6 + 10, 64 + 9 * 32 + 10), kFloor) << "map cell (9, 15)";
    EXPECT_EQ(At(96 + 3 * 48 - 6 + 10, 64 + 10 * 32 + 10), 0u) << "map cell (9, 16)";
    ViewLeft = 190;
    ViewTop = 190;
    EXPECT_NO_THROW(DrawFrame());
}

TEST_F(FrameComposerTest, GroundEntryWithoutPictureIsUnlinked) {
    GroundItemList[1].Pic1 = 0;
    DrawFrame();
    EXPECT_EQ(GroundItems.Get(4, 5), 0);
    EXPECT_EQ(At(252, 204), kFloor);
}

TEST_F(FrameComposerTest, FloatingTextsRiseOnlyWhileTheSettingIsOn) {
    AddFloatText("12", 5, 5, 255, 0, 0);
    FloatTexts[2].Rise = 99;
    FloatTexts[2].Text = "x";
    DrawFrame();
    EXPECT_EQ(FloatTexts[1].Rise, 3);
    EXPECT_EQ(FloatTexts[2].Rise, 0) << "past 100 pixels the slot is free";
    ActNumber = 0;
    DrawFrame();
    EXPECT_EQ(FloatTexts[1].Rise, 3);
}

TEST(PadNameTest, BlanksInFrontUpToFourCharacters) {
    EXPECT_EQ(PadName("鹿"), "   鹿");
    EXPECT_EQ(PadName("稻草人"), " 稻草人");
    EXPECT_EQ(PadName("黑野猪王"), "黑野猪王");
    EXPECT_EQ(PadName("白骨精灵王"), "白骨精灵王");
    EXPECT_EQ(PadName(""), "    ");
}

}  // namespace
}  // namespace kz

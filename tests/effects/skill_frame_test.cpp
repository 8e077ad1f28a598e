// The running skills drawn by the frame composer into the composition buffer, one family at
// a time: where their pictures land (anchor plus hot spot, with the view's margin), and
// which layers they lie under or over.
#include <gtest/gtest.h>

#include "display/composer_scene.h"
#include "display/display.h"
#include "display/frame_composer.h"
#include "effects/skill_runner.h"
#include "platform/core/random.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

using namespace scene;

constexpr Color kSkill = Rgb(90, 250, 250);
constexpr HotSpot kSpot{-20, -30};

class SkillFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        hooks() = Hooks{};
        LoadScenePictures();
        BuildGoldenScene();
        ResetEffectSlots();
        InstallSkillRunners();
        BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, kBefore);
        Hero.Mp = Hero.MpMax = 500;
        Hero.Mc = Hero.McMax = 1;
    }
    void TearDown() override {
        hooks() = Hooks{};
        SetSkillCanvas({});
        EmptyAllCaches();
        ReleaseStatusPictures();
        BackBuffer = Surface();
        ResetWorldState();
    }
    // Every picture of a skill's set: 40 by 40 in the skill colour, with a hot spot.
    static void SkillPictures(int32_t set, int32_t frames, bool hot_spot = true) {
        for (int32_t f = 1; f <= frames; ++f) {
            Put(SpellFrames, set, f, Solid(40, 40, kSkill));
            SpellOffs.Set(set, f, hot_spot ? kSpot : HotSpot{});
        }
        SpellFrames.RaiseSetFlag(set);
    }
    static Color At(int32_t x, int32_t y) { return BackBuffer.Pixel(x, y); }
};

TEST_F(SkillFrameTest, SwingPicturesAtTheHeroAnchorOverTheActors) {
    SkillPictures(3, 48);
    Hero.ActState = "攻击";
    Hero.ActStep = 2;
    AddSpell(3, 0, 0, 0, 0);
    DrawFrame();
    // The hero anchor (480, 320) plus (−20, −30): over the hero's body at (441, 280).
    EXPECT_EQ(At(460, 290), kSkill);
    EXPECT_EQ(At(499, 329), kSkill);
    EXPECT_EQ(At(450, 290), kBody);
    EXPECT_EQ(At(500, 300), kFloor);
}

TEST_F(SkillFrameTest, TheFireRingLiesUnderTheHero) {
    SkillPictures(15, 12);
    Hero.M[15] = "F11";
    AddSpell(15, 0, 0, 0, 20);
    DrawFrame();
    // The hero-cell anchor (432, 288) plus the hot spot; the body is drawn over it.
    EXPECT_EQ(At(412, 258), kSkill);
    EXPECT_EQ(At(445, 285), kBody);
    EXPECT_EQ(At(411, 258), kFloor);
}

TEST_F(SkillFrameTest, CellSkillsFollowTheScroll) {
    SkillPictures(13, 12);
    ScrollX = 6;
    ScrollY = -4;
    AddSpell(13, 3, 12, 0, 0);
    DrawFrame();
    // Map cell (3, 12): view cell (2, 11), corner (96 + 96 + 6, 64 + 352 − 4).
    EXPECT_EQ(At(198 - 20, 412 - 30), kSkill);
    EXPECT_EQ(At(198 + 19, 412 + 9), kSkill);
    EXPECT_EQ(At(198 + 20, 412 + 9), kFloor);
}

TEST_F(SkillFrameTest, ABoltAboveTheHerosRowLosesItsTopRows) {
    SkillPictures(11, 8);
    // Target one row above the hero's: from its ninth frame 32 rows are left out.
    AddSpell(11, 12, 7, 0, 0);
    for (int i = 0; i < 9; ++i) DrawFrame();
    const int32_t x = 11 * 48 + 96 - 20, y = 6 * 32 + 64 - 30;
    EXPECT_NE(At(x + 5, y + 31), kSkill);
    EXPECT_EQ(At(x + 5, y + 32), kSkill);
    EXPECT_EQ(At(x + 5, y + 39), kSkill);
    // Far above the view: none of the picture remains, and nothing is drawn.
    BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, kBefore);
    SpellSlots[1] = SpellSlotRec{};
    AddSpell(11, 12, -3, 0, 0);
    for (int i = 0; i < 9; ++i) DrawFrame();
    for (int32_t px = 0; px < kBackBufferWidth; px += 7) {
        for (int32_t py = 0; py < kBackBufferHeight; py += 7) ASSERT_NE(At(px, py), kSkill);
    }
}

TEST_F(SkillFrameTest, FlakesWithoutHotSpotAndTheRockOnItsWay) {
    SkillPictures(10, 3, false);
    SkillPictures(12, 8);
    Hero.M[10] = "F10";
    Hero.Direction = 2;
    for (SnowFlakeRec& f : SnowFlakes) f = SnowFlakeRec{600, 300, 2};
    SnowFlakes[0] = SnowFlakeRec{200, 100, 1};
    FixedRandom rnd({0.5});  // falls 10, drifts left by 7
    AddSpell(10, 0, 0, 0, 0);
    AddSpell(12, 8, 8, 2, 4);
    DrawFrame();
    EXPECT_EQ(At(193 + 96, 110 + 64), kSkill);
    EXPECT_NE(At(192 + 96, 110 + 64), kSkill);
    // The rock on the hero's cell, moved 6 pixels right in its first frame.
    EXPECT_EQ(At(432 - 20 + 6, 288 - 30), kSkill);
    EXPECT_NE(At(432 - 20 + 5, 288 - 30), kSkill);
}

}  // namespace
}  // namespace kz

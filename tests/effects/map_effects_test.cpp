/*
 * Starts map effects, floating texts and spells in their global slot tables, then steps effects
 * one drawn frame at a time and checks pictures, positions, sounds and the hero's stats. The
 * tables, the hero and the hooks are shared globals, so the fixture resets them before each test.
 * Tests that advance an effect read slot 1, which holds the first effect added after a reset.
 */
#include "effects/map_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "effects/transform.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

class MapEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldState();
        ResetEffectSlots();
        hooks() = Hooks{};
        hooks().PlayWavMci = [this](const std::string& s) { sounds.push_back(s); };
        GameMusic = 1;
    }
    // Drops the recording hook, whose lambda holds this fixture's pointer and must not outlive it.
    void TearDown() override { hooks() = Hooks{}; }

    // Runs slot 1 until it is freed; the pictures it showed, one per drawn frame.
    std::vector<int32_t> RunSlot(int32_t limit = 2000) {
        std::vector<int32_t> pictures;
        while (EffectSlots[1].Kind != 0 && limit-- > 0) {
            EffectPicture p = AdvanceEffect(1);
            // A frame that shows nothing still counts, as 0, so the vector's size is the lifetime
            // in frames, including the one that frees the slot. An effect that never ends stops at
            // the limit instead of hanging the test.
            pictures.push_back(p.shown ? p.picture : 0);
        }
        return pictures;
    }

    std::vector<std::string> sounds;
};

TEST_F(MapEffectsTest, StartersKeepTheirLimits) {
    for (int32_t i = 0; i < 20; ++i) EXPECT_TRUE(AddEffect(1 + i % 10, i, i, 0));
    EXPECT_FALSE(AddEffect(4, 0, 0, 0));
    EXPECT_EQ(EffectSlots[20].X, 19);
    // Empties the table first, so the refusals below come from the kind being outside 1 to 10 and
    // not from a lack of slots.
    ResetEffectSlots();
    for (int32_t kind : {0, 11, -1, 1000}) EXPECT_FALSE(AddEffect(kind, 0, 0, 0));
    EXPECT_EQ(EffectSlots[1].Kind, 0);

    for (int32_t i = 0; i < 25; ++i) EXPECT_TRUE(AddFloatText("t", i, 0, 1, 2, 3));
    EXPECT_FALSE(AddFloatText("dropped", 0, 0, 1, 2, 3));
    EXPECT_EQ(FloatTexts[25].Rise, 1);

    AddSpell(7, 0, 0, 0, 0);
    AddSpell(7, 0, 0, 0, 0);  // a second shield is refused
    AddSpell(12, 5, 6, 2, 4);
    EXPECT_EQ(SpellSlots[2].Kind, 12);
    EXPECT_EQ(SpellSlots[2].Dir, 2);
    EXPECT_EQ(SpellSlots[3].Kind, 0);
    // The shield holds slot 1 and spell 12 slot 2, so three of these starts fill slots 3 to 5 and
    // the last two are dropped.
    for (int32_t i = 0; i < 5; ++i) AddSpell(2, 0, 0, 0, 0);
    EXPECT_EQ(SpellSlots[5].Kind, 2);
}

TEST_F(MapEffectsTest, LifetimesAndPictures) {
    struct Case {
        int32_t kind;
        size_t frames;
        int32_t first, last;  // pictures of the first and the last frame
    };
    const Case cases[] = {{1, 47, 1, 8}, {2, 23, 1, 6}, {3, 101, 1, 1}, {4, 23, 1, 8},
                          {5, 20, 1, 7}, {9, 29, 1, 4}, {10, 20, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetEffectSlots();
        AddEffect(c.kind, 3, 4, 0);
        std::vector<int32_t> pictures = RunSlot();
        // Must stop the test on a mismatch, as front() and back() are undefined on an empty
        // vector.
        ASSERT_EQ(pictures.size(), c.frames);
        EXPECT_EQ(pictures.front(), c.first);
        EXPECT_EQ(pictures.back(), c.last);
    }
    // The sounds add up over all the cases, so exactly one start among them plays this one.
    EXPECT_EQ(sounds, std::vector<std::string>{"升级"});
}

TEST_F(MapEffectsTest, MarksFollowTheirCellAndCycleTheirPhase) {
    ViewLeft = 10;
    ViewTop = 20;
    ScrollX = 6;
    AddEffect(kEffectMark, 12, 23, 0);
    std::vector<int32_t> phases;
    for (int32_t t = 1; t <= 20; ++t) {
        EffectPicture p = AdvanceEffect(1);
        // Cell 12 in a view starting at 10 is view column 2: 96 pixels, plus the scroll of 6 and
        // an offset of 36, gives 138.
        EXPECT_EQ(p.x, 2 * 48 + 6 + 36);
        EXPECT_EQ(p.y, 3 * 32 - 16);
        // Samples frames 5, 10, 15 and 20; the picture advances by each sample and wraps from 4 to
        // 1.
        if (t % 5 == 0) phases.push_back(p.picture);
    }
    EXPECT_EQ(phases, (std::vector<int32_t>{2, 3, 4, 1}));
}

TEST_F(MapEffectsTest, TransformationStartsAndEndsAfter701Frames) {
    BodyLook = 1;
    Hero.Dc = 3;
    Hero.DcMax = 4;
    Hero.Mc = 2;
    Hero.McMax = 9;
    Hero.DcSpeed = 1;
    ASSERT_TRUE(AddEffect(kEffectTransform, 0, 0, 4));
    int32_t frames = 0;
    bool ended = false;
    while (EffectSlots[1].Kind != 0 && frames < 2000) {
        AdvanceEffect(1);
        ++frames;
        if (frames == 12) {
            EXPECT_TRUE(IsTransformed());
            EXPECT_EQ(BodyLook, 104);
            EXPECT_EQ(Hero.DcMax, ShapeOf(4).DcMax);
            EXPECT_EQ(Hero.McMax, 0);
            EXPECT_EQ(Hero.DcSpeed, 5);
            EXPECT_EQ(Hero.Acc, 10);
            // A script that gives the shape magic does not make it look untransformed.
            Hero.McMax = 5;
        }
        // The shape is applied by frame 12, so earlier untransformed frames must not count as the
        // end. The loop then runs on until the slot is free.
        if (!ended && frames > 12 && !IsTransformed()) {
            ended = true;
            EXPECT_EQ(frames, 701 + 12);
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(Hero.DcMax, 4);
    // The old value is put back outright: undoing the change from 9 to 0 by a difference would
    // turn the script's 5 into 14.
    EXPECT_EQ(Hero.McMax, 9);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "变身"), 2);
}

TEST_F(MapEffectsTest, TransformationWithoutAShapeOnlyPlays) {
    Hero.DcMax = 4;
    AddEffect(kEffectTransform, 0, 0, 0);
    std::vector<int32_t> pictures = RunSlot();
    EXPECT_EQ(pictures.size(), 23u);
    EXPECT_EQ(Hero.DcMax, 4);
    EXPECT_FALSE(IsTransformed());
}

}  // namespace
}  // namespace kz

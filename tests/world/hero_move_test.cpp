#include "world/hero_move.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "world/hero_step.h"

namespace kz {
namespace {

using testing::CombatWorld;

class HeroMoveTest : public CombatWorld {};

// ScrollX after each frame of a step to the right, from its first frame on.
TEST_F(HeroMoveTest, WalkAndRunScrollSequences) {
    struct Case {
        const char* name;
        const char* state;
        std::vector<int32_t> scroll;     // ScrollX after frames 0, 1, 2, ...
        std::vector<int32_t> view_left;  // ViewLeft less the start after the same frames
    };
    // The view jumps a whole column at once and ScrollX then shrinks to make up for it. A run
    // loses 3, 6, 6, 6 in turn; on frame 8 the second column is added, and the numbers fit a
    // column of 48: 6 + 48 - 3 = 51. Seen together, the hero's travel stays even, 48 - 6 = 42
    // before the jump and 96 - 51 = 45 after it.
    const Case cases[] = {
        {"walk", "走", {42, 42, 39, 39, 36, 36, 30}, {1, 1, 1, 1, 1, 1, 1}},
        {"run", "跑", {45, 39, 33, 27, 24, 18, 12, 6, 51, 45}, {1, 1, 1, 1, 1, 1, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t left = ViewLeft;
        Hero.Direction = 2;
        Hero.ActState = c.state;
        Hero.ActFrame = 0;
        for (size_t f = 0; f < c.scroll.size(); ++f) {
            PlayerTick();
            EXPECT_EQ(ScrollX, c.scroll[f]) << "frame " << f;
            EXPECT_EQ(ViewLeft - left, c.view_left[f]) << "frame " << f;
            EXPECT_EQ(ScrollY, 0);
        }
    }
}

TEST_F(HeroMoveTest, StepsEndScrolledBackAndIdle) {
    struct Case {
        const char* state;
        int32_t last_frame;  // the frame that ends the step
        int32_t cells;
    };
    // Frames count from 0, so a walk takes 24 ticks for one cell and a run 18 ticks for two.
    for (const Case& c : {Case{"走", 23, 1}, Case{"跑", 17, 2}}) {
        SCOPED_TRACE(c.state);
        SetUp();
        const int32_t left = ViewLeft, top = ViewTop;
        // Down right, so that both axes scroll and have to come back to 0.
        Hero.Direction = 3;
        Hero.ActState = c.state;
        for (int32_t f = 0; f <= c.last_frame; ++f) {
            // Looked at before each tick, so a step that ends too early fails here; one that ends
            // too late fails the idle check after the loop.
            ASSERT_EQ(Hero.ActState, FixedText<3>(c.state)) << "frame " << f;
            PlayerTick();
        }
        EXPECT_EQ(Hero.ActState, kActIdle);
        EXPECT_EQ(ScrollX, 0);
        EXPECT_EQ(ScrollY, 0);
        EXPECT_EQ(ViewLeft - left, c.cells);
        EXPECT_EQ(ViewTop - top, c.cells);
        EXPECT_EQ(Hero.ActFrame, 0);     // -1 at the end, counted up once
        EXPECT_EQ(SoundCount("走"), 2);  // two footsteps on a plain floor
        EXPECT_EQ(ViewColFrom, -1);
        EXPECT_EQ(ViewRowFrom, -1);
    }
}

TEST_F(HeroMoveTest, CursorCellsGiveDirectionAndPace) {
    struct Case {
        int32_t x, y;
        int32_t dir;
        const char* state;
    };
    // Measured from tile (7, 7), a neighbouring tile gives a walk and one farther off a run. Flat
    // angles snap to the straight directions: (3, -1) is right and (1, 4) is down. The border is
    // not symmetric: (2, -1) gives the diagonal 1, but its opposite (-2, 1) gives the straight 6.
    const Case cases[] = {
        {10, 7, 2, "跑"}, {10, 6, 2, "跑"}, {9, 6, 1, "跑"},   {5, 8, 6, "跑"},
        {6, 8, 5, "走"},  {7, 3, 0, "跑"},  {8, 11, 4, "跑"},  {8, 8, 3, "走"},
        {7, 6, 0, "走"},  {3, 3, 7, "跑"},  {12, 12, 3, "跑"}, {6, 2, 0, "跑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        // Back to idle, so a case cannot pass on the state the one before it left behind.
        Hero.ActState = "停";
        MouseTileX = c.x;
        MouseTileY = c.y;
        MoveTowardCursor();
        EXPECT_EQ(Hero.Direction, c.dir);
        EXPECT_EQ(Hero.ActState, FixedText<3>(c.state));
    }
}

TEST_F(HeroMoveTest, KeysAlwaysRun) {
    struct Case {
        std::vector<int> held;
        int32_t dir;
    };
    // A wins over D when both are held, with W as well as alone: W, A and D together give 7, up
    // left, and A with D gives 6.
    const Case cases[] = {
        {{'W', 'A', 'D'}, 7}, {{'A', 'D'}, 6}, {{'W', 'D'}, 1}, {{'S'}, 4}, {{'S', 'D'}, 3},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(keys), std::end(keys), false);
        for (int k : c.held) keys[k] = true;
        Hero.ActState = "停";
        MoveByKeys();
        EXPECT_EQ(Hero.Direction, c.dir);
        EXPECT_EQ(Hero.ActState, kActRun);
    }
    // With no key held the hero stays idle and keeps the direction he had.
    std::fill(std::begin(keys), std::end(keys), false);
    Hero.ActState = "停";
    Hero.Direction = 4;
    MoveByKeys();
    EXPECT_EQ(Hero.ActState, kActIdle);
    EXPECT_EQ(Hero.Direction, 4);
}

TEST_F(HeroMoveTest, CellsAheadCutTheStep) {
    const int32_t hx = HeroCellX(), hy = HeroCellY();
    MouseTileX = 12;
    MouseTileY = 7;  // a run to the right
    // The near cell is free and the second one taken, so the run becomes a walk that stops in
    // front of the monster.
    PlaceMonster(1, hx + 2, hy);
    MoveTowardCursor();
    EXPECT_EQ(Hero.ActState, kActWalk);

    Hero.ActState = "停";
    // Now the very next cell is blocked: no step at all, but the hero still faces right.
    MapCells.Set(hx + 1, hy, "1");
    MoveTowardCursor();
    EXPECT_EQ(Hero.ActState, kActIdle);
    EXPECT_EQ(Hero.Direction, 2);

    // With Shift held the hero only turns.
    MapCells.Set(hx + 1, hy, "");
    keys[kVkShift] = true;
    MouseTileX = 7;
    MouseTileY = 11;
    MoveTowardCursor();
    EXPECT_EQ(Hero.Direction, 4);
    EXPECT_EQ(Hero.ActState, kActIdle);
}

TEST_F(HeroMoveTest, EdgeOfTheGridIsBlocked) {
    // The hero beside the grid's last column: the cells beyond read as blocked.
    PlaceHero(199, 100);
    // An empty grid, so that nothing but its edge can stop the hero.
    MapCells.Clear();
    Hero.Direction = 2;
    Hero.ActState = "跑";
    // From column 199 a run would end on 201, outside the grid, while 200 is still open: one cell
    // remains.
    CheckStep();
    EXPECT_EQ(Hero.ActState, kActWalk);
    PlaceHero(200, 100);
    Hero.ActState = "跑";
    // From column 200 even the first cell is outside, so the step is dropped.
    CheckStep();
    EXPECT_EQ(Hero.ActState, kActIdle);
}

TEST_F(HeroMoveTest, TeleportOnARunsPassedCellNotOnAWalks) {
    struct Case {
        const char* state;
        int32_t target_offset;  // the teleport cell, cells right of the start
        bool teleports;
    };
    const Case cases[] = {
        {"跑", 1, true},   // passed on the way
        {"跑", 2, true},   // ended on
        {"走", 1, true},   // ended on
        {"走", 0, false},  // the cell left behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << " " << c.target_offset);
        SetUp();
        // The target is cut into three groups of four, the map's name and then two coordinates,
        // which come back as "0102 0030 0040" in the move line.
        MapLayers.Set(4, SubMap, HeroCellX() + c.target_offset, HeroCellY(), "010200300040");
        Hero.Direction = 2;
        Hero.ActState = c.state;
        // 30 ticks outlast both a walk of 24 and a run of 18, so a teleport on the last cell has
        // time to fire, and in the last case none is missed by stopping early.
        for (int32_t f = 0; f < 30 && moves.empty(); ++f) PlayerTick();
        if (c.teleports) {
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0], "#MOVE 0102 0030 0040");
        } else {
            EXPECT_TRUE(moves.empty());
        }
    }
}

TEST_F(HeroMoveTest, OnlyWellFormedTeleportTargetsMove) {
    struct Case {
        const char* target;
        const char* line;  // nullptr: ignored
    };
    // A valid target is exactly 12 characters, with digits in both coordinates. Refused are 10 or
    // 13 characters, a letter or a blank among the digits, and a map name in small letters.
    const Case cases[] = {
        {"010200300040", "#MOVE 0102 0030 0040"},
        {"ME0500100020", "#MOVE ME05 0010 0020"},
        {"", nullptr},
        {"0102003000", nullptr},
        {"0102003000401", nullptr},
        {"0102003a0040", nullptr},
        {"me0500100020", nullptr},
        {"金币00300040", nullptr},
        {"01020030 040", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto line = TeleportLine(c.target);
        if (c.line) {
            ASSERT_TRUE(line.has_value());
            EXPECT_EQ(*line, c.line);
        } else {
            EXPECT_FALSE(line.has_value());
        }
    }
}

// The frames of a step at which a footstep sounds, counted from the step's first frame.
TEST_F(HeroMoveTest, FootstepsSoundAtTheirFramesOfTheStep) {
    struct Case {
        const char* state;
        int32_t frames;  // one past the step's last frame
        std::vector<int32_t> sounding;
    };
    const Case cases[] = {{"走", 23, {8, 19}}, {"跑", 17, {5, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        Hero.Direction = 2;
        Hero.ActState = c.state;
        Hero.ActFrame = 0;
        std::vector<int32_t> sounding;
        for (int32_t f = 0; f < c.frames; ++f) {
            const size_t before = sounds.size();
            PlayerTick();
            if (sounds.size() > before) sounding.push_back(f);
        }
        EXPECT_EQ(sounding, c.sounding);
    }
}

TEST_F(HeroMoveTest, FloorPicksTheFootstep) {
    struct Case {
        const char* floor;
        const char* stem;
    };
    // The number of the floor picture under the hero picks the sound. "走" is the plain footstep,
    // used for 105 and also when the floor is empty or not a number, so a step is never silent in
    // these cases.
    const Case cases[] = {{"16", "草地"},  {"105", "走"},   {"140", "砖地"}, {"165", "沼地"},
                          {"204", "水地"}, {"214", "水地"}, {"", "走"},      {"x", "走"}};
    for (const Case& c : cases) {
        // Cleared for each floor, so the count of 1 below shows that one call plays one sound.
        sounds.clear();
        MapLayers.Set(1, SubMap, HeroCellX(), HeroCellY(), c.floor);
        PlayStepSound();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0], c.stem) << c.floor;
    }
}

}  // namespace
}  // namespace kz

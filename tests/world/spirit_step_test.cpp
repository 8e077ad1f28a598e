/*
 * Drives the hero's companion spirit one frame at a time and checks when it walks, jumps, casts,
 * heals or is dismissed. A test places the spirit, fixes the random draws with FixedRandom, calls
 * SpiritTick and reads the outcome from shared state such as Spirit, SpellSlots, EffectSlots and
 * Mons. An idle spirit decides only when its StateFrame is 0, so calling Place before a tick makes
 * that tick a decision. Casting also depends on the test clock, which the tests move by hand.
 */
#include "world/spirit_step.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/monster_step.h"

namespace kz {
namespace {

using testing::CombatWorld;

class SpiritTest : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        // The rules are global, so they go back to their defaults here whatever an earlier test
        // set.
        SetSpiritRules(SpiritRules{});
        Spirit = SpiritRec{};
        Spirit.State = "停止";
        Spirit.Level = 1;
        Place(1, 1);
    }
    // The spirit idle at (dx, dy) from the view's corner cell: the hero's cell is (1, 1).
    void Place(int32_t dx, int32_t dy) {
        Spirit.X = ViewLeft + 7 + dx;
        Spirit.Y = ViewTop + 7 + dy;
        Spirit.State = "停止";
        // Makes the next tick decide at once instead of waiting out the rest of the idle cycle.
        Spirit.StateFrame = 0;
    }
    int32_t SpellsOf(int32_t kind) const {
        int32_t n = 0;
        for (const SpellSlotRec& s : SpellSlots) n += s.Kind == kind;
        return n;
    }
};

// --- Keeping near the hero ---

struct DistanceCase {
    // Offsets as Place takes them, from the view's corner cell and not from the hero, who stands
    // at (1, 1). Right7 is thus six columns from him and Left7 is eight.
    const char* name;
    int32_t dx, dy;
    enum { kStays, kWalks, kJumps } does;
    int32_t dir;  // the direction of a walk back
};

class SpiritDistanceTest : public SpiritTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SpiritDistanceTest, JumpsWalksBackOrStays) {
    const DistanceCase& c = GetParam();
    Place(c.dx, c.dy);
    // Fixes the step that follows a jump: direction 4 is down, hence the hero's row plus 1 in the
    // jump case.
    Spirit.Direction = 4;
    FixedRandom rnd({0.0});  // no monster picked, and a wander that does nothing
    SpiritTick();
    switch (c.does) {
        case DistanceCase::kStays:
            EXPECT_TRUE(Spirit.State == "停止");
            EXPECT_EQ(Spirit.X, ViewLeft + 7 + c.dx);
            break;
        case DistanceCase::kWalks:
            EXPECT_TRUE(Spirit.State == "移动");
            EXPECT_EQ(Spirit.Direction, c.dir);
            // The spirit's cell changes as soon as the step begins; only its picture takes further
            // frames to get there.
            EXPECT_EQ(Spirit.X, ViewLeft + 7 + c.dx + kDirDx[c.dir]);
            EXPECT_EQ(Spirit.Y, ViewTop + 7 + c.dy + kDirDy[c.dir]);
            break;
        case DistanceCase::kJumps:
            // To the hero's cell with the flash, and on at once one step in its direction.
            EXPECT_EQ(Spirit.X, HeroCellX());
            EXPECT_EQ(Spirit.Y, HeroCellY() + 1);
            EXPECT_EQ(EffectSlots[1].Kind, kEffectTeleport);
            EXPECT_EQ(EffectSlots[1].X, 9);
            EXPECT_EQ(EffectSlots[1].Y, 9);
            break;
    }
}

// The cases stand on both sides of each limit. Sideways, 6 stays, 7 walks and 10 jumps; downwards,
// 5 stays, 6 walks and 8 jumps; upwards, 4 stays, 5 walks and 8 jumps. Directions run clockwise
// from 0 for up, so 2 is right and 6 is left. The two axes combine: right and below gives 7, up
// and left.
INSTANTIATE_TEST_SUITE_P(
    Distances, SpiritDistanceTest,
    ::testing::Values(DistanceCase{"Near", 1, 1, DistanceCase::kStays, 0},
                      DistanceCase{"Right6", 6, 0, DistanceCase::kStays, 0},
                      DistanceCase{"Right7", 7, 0, DistanceCase::kWalks, 6},
                      DistanceCase{"Right9", 9, 0, DistanceCase::kWalks, 6},
                      DistanceCase{"Right10", 10, 0, DistanceCase::kJumps, 0},
                      DistanceCase{"Left6", -6, 0, DistanceCase::kStays, 0},
                      DistanceCase{"Left7", -7, 0, DistanceCase::kWalks, 2},
                      DistanceCase{"Left10", -10, 0, DistanceCase::kJumps, 0},
                      DistanceCase{"Below5", 0, 5, DistanceCase::kStays, 0},
                      DistanceCase{"Below6", 0, 6, DistanceCase::kWalks, 0},
                      DistanceCase{"Below8", 0, 8, DistanceCase::kJumps, 0},
                      DistanceCase{"Above4", 0, -4, DistanceCase::kStays, 0},
                      DistanceCase{"Above5", 0, -5, DistanceCase::kWalks, 4},
                      DistanceCase{"Above8", 0, -8, DistanceCase::kJumps, 0},
                      DistanceCase{"RightBelow", 7, 6, DistanceCase::kWalks, 7},
                      DistanceCase{"LeftAbove", -7, -5, DistanceCase::kWalks, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpiritTest, FirstSummonFromTheStartCellJumpsToTheHero) {
    Spirit.X = Spirit.Y = 0;
    SpiritTick();
    EXPECT_EQ(EffectSlots[1].Kind, kEffectTeleport);
    // The jump and the step after it happen in one tick, so the spirit is already walking and not
    // idle.
    EXPECT_TRUE(Spirit.State == "移动");
}

TEST_F(SpiritTest, AStepTakesElevenFramesAndSlidesIntoItsCell) {
    // Column 8 lies in the walking band and row 1 is the hero's own, so the step goes straight
    // left, to column 7.
    Place(8, 1);
    FixedRandom rnd({0.0});
    SpiritTick();
    EXPECT_EQ(Spirit.Direction, 6);
    // The offset is positive because the cell has already moved left, while the picture starts
    // where the spirit came from.
    EXPECT_EQ(Spirit.OffX, 42);  // started at +48, one slide step made
    // Starts at 2 because the tick that began the step was its first frame; the eleventh, below,
    // ends it.
    for (int f = 2; f <= 10; ++f) SpiritTick();
    EXPECT_EQ(Spirit.OffX, 6);
    EXPECT_EQ(Spirit.Frame, MonWalkFrame(6, 6));
    SpiritTick();
    EXPECT_TRUE(Spirit.State == "停止");
    EXPECT_EQ(Spirit.OffX, 0);
    EXPECT_EQ(Spirit.X, ViewLeft + 7 + 7);
}

TEST_F(SpiritTest, AnIdleSpiritDecidesOnceEvery43Frames) {
    FixedRandom rnd({0.0});
    int32_t decisions = 0;
    for (int f = 0; f < 129; ++f) {
        // A decision draws random numbers and an idle frame does not, so a grown count marks a
        // decision. 129 frames are three cycles of 43.
        const size_t drawn = rnd.drawn();
        SpiritTick();
        decisions += rnd.drawn() > drawn;
    }
    EXPECT_EQ(decisions, 3);
}

// --- Monsters ---

TEST_F(SpiritTest, PoisonsAMonsterThenStrikesItWhenPoisoned) {
    MonRec& m = PlaceMonster(1, ViewLeft + 4, ViewTop + 6);
    FixedRandom rnd({0.4});  // Int(0.4 × 3) = 1 picks every monster cell
    SpiritTick();
    EXPECT_EQ(m.Poisoned, 600 + 120 + 50);
    EXPECT_EQ(SoundCount("下毒"), 1);
    EXPECT_EQ(EffectSlots[1].Kind, 5);
    EXPECT_TRUE(Spirit.State == "魔法");
    EXPECT_EQ(SoundCount("精灵"), 1);
    EXPECT_EQ(Spirit.LastCast, clock.now());

    // A level-1 spirit passes a poisoned monster over; a higher one strikes it.
    for (int f = 0; f < 28; ++f) SpiritTick();
    // Just past the 1500 ms between casts, so that the missing strike below is due to the spirit's
    // level and not to the wait.
    clock.Advance(1501);
    SpiritTick();
    EXPECT_EQ(SpellsOf(11), 0);
    Spirit.Level = 2;
    // The tick before cast nothing, so the last cast is still 1501 ms back and the clock need not
    // move again.
    Place(1, 1);
    SpiritTick();
    ASSERT_EQ(SpellsOf(11), 1);
    EXPECT_EQ(SpellSlots[1].X, m.X);
    EXPECT_EQ(SpellSlots[1].Y, m.Y);
    EXPECT_EQ(SpellSlots[1].Chain, 1);
}

TEST_F(SpiritTest, CastsAreMoreThan1500msApart) {
    PlaceMonster(1, ViewLeft + 4, ViewTop + 6);
    // Exactly 1500 ms ago is still too soon; the single millisecond added below makes it 1501 and
    // lets the cast through.
    Spirit.LastCast = clock.now() - 1500;
    FixedRandom rnd({0.4});
    SpiritTick();
    EXPECT_EQ(Mons[1].Poisoned, 0);
    Place(1, 1);
    clock.Advance(1);
    SpiritTick();
    EXPECT_GT(Mons[1].Poisoned, 0);
}

// --- Healing ---

TEST_F(SpiritTest, ALevelThreeSpiritHealsAWoundedHero) {
    struct Case {
        int32_t level, hp;
        int32_t pool;
        const char* shown;
    };
    // A level above 3 comes from item bonuses and heals as level 3.
    for (const Case& c : {Case{3, 10, 30, "30"}, Case{4, 10, 30, "30"}, Case{3, 40, 2, "2"},
                          Case{3, 100, 0, nullptr}, Case{2, 10, 0, nullptr}}) {
        SCOPED_TRACE(c.hp);
        // Run again for each case, so that the heal, sound and floating number of the one before
        // are not counted.
        SetUp();
        Spirit.Level = c.level;
        Hero.HP = c.hp;
        FixedRandom rnd({0.2});  // below both chances; no monster to attack
        SpiritTick();
        EXPECT_EQ(HealPool, c.pool);
        // A null text marks a case without healing, where no spell may appear either.
        EXPECT_EQ(SpellsOf(8), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(FloatCount(c.shown), 1);
            EXPECT_EQ(SoundCount("HP恢复"), 1);
            EXPECT_TRUE(Spirit.State == "魔法");
        }
    }
}

// --- Upkeep ---

TEST_F(SpiritTest, AHeroWithoutMpLosesHisSpiritForGood) {
    Hero.Mp = 0;
    SpiritTick();
    EXPECT_EQ(Spirit.Level, 0);
    // Getting MP back does not bring the spirit back: level 0 means that it is gone, and its frame
    // counter stands still.
    Hero.Mp = 20;
    SpiritTick();
    EXPECT_EQ(Spirit.Level, 0);
    EXPECT_EQ(Spirit.StateFrame, 0);
    // A dead hero's spirit stands still.
    Spirit.Level = 1;
    Hero.HP = 0;
    SpiritTick();
    EXPECT_EQ(Spirit.StateFrame, 0);
}

TEST_F(SpiritTest, TheRulesTableMovesTheDistancesAndTheDismissal) {
    SpiritRules rules;
    rules.DismissedWithoutMp = false;
    // Column 7 would only be a walk under the default rules; with the limit at 6 it becomes a
    // jump.
    rules.JumpX = rules.JumpY = 6;
    rules.DriftBelow = 4;
    rules.DriftAbove = -5;
    SetSpiritRules(rules);
    Place(7, 0);
    SpiritTick();
    EXPECT_EQ(EffectSlots[1].Kind, kEffectTeleport);
    // Row 5 is near enough by default, but lies past the lowered limit of 4, so the spirit walks
    // up, direction 0.
    Place(0, 5);
    FixedRandom rnd({0.0});
    SpiritTick();
    EXPECT_EQ(Spirit.Direction, 0);
    Hero.Mp = 0;
    SpiritTick();
    EXPECT_EQ(Spirit.Level, 1);
    // Puts the defaults back for tests that do not set the rules themselves.
    SetSpiritRules(SpiritRules{});
}

}  // namespace
}  // namespace kz

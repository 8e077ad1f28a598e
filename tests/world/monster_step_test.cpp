#include "world/monster_step.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"

namespace kz {
namespace {

using testing::CombatWorld;

class MonsterStepTest : public CombatWorld {
protected:
    // A monster of kind 1 beside the hero (right of him), already attacking from frame 0.
    MonRec& Attacker() {
        MonRec& m = PlaceMonster(1, HeroCellX() + 1, HeroCellY());
        m.State = "攻击";
        m.StateFrame = 0;
        m.Direction = 6;
        m.LastAction = clock.now();
        return m;
    }
};

TEST_F(MonsterStepTest, MeleeBlowFallsOnTheFifteenthAttackFrame) {
    FixedRandom rnd({0.5});  // hits (Int(7.5) >= Nb 0), no poison, no paralysis
    Kind(1).Dc = Kind(1).DcMax = 9;
    Hero.Df = Hero.DfMax = 2;
    Attacker();
    for (int32_t f = 1; f <= 14; ++f) MonsterTick();
    EXPECT_EQ(Hero.HP, 100);
    MonsterTick();
    EXPECT_EQ(Hero.HP, 93);
    EXPECT_EQ(FloatCount("7"), 1);
    EXPECT_EQ(Hero.ActState, kActHit);
    EXPECT_EQ(Hero.ActFrame, 0);
    EXPECT_EQ(SoundCount("mon-2"), 1);
    for (int32_t f = 16; f <= 29; ++f) MonsterTick();
    EXPECT_EQ(Mons[1].State, kMonPause);
    EXPECT_EQ(Mons[1].LastAction, clock.now());
}

TEST_F(MonsterStepTest, BlowOutcomes) {
    struct Case {
        const char* name;
        std::vector<double> rnd;
        int32_t reach;  // cells between monster and hero (1 beside him)
        int32_t hp, paralysed, poisoned;
        const char* text;  // floating text, nullptr none
    };
    // Kind: Dc 5, zd 50, MaBi 50; hero Nb 7, Df 10 (so a landed blow takes at least 1).
    const Case cases[] = {
        {"dodged", {0.1, 0.9, 0.9}, 1, 100, 0, 0, "MISS"},
        {"landed takes at least one", {0.9, 0.0, 0.0, 0.9, 0.9}, 1, 99, 0, 0, "1"},
        {"out of reach", {0.9, 0.9}, 3, 100, 0, 0, nullptr},
        {"paralyses", {0.1, 0.9, 0.1}, 1, 100, 120, 0, "MISS"},
        // Poison: 800 + Int(0.5 * 300) - 50 * Luck 2.
        {"poisons", {0.1, 0.1, 0.5, 0.9}, 1, 100, 0, 850, "MISS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MonKindRec& kind = Kind(1);
        kind.zd = 50;
        kind.MaBi = 50;
        Hero.Nb = 7;
        Hero.Df = Hero.DfMax = 10;
        Hero.Luck = 2;
        MonRec& m = PlaceMonster(1, HeroCellX() + c.reach, HeroCellY());
        m.State = "攻击";
        m.StateFrame = 14;
        m.AnimStep = 3;
        m.LastAction = clock.now();
        FixedRandom rnd(c.rnd);
        MonsterTick();
        EXPECT_EQ(Hero.HP, c.hp);
        EXPECT_EQ(Hero.Paralysed, c.paralysed);
        EXPECT_EQ(Hero.Poisoned, c.poisoned);
        EXPECT_EQ(EffectSlots[1].Kind, c.paralysed ? kEffectMark : 0);
        EXPECT_EQ(FloatTexts[1].Rise > 0 ? FloatTexts[1].Text : std::string(),
                  c.text ? c.text : "");
    }
}

TEST_F(MonsterStepTest, RangedBlowLandsFromAfarAndStealsLife) {
    MonKindRec& kind = Kind(1);
    kind.ActType = 4;
    kind.XiHP = 10;
    kind.Dc = kind.DcMax = 20;
    Hero.Mf = Hero.MfMax = 5;
    MonRec& m = PlaceMonster(1, HeroCellX() + 5, HeroCellY() + 4);
    m.State = "攻击";
    m.StateFrame = 0;
    m.Hp = 40;
    m.LastAction = clock.now();
    // Frame 1: the blow's effect on the hero. Blow: the two damage rolls, no poison (0.9),
    // life steal (0.0, then r 0.5: 40 + 1 + 2.5 = 43.5 rounds to the even 44), no paralysis.
    FixedRandom rnd({0.0, 0.0, 0.9, 0.0, 0.5, 0.9});
    MonsterTick();
    EXPECT_EQ(EffectSlots[1].Kind, 4);
    EXPECT_EQ(EffectSlots[1].X, HeroCellX());
    for (int32_t f = 2; f <= 15; ++f) MonsterTick();
    EXPECT_EQ(Hero.HP, 85);
    EXPECT_EQ(m.Hp, 44);
}

TEST_F(MonsterStepTest, SlideOffsetsWithStepSpeedTwo) {
    Kind(1).StepSpeed = 2;
    MonRec& m = PlaceMonster(1, 10, 10);
    m.State = "移动";
    m.Direction = 6;  // left: the scan does not meet it again in the same frame
    m.StateFrame = 0;
    m.LastAction = clock.now();
    const std::vector<int32_t> expected = {42, 36, 36, 30, 30, 24, 24, 18, 18, 6, 0};
    for (size_t f = 0; f < expected.size(); ++f) {
        MonsterTick();
        EXPECT_EQ(m.OffX, expected[f]) << "frame " << f + 1;
        EXPECT_EQ(m.OffY, 0);
    }
    EXPECT_EQ(m.X, 9);
    EXPECT_EQ(MapCells.Get(9, 10), "M0001");
    EXPECT_EQ(MapCells.Get(10, 10), "");
    EXPECT_EQ(m.State, kMonChase);
}

TEST_F(MonsterStepTest, StepRightIsTakenTwiceInAFrame) {
    MonRec& m = PlaceMonster(1, 10, 10);
    m.State = "移动";
    m.Direction = 2;
    m.LastAction = clock.now();
    MonsterTick();
    EXPECT_EQ(m.X, 11);
    EXPECT_EQ(m.StateFrame, 2);
    EXPECT_EQ(m.OffX, -36);
}

TEST_F(MonsterStepTest, BlockedTurnsStayWithinEightDirections) {
    struct Case {
        int32_t dir;
        std::vector<double> rnd;
        int32_t turned;
    };
    const Case cases[] = {
        {0, {0.0, 0.9}, 7},  // left from up wraps to up-left
        {7, {0.0, 0.0}, 0},  // right from up-left wraps to up
        {3, {0.0, 0.0}, 4},
        {3, {0.9, 0.7}, 5},  // a random new direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        SetUp();
        MonRec& m = PlaceMonster(1, 10, 10);
        for (int32_t d = 0; d < 8; ++d) MapCells.Set(10 + kDirDx[d], 10 + kDirDy[d], "1");
        m.State = "移动";
        m.Direction = c.dir;
        FixedRandom rnd(c.rnd);
        MonsterTick();
        EXPECT_EQ(m.Direction, c.turned);
        EXPECT_EQ(m.StateFrame, 0);
        EXPECT_EQ(m.X, 10);
    }
}

TEST_F(MonsterStepTest, FlinchFramesAndSound) {
    MonRec& m = PlaceMonster(1, 10, 10);
    m.Direction = 2;
    m.HitFlag = 1;
    m.StateFrame = 5;
    m.LastAction = clock.now();
    FixedRandom rnd({0.0});  // the idle wander roll draws nothing useful
    const std::vector<int32_t> frames = {149, 149, 149, 150, 150, 150, 150, 151, 151, 151, 151};
    for (size_t f = 0; f < frames.size(); ++f) {
        MonsterTick();
        EXPECT_EQ(m.State, kMonHurt) << f;
        EXPECT_EQ(m.Frame, frames[f]) << f;
    }
    EXPECT_EQ(SoundCount("mon-3"), 1);
    MonsterTick();
    EXPECT_EQ(m.State, kMonChase);
    EXPECT_EQ(m.HitFlag, 0);
}

TEST_F(MonsterStepTest, SightStartsTheChase) {
    Kind(1).Eye = 3;
    MonRec& near = PlaceMonster(1, HeroCellX() + 3, HeroCellY() - 3);
    MonRec& far = PlaceMonster(2, HeroCellX() + 4, HeroCellY());
    FixedRandom rnd({0.0});
    MonsterTick();
    // Seen: the chase is taken up at once and sets off toward the hero.
    EXPECT_EQ(near.State, kMonStep);
    EXPECT_EQ(near.Direction, 5);
    EXPECT_EQ(near.LastAction, clock.now());
    EXPECT_EQ(far.State, kMonIdle);
}

TEST_F(MonsterStepTest, GivingUpTheChaseEndsTheScan) {
    MonRec& first = PlaceMonster(1, 10, 10);
    first.State = "追击";
    first.Hp = 10;
    first.LastAction = clock.now();
    MonRec& later = PlaceMonster(2, 12, 12);
    later.State = "间歇";
    later.StateFrame = 3;
    clock.Advance(40000);
    FixedRandom rnd({0.5});
    MonsterTick();  // exactly 40000 ms: still chasing
    EXPECT_EQ(first.State, kMonStep);
    EXPECT_EQ(later.StateFrame, 4);

    first.State = "追击";
    clock.Advance(1);
    MonsterTick();
    EXPECT_EQ(first.State, kMonIdle);
    EXPECT_EQ(first.Hp, 50);         // +100, cut to the kind's HP
    EXPECT_EQ(later.StateFrame, 4);  // not reached this frame

    // A hero at HP below 0 (a script's doing) is as dead as one at 0: the chase ends.
    first.State = "追击";
    first.LastAction = clock.now();
    Hero.HP = -3;
    MonsterTick();
    EXPECT_EQ(first.State, kMonIdle);
}

TEST_F(MonsterStepTest, PoisonTicksAndParalysis) {
    MonRec& m = PlaceMonster(1, 10, 10);
    m.Poisoned = 62;
    m.Paralysed = 2;
    m.State = "间歇";
    m.LastAction = clock.now();
    FixedRandom rnd({0.1});  // the first step of the cascade: 1 point
    MonsterTick();
    EXPECT_EQ(m.Hp, 50);
    MonsterTick();
    EXPECT_EQ(m.Hp, 49);
    EXPECT_EQ(FloatTexts[1].Text, "1");
    EXPECT_EQ(FloatTexts[1].X, 9);
    EXPECT_EQ(m.StateFrame, 2);  // held: the pause rule did not run
    EXPECT_EQ(m.Frame, 1);
}

TEST_F(MonsterStepTest, FramesStayInsideTheSet) {
    EXPECT_TRUE(MonFrameValid(1));
    EXPECT_TRUE(MonFrameValid(208));
    EXPECT_FALSE(MonFrameValid(0));
    EXPECT_FALSE(MonFrameValid(209));
    // A pause far longer than the idle block counts steps past the set: the picture stays.
    Kind(1).DcSleep = 100000;
    MonRec& m = PlaceMonster(1, 10, 10);
    m.State = "间歇";
    m.Direction = 7;
    m.LastAction = clock.now();
    for (int32_t f = 0; f < 3000; ++f) MonsterTick();
    EXPECT_TRUE(MonFrameValid(m.Frame));
}

TEST_F(MonsterStepTest, ZeroSpeedsNeverDivideByZero) {
    Kind(1).DcSpeed = 0;
    Kind(1).StepSpeed = 0;
    MonRec& a = Attacker();
    MonRec& s = PlaceMonster(2, 10, 10);
    s.State = "移动";
    s.Direction = 4;
    s.LastAction = clock.now();
    FixedRandom rnd({0.9});
    for (int32_t f = 0; f < 12; ++f) MonsterTick();
    EXPECT_EQ(a.State, kMonPause);
    EXPECT_GT(s.Y, 10);
}

TEST_F(MonsterStepTest, SoundStemsStayInsideTheSoundFolder) {
    struct Case {
        const char* stem;
        bool plays;
    };
    const Case cases[] = {{"mon", true},   {"../mon", false}, {"a/b", false},
                          {"a\\b", false}, {"..", false},     {"", false}};
    for (const Case& c : cases) {
        sounds.clear();
        PlayMonsterSound(c.stem, "-1");
        EXPECT_EQ(sounds.size(), c.plays ? 1u : 0u) << c.stem;
    }
}

}  // namespace
}  // namespace kz

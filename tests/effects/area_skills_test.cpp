#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/skill_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"

namespace kz {
namespace {

using testing::SkillWorld;

// --- 冰雪寒空 ---

TEST_F(SkillWorld, StormSoundsWhileMoreThan100FramesRemainAndEndsAfterItsTime) {
    struct Case {
        const char* level;
        int32_t last_sound, frames;
    };
    // At level 2 the sound at 1100 is left out: exactly 100 frames remain.
    for (const Case& c : {Case{"F10", 440, 601}, Case{"F12", 990, 1201}, Case{"F13", 1320, 1501}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        Hero.M[10] = c.level;
        AddSpell(10, 0, 0, 0, 0);
        std::vector<int32_t> sound_ticks;
        int32_t frames = 0;
        while (SpellSlots[1].Kind != 0 && frames < 3000) {
            const size_t before = sounds.size();
            Draw();
            ++frames;
            if (sounds.size() > before) sound_ticks.push_back(frames);
            if (SpellSlots[1].Kind != 0) {
                EXPECT_EQ(Snowing, 1);
            }
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(Snowing, 0);
        EXPECT_EQ(Hero.Mp, 420);
        ASSERT_FALSE(sound_ticks.empty());
        EXPECT_EQ(sound_ticks.front(), 1);
        EXPECT_EQ(sound_ticks.back(), c.last_sound);
        EXPECT_EQ(sound_ticks.size(), 1u + c.last_sound / 110);
        EXPECT_EQ(EffectSlots[1].Kind, kEffectShieldEnd);
    }
}

TEST_F(SkillWorld, FlakesFallDriftAndStartAgainAtTheTop) {
    for (int32_t i = 0; i < kSnowFlakeCount; ++i) SnowFlakes[i] = SnowFlakeRec{30 + 10 * i, 20, 1};
    SnowFlakes[0] = SnowFlakeRec{100, 50, 2};
    SnowFlakes[1] = SnowFlakeRec{300, 410, 1};  // below the view: starts again by chance
    SnowFlakes[2] = SnowFlakeRec{-5, 200, 3};   // left of it
    AddSpell(10, 0, 0, 0, 0);
    // Flake 0: a, b, then c = 0.01 drifts right by 0.5 × 8 (104). Flake 1: a = 0.01 restarts it
    // at X = Int(0.5 × 900) + 10, Pic 2. Flake 2: b = 0.9 keeps it falling, drifting left.
    FixedRandom rnd({0.5, 0.5, 0.01, 0.5, 0.01, 0.5, 0.5, 0.5, 0.5, 0.9, 0.5, 0.5});
    Draw();
    EXPECT_EQ(SnowFlakes[0].X, 104);
    EXPECT_EQ(SnowFlakes[0].Y, 60);
    EXPECT_EQ(SnowFlakes[1].X, 460);
    EXPECT_EQ(SnowFlakes[1].Y, 1);
    EXPECT_EQ(SnowFlakes[1].Pic, 2);
    EXPECT_EQ(SnowFlakes[2].X, -12);
    EXPECT_EQ(SnowFlakes[2].Y, 210);
    const std::vector<SkillSprite> flakes = ShownOf(10);
    ASSERT_EQ(flakes.size(), 25u);  // the restarted flake is not drawn this frame
    EXPECT_EQ(flakes[0].x, 104);
    EXPECT_EQ(flakes[0].y, 60);
    EXPECT_EQ(flakes[0].frame, 2);
    EXPECT_FALSE(flakes[0].hot_spot);
}

// --- 雷电术 ---

class BoltTest : public SkillWorld {
protected:
    void SetUp() override {
        SkillWorld::SetUp();
        Hero.M[11] = "F12";
        Hero.Mc = Hero.McMax = 10;
        Hero.Luck = 5;
        Hero.ItemSlots[1].Name = "木剑";
        Hero.ItemSlots[1].Ex = 4000;
        Kind(1).Mf = Kind(1).MfMax = 2;
        tx = HeroCellX() + 3;
        ty = HeroCellY() - 2;
    }
    // A bolt at the target cell, run to its end with every random number `r`.
    void Cast(double r, int32_t chain = 0) {
        FixedRandom rnd({r});
        AddSpell(11, tx, ty, 0, chain);
        DrawUntilFree();
    }
    int32_t tx = 0, ty = 0;
};

TEST_F(BoltTest, DamageOnTheTargetsMonster) {
    MonRec& m = Target(1, tx, ty);
    Cast(0.0);
    // Lucky (r 0 < 4): 10 + Luck 5 + 3 × 2 − 3 = 18, set 0, weapon 4000 \ 2000 = 2, defence 2.
    EXPECT_EQ(m.Hp, 1000 - 18);
    EXPECT_EQ(m.HitFlag, 1);
    EXPECT_EQ(Hero.Mp, 498);
    EXPECT_EQ(SoundCount("雷电2"), 1);
    Cast(0.99);  // unlucky: 13 + 0 + 2 − 2
    EXPECT_EQ(m.Hp, 1000 - 18 - 13);
}

TEST_F(BoltTest, NoMonsterNoStrikeTheMpStaysSpent) {
    Cast(0.0);
    EXPECT_EQ(Hero.Mp, 498);
    EXPECT_EQ(FloatCount("18"), 0);
    EXPECT_EQ(ShownOf(11).size(), 23u);
}

TEST_F(BoltTest, TheLockChoosesTheMonster) {
    MgcLock = 1;
    MonRec& on_cell = Target(1, tx, ty);
    MonRec& locked = Target(2, tx + 4, ty + 1);
    // Nothing locked: the target's monster, which becomes the lock.
    Cast(0.0);
    EXPECT_EQ(on_cell.Hp, 982);
    EXPECT_EQ(MgcLockTarget, 1);
    // A monster locked elsewhere is struck; the number stands on the aimed cell.
    MgcLockTarget = 2;
    for (FloatTextRec& f : FloatTexts) f = FloatTextRec{};
    Cast(0.0);
    EXPECT_EQ(locked.Hp, 982);
    EXPECT_EQ(on_cell.Hp, 982);
    EXPECT_EQ(FloatTexts[1].X, tx - 1);
    EXPECT_EQ(FloatTexts[1].Y, ty - 1);
    // A lock whose monster is dead, gone or out of range is empty at strike time.
    struct Stale {
        const char* what;
        int32_t target;
        void (*spoil)();
    };
    const Stale stale[] = {
        {"dead", 2, [] { Mons[2].Hp = 0; }},
        {"gone", 2, [] { MapCells.Set(Mons[2].X, Mons[2].Y, ""); }},
        {"out of range", 4000, [] {}},
    };
    for (const Stale& s : stale) {
        SCOPED_TRACE(s.what);
        locked.Hp = 1000;
        MapCells.Set(locked.X, locked.Y, "M0002");
        on_cell.Hp = 1000;
        MgcLockTarget = s.target;
        s.spoil();
        Cast(0.0);
        EXPECT_EQ(on_cell.Hp, 982);
        EXPECT_EQ(MgcLockTarget, 1);
    }
}

TEST_F(BoltTest, TheSpiritsBoltPaysNothingAndUsesTheHerosValues) {
    MonRec& m = Target(1, tx, ty);
    Cast(0.0, 1);
    EXPECT_EQ(Hero.Mp, 500);
    EXPECT_EQ(m.Hp, 982);
}

TEST_F(BoltTest, DrawnAboveTheHeroThenOnTheTargetCutToHisRow) {
    ScrollX = 6;
    Cast(0.5);
    const std::vector<SkillSprite> bolt = ShownOf(11);
    ASSERT_EQ(bolt.size(), 23u);
    EXPECT_EQ(bolt[0].x, 336 + 6);
    EXPECT_EQ(bolt[0].y, 160);
    EXPECT_EQ(bolt[0].frame, 1);
    // From tick 9 on the target's cell; two rows above the hero's: 64 rows left out to 16.
    EXPECT_EQ(bolt[8].x, (tx - ViewLeft - 1) * 48 + 6);
    EXPECT_EQ(bolt[8].y, (ty - ViewTop - 1) * 32);
    EXPECT_EQ(bolt[8].cut_top, 64);
    EXPECT_EQ(bolt[15].cut_top, 64);
    EXPECT_EQ(bolt[16].cut_top, 0);
    EXPECT_EQ(bolt[22].frame, 8);
}

// --- 怒石 and 疾风奔驰 ---

class RollTest : public SkillWorld {
protected:
    // Monsters on the hero's row, one per column 1 to 6 ahead (right).
    void LineUp() {
        Hero.Direction = 2;
        for (int32_t k = 1; k <= 6; ++k) Target(k, HeroCellX() + k, HeroCellY());
    }
    int32_t Hits(int32_t k, int32_t per_hit) const { return (1000 - Mons[k].Hp) / per_hit; }
};

TEST_F(RollTest, TheRockStrikesEachOfFourCellsTwice) {
    Hero.M[12] = "F11";
    LineUp();
    FixedRandom rnd({0.0});
    AddSpell(12, HeroCellX(), HeroCellY(), 2, 4);
    DrawUntilFree();
    // Mc \ 2 = 5, the rounded spread 0, Luck 0, 2 × 1 − 2: 5 a strike.
    const int32_t expected[] = {2, 2, 2, 2, 0, 0};
    for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(Hits(k, 5), expected[k - 1]) << k;
    EXPECT_EQ(Hero.Mp, 496);
    EXPECT_EQ(SoundCount("怒石"), 1);
    // Four cells drawn, moving 6 pixels a frame; the last cell is not drawn.
    const std::vector<SkillSprite> rock = ShownOf(12);
    ASSERT_EQ(rock.size(), 32u);
    EXPECT_EQ(rock[0].x, 7 * 48 + 6);
    EXPECT_EQ(rock[7].x, 7 * 48 + 48);
    EXPECT_EQ(rock[8].x, 8 * 48 + 6);
}

TEST_F(RollTest, TheWindRunStrikesRoundTheCellsOneThreeAndFiveAhead) {
    Hero.M[14] = "F11";
    LineUp();
    FixedRandom rnd({0.0});
    AddSpell(14, HeroCellX(), HeroCellY(), 2, 5);
    DrawUntilFree();
    // roll 10 + 3 × 1 − 3 = 10 a strike; columns 2 and 4 lie in two squares.
    const int32_t expected[] = {1, 2, 1, 2, 1, 1};
    for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(Hits(k, 10), expected[k - 1]) << k;
    EXPECT_EQ(Hero.Mp, 488);
    EXPECT_EQ(ShownOf(13).size(), 40u);  // five cells drawn with 疾风阵's pictures
}

TEST_F(RollTest, ARollNeedsAFreeSlotBesidesItsOwn) {
    Hero.Direction = 2;
    for (int32_t s = 0; s < 5; ++s) AddSpell(11, 1, 1, 0, 1);  // bolts of 23 frames
    SpellSlots[1].Kind = 0;
    AddSpell(12, HeroCellX(), HeroCellY(), 2, 4);  // slot 1; no other slot is free
    for (int i = 0; i < 8; ++i) Draw();
    for (const SpellSlotRec& slot : SpellSlots) EXPECT_NE(slot.Kind, 12);
    SetUp();
    Hero.Direction = 2;
    for (int32_t s = 0; s < 4; ++s) AddSpell(11, 1, 1, 0, 1);
    SpellSlots[1].Kind = 0;
    AddSpell(12, HeroCellX(), HeroCellY(), 2, 4);  // one slot to spare: the rock goes on
    for (int i = 0; i < 8; ++i) Draw();
    EXPECT_EQ(SpellSlots[1].Kind, 0);
    EXPECT_EQ(SpellSlots[5].Kind, 12);
    EXPECT_EQ(SpellSlots[5].X, HeroCellX() + 1);
    EXPECT_EQ(SpellSlots[5].Chain, 3);
    EXPECT_EQ(SpellSlots[5].Tick, 1);  // a higher slot runs in the frame that fills it
}

// --- 疾风阵 ---

TEST_F(SkillWorld, WhirlStrikesTheSquareRoundItsTargetOnce) {
    Hero.M[13] = "F12";
    const int32_t x = HeroCellX() + 3, y = HeroCellY();
    int32_t k = 0;
    for (int32_t dy = -2; dy <= 2; ++dy) {
        for (int32_t dx = -2; dx <= 2; ++dx) Target(++k, x + dx, y + dy);
    }
    FixedRandom rnd({0.0});
    AddSpell(13, x, y, 0, 0);
    DrawUntilFree();
    int32_t struck = 0;
    for (int32_t n = 1; n <= k; ++n) {
        const MonRec& m = Mons[n];
        const bool inside = std::abs(m.X - x) <= 1 && std::abs(m.Y - y) <= 1;
        EXPECT_EQ(m.Hp, inside ? 1000 - 13 : 1000) << n;  // 10 + 3 × 2 − 3
        struck += inside;
    }
    EXPECT_EQ(struck, 9);
    EXPECT_EQ(Hero.Mp, 495);
}

// --- 太极炎阵 ---

TEST_F(SkillWorld, TheFireRingRunsTwelveWavesOnTheFiveByFiveRoundTheHero) {
    Hero.M[15] = "F11";
    Hero.Mc = 10;
    Hero.McMax = 16;
    MonRec& near = Target(1, HeroCellX() - 2, HeroCellY() + 2);
    MonRec& far = Target(2, HeroCellX() + 3, HeroCellY());
    FixedRandom rnd({0.99});
    AddSpell(15, 0, 0, 0, 20);
    DrawUntilFree();
    // 10 + Int(0.99 × 7) \ 3 + 5 × 1 − 0: 10 + 2 + 5 = 17 a wave.
    EXPECT_EQ(near.Hp, 1000 - 12 * 17);
    EXPECT_EQ(far.Hp, 1000);
    EXPECT_EQ(Hero.Mp, 400);
    EXPECT_EQ(SoundCount("地狱火焰"), 12);
}

TEST_F(SkillWorld, EachWaveStrikesRoundWhereTheHeroStandsThen) {
    Hero.M[15] = "F11";
    MonRec& m = Target(1, HeroCellX() + 3, HeroCellY());
    FixedRandom rnd({0.0});
    AddSpell(15, 0, 0, 0, 20);
    for (int i = 0; i < 40; ++i) Draw();  // the first two waves miss it
    EXPECT_EQ(m.Hp, 1000);
    ++ViewLeft;  // the hero steps right
    DrawUntilFree();
    EXPECT_EQ(m.Hp, 1000 - 10 * 15);
}

}  // namespace
}  // namespace kz

#include "effects/skill_runner.h"

#include <gtest/gtest.h>

#include "effects/skill_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"
#include "world/hero_step.h"
#include "world/save_file.h"

namespace kz {
namespace {

using testing::SkillWorld;

// --- The skill table: cost, lifetime, and what a shortage of MP does to the runner ---

struct SkillCase {
    const char* name;
    int32_t kind;
    int32_t chain;     // as the hero's cast starts it
    int32_t cost;      // MP taken in its first frame (震气斩 pays in the hero's step)
    int32_t frames;    // drawn frames until every slot it used is free (skill level 1)
    bool short_stops;  // a shortage stops the runner for that frame
};

class SkillTableTest : public SkillWorld, public ::testing::WithParamInterface<SkillCase> {
protected:
    void StartIt() {
        const SkillCase& c = GetParam();
        Hero.M[c.kind] = "F11";
        const bool on_hero = c.kind == 7 || c.kind == 8 || c.kind == 10 || c.kind == 15;
        const bool rolls = c.kind == 12 || c.kind == 14;
        AddSpell(c.kind, on_hero ? 0 : HeroCellX() + (rolls ? 0 : 2), on_hero ? 0 : HeroCellY(), 2,
                 c.chain);
    }
};

TEST_P(SkillTableTest, CostLifetimeAndShortage) {
    const SkillCase& c = GetParam();
    FixedRandom rnd({0.5});
    Hero.Mp = c.cost;
    StartIt();
    Draw();
    EXPECT_EQ(Hero.Mp, 0);
    EXPECT_EQ(SpellSlots[1].Kind, c.kind);
    EXPECT_EQ(1 + DrawUntilFree(), c.frames);

    // Short of MP: freed in its first frame, and a witness behind it in the same runner
    // (a start that pays nothing) runs or waits.
    if (c.cost == 0) return;
    SetUp();
    Hero.Mp = c.cost - 1;
    StartIt();
    const bool under = c.kind == 15;
    AddSpell(under ? 15 : 11, 0, 0, 0, under ? 19 : 1);
    Draw();
    EXPECT_EQ(SpellSlots[1].Kind, 0);
    EXPECT_EQ(Hero.Mp, c.cost - 1);
    EXPECT_EQ(SpellSlots[2].Tick, c.short_stops ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillTableTest,
                         ::testing::Values(SkillCase{"ZhenQi", 4, 0, 0, 15, false},
                                           SkillCase{"Corpse", 5, 0, 2, 29, true},
                                           SkillCase{"Shield", 7, 0, 10, 1201, true},
                                           SkillCase{"Heal", 8, 0, 10, 39, true},
                                           SkillCase{"Snow", 10, 0, 80, 901, true},
                                           SkillCase{"Bolt", 11, 0, 2, 23, true},
                                           SkillCase{"Rock", 12, 4, 4, 38, false},
                                           SkillCase{"Whirl", 13, 0, 5, 23, true},
                                           SkillCase{"WindRun", 14, 5, 12, 45, false},
                                           SkillCase{"FireRing", 15, 20, 100, 348, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every start AddSpell takes is one a runner frees again: the kinds without a runner step
// are refused, else their slot would stay live for ever.
struct StartKindCase {
    const char* name;
    int32_t kind;
    bool takes_a_slot;
    friend void PrintTo(const StartKindCase& c, std::ostream* os) { *os << c.name; }
};

class StartKindTable : public SkillWorld, public ::testing::WithParamInterface<StartKindCase> {};

TEST_P(StartKindTable, OnlyKindsWithARunnerTakeASlot) {
    const StartKindCase& c = GetParam();
    Hero.Mp = 0;  // every paid skill ends in its first frame, the others run out their time
    AddSpell(c.kind, HeroCellX() + 2, HeroCellY(), 2, 1);
    EXPECT_EQ(SpellSlots[1].Kind, c.takes_a_slot ? c.kind : 0);
    EXPECT_LT(DrawUntilFree(200), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StartKindTable,
    ::testing::Values(StartKindCase{"minus_one", -1, false}, StartKindCase{"none", 0, false},
                      StartKindCase{"passive_accuracy", 1, false},
                      StartKindCase{"zhan_kong", 2, true}, StartKindCase{"crit", 3, true},
                      StartKindCase{"zhen_qi", 4, true}, StartKindCase{"corpse", 5, true},
                      StartKindCase{"passive_nature", 6, false}, StartKindCase{"shield", 7, true},
                      StartKindCase{"heal", 8, true}, StartKindCase{"spirit", 9, false},
                      StartKindCase{"snow", 10, true}, StartKindCase{"bolt", 11, true},
                      StartKindCase{"rock", 12, true}, StartKindCase{"whirl", 13, true},
                      StartKindCase{"wind_run", 14, true}, StartKindCase{"fire_ring", 15, true},
                      StartKindCase{"past_the_tree", 16, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillWorld, StartsRefusedDroppedAndFreed) {
    AddSpell(7, 0, 0, 0, 0);
    AddSpell(7, 0, 0, 0, 0);  // a second shield
    AddSpell(10, 0, 0, 0, 0);
    AddSpell(10, 0, 0, 0, 0);  // a second storm
    AddSpell(14, 5, 5, 0, 0);  // the last cell of a run
    AddSpell(14, 5, 5, 0, 3);  // refused beside it
    AddSpell(15, 0, 0, 0, 9);
    AddSpell(15, 0, 0, 0, 8);  // the thirteenth wave
    EXPECT_EQ(SpellSlots[4].Kind, 15);
    EXPECT_EQ(SpellSlots[5].Kind, 0);
    AddSpell(13, 5, 5, 0, 0);
    AddSpell(11, 5, 5, 0, 0);  // a sixth: dropped
    EXPECT_EQ(SpellSlots[5].Kind, 13);
    EXPECT_EQ(SpellSlots[5].Tick, 0);
    SpellSlots[2].Kind = 0;
    AddSpell(11, 6, 7, 0, 0);  // the freed slot is taken again
    EXPECT_EQ(SpellSlots[2].Kind, 11);
    EXPECT_EQ(SpellSlots[2].X, 6);
}

TEST_F(SkillWorld, AShortageStopsTheSlotsAfterItForOneFrame) {
    AddSpell(11, HeroCellX(), HeroCellY() - 2, 0, 1);
    AddSpell(13, HeroCellX(), HeroCellY() - 2, 0, 0);
    AddSpell(11, HeroCellX(), HeroCellY() - 2, 0, 1);
    AddSpell(8, 0, 0, 0, 1);
    Hero.Mp = 4;
    Draw();
    EXPECT_EQ(SpellSlots[1].Tick, 1);
    EXPECT_EQ(SpellSlots[2].Kind, 0);
    EXPECT_EQ(SpellSlots[3].Tick, 0);
    EXPECT_EQ(SpellSlots[4].Tick, 0);
    EXPECT_EQ(ShownOf(11).size(), 1u);
    Draw();
    EXPECT_EQ(SpellSlots[3].Tick, 1);
}

// --- 精神护盾 ---

class ShieldTest : public SkillWorld {
protected:
    void SetUp() override {
        SkillWorld::SetUp();
        Hero.M[7] = "F11";
        Hero.Mp = 15;
        Hero.DfMax = 4;
        Hero.MfMax = 2;
        AddSpell(7, 0, 0, 0, 0);
        Draw();
    }
    int32_t ShieldEnds() const {
        int32_t n = 0;
        for (const EffectSlotRec& e : EffectSlots) n += e.Kind == kEffectShieldEnd;
        return n;
    }
};

TEST_F(ShieldTest, AddsWhileItLastsAndEndsAfter1200Frames) {
    EXPECT_EQ(Hero.Mp, 5);
    EXPECT_EQ(Hero.DfMax, 7);
    EXPECT_EQ(Hero.MfMax, 3);
    EXPECT_EQ(SoundCount("精神盾"), 1);
    EXPECT_EQ(DrawUntilFree(), 1200);
    EXPECT_EQ(Hero.DfMax, 4);
    EXPECT_EQ(Hero.MfMax, 2);
    EXPECT_EQ(ShieldEnds(), 1);
    EXPECT_EQ(ShownOf(7).size(), 28u);  // visible for its first 28 frames
}

TEST_F(ShieldTest, ASaveInTheMiddleTakesOffWhatItAdded) {
    for (int i = 0; i < 300; ++i) Draw();
    EndTimedEffects();
    EXPECT_EQ(SpellSlots[1].Kind, 0);
    EXPECT_EQ(Hero.DfMax, 4);
    EXPECT_EQ(Hero.MfMax, 2);
    EXPECT_EQ(ShieldEnds(), 1);
}

TEST_F(ShieldTest, ALevelLearnedDuringItLengthensItButTakesOffWhatItAdded) {
    for (int i = 0; i < 100; ++i) Draw();
    Hero.M[7] = "F12";
    EXPECT_EQ(DrawUntilFree(), 1800 - 100);
    EXPECT_EQ(Hero.DfMax, 4);
    EXPECT_EQ(Hero.MfMax, 2);
}

TEST_F(SkillWorld, NoShieldWhileATransformationIsUnderWay) {
    Hero.M[7] = "F11";
    AddEffect(kEffectTransform, 0, 0, 3);
    AddSpell(7, 0, 0, 0, 0);
    EXPECT_EQ(SpellSlots[1].Kind, 0);
    EffectSlots[1].Extra = 0;  // the transformation has ended
    AddSpell(7, 0, 0, 0, 0);
    EXPECT_EQ(SpellSlots[1].Kind, 7);
}

// --- 回生术 ---

TEST_F(SkillWorld, HealFillsTheHealPoolForTheHeroAndTheSpirit) {
    Hero.M[8] = "F11";
    Hero.Luck = 3;
    Hero.Mp = 25;
    AddSpell(8, 0, 0, 0, 0);
    Draw();
    EXPECT_EQ(HealPool, 29);  // Luck + 6 × 1 + 20
    EXPECT_EQ(Hero.Mp, 15);
    AddSpell(8, 0, 0, 0, 1);  // the spirit's start costs the hero too
    Draw();
    EXPECT_EQ(HealPool, 58);
    EXPECT_EQ(Hero.Mp, 5);
    EXPECT_EQ(SoundCount("HP恢复"), 2);
}

// --- 震气斩 ---

TEST_F(SkillWorld, ZhenQiStrikesTheEightNeighboursAtItsEighthFrame) {
    Hero.M[4] = "F41";
    Hero.Dc = Hero.DcMax = 5;
    Hero.Luck = 2;
    int32_t n = 0;
    for (int32_t d = 0; d < 8; ++d) Target(++n, HeroCellX() + DirDx(d), HeroCellY() + DirDy(d));
    MonRec& far = Target(9, HeroCellX() + 2, HeroCellY());
    AddSpell(4, 0, 0, 0, 0);
    for (int i = 0; i < 7; ++i) Draw();
    EXPECT_EQ(Mons[1].Hp, 1000);
    Draw();
    for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Mons[k].Hp, 1000 - 9) << k;  // 5 + 2 + 2 × 1
    EXPECT_EQ(far.Hp, 1000);
    EXPECT_EQ(Mons[1].HitFlag, 1);
    EXPECT_EQ(FloatCount("9"), 8);
    DrawUntilFree();
    EXPECT_EQ(Mons[1].Hp, 1000 - 9);
}

// --- A strike: the damage raised to 1, the monster dead below 1 HP or else hit, the number
// in blue on its cell ---

struct StrikeCase {
    const char* name;
    int32_t hp;        // the monster's HP before
    int32_t dc;        // the hero's Dc and DcMax: 震气斩 deals Dc + 2 at level 1
    const char* left;  // its HP and HitFlag after, the number with its cell and colour
};

class StrikeTest : public SkillWorld, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTest, HpHitFlagAndNumber) {
    const StrikeCase& c = GetParam();
    Hero.M[4] = "F41";
    Hero.Dc = Hero.DcMax = c.dc;
    MonRec& m = Target(1, HeroCellX() + 1, HeroCellY(), c.hp);
    AddSpell(4, 0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) Draw();
    const FloatTextRec& f = FloatTexts[1];
    EXPECT_EQ(std::to_string(m.Hp) + " " + std::to_string(m.HitFlag) + " " + f.Text + " " +
                  std::to_string(f.X - HeroCellX()) + "," + std::to_string(f.Y - HeroCellY()) +
                  " " + std::to_string(f.R) + "," + std::to_string(f.G) + "," + std::to_string(f.B),
              c.left);
}

INSTANTIATE_TEST_SUITE_P(Strikes, StrikeTest,
                         ::testing::Values(StrikeCase{"Survives", 8, 5, "1 1 7 0,-1 100,100,255"},
                                           StrikeCase{"DiesAtZero", 7, 5, "0 0 7 0,-1 100,100,255"},
                                           StrikeCase{"DiesBelow", 6, 5, "0 0 7 0,-1 100,100,255"},
                                           StrikeCase{"RaisedToOne", 5, -20,
                                                      "4 1 1 0,-1 100,100,255"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- 斩空 ---

class ZhanKongTest : public SkillWorld {
protected:
    // A swing at DcSpeed `speed` toward two monsters two and three cells right of the hero;
    // `paralyse_at` paralyses the hero for ten frames once the runner saw that ActFrame.
    void Swing(int32_t speed, int32_t paralyse_at = -1) {
        Hero.M[2] = "F13";
        Hero.Dc = Hero.DcMax = 5;
        Hero.DcSpeed = speed;
        Hero.Direction = 2;
        Target(1, HeroCellX() + 2, HeroCellY());
        Target(2, HeroCellX() + 3, HeroCellY());
        Hero.ActState = "攻击";
        Hero.ActFrame = 0;
        Hero.ActStep = 0;
        FixedRandom rnd({0.0});  // the skill triggers; every roll low
        bool paralysed = false;
        for (int32_t f = 0; f < 80 && !(f > 0 && Hero.ActState == kActIdle); ++f) {
            PlayerTick();
            Draw();
            if (Hero.ActFrame == paralyse_at && !paralysed) {
                Hero.Paralysed = 10;
                paralysed = true;
            }
        }
    }
    int32_t Strikes(int32_t n, int32_t per_hit) const { return (1000 - Mons[n].Hp) / per_hit; }
};

TEST_F(ZhanKongTest, StrikesTwoAndThreeCellsAheadOncePerSwingOrTwiceAtSomeSpeeds) {
    struct Case {
        int32_t speed, strikes;
    };
    for (const Case& c :
         {Case{5, 1}, Case{0, 1}, Case{6, 2}, Case{8, 2}, Case{9, 2}, Case{10, 1}}) {
        SCOPED_TRACE(c.speed);
        SetUp();
        Swing(c.speed);
        // 5 + Luck 0 + L 3 + 3 × j: 11 on the near cell, 14 on the far one.
        EXPECT_EQ(Strikes(1, 11), c.strikes);
        EXPECT_EQ(Strikes(2, 14), c.strikes);
        EXPECT_EQ(SpellSlots[1].Kind, 0);  // ended with the swing
    }
}

TEST_F(ZhanKongTest, AParalysedSwingStrikesAndSoundsOnce) {
    Swing(5, 20);
    EXPECT_EQ(Strikes(1, 11), 1);
    EXPECT_EQ(SoundCount("斩空"), 1);
    SetUp();
    Swing(5, 18);
    EXPECT_EQ(SoundCount("斩空"), 1);
}

// --- 炼尸咒 ---

struct CorpseCase {
    const char* name;
    int32_t kind_hp;
    std::vector<double> draws;  // the refine test, then the potion tests
    const char* potion;
};

class CorpseTest : public SkillWorld, public ::testing::WithParamInterface<CorpseCase> {};

TEST_P(CorpseTest, PotionByTheCorpseKindsHp) {
    const CorpseCase& c = GetParam();
    Hero.M[5] = "??1";
    Kind(1).Hp = c.kind_hp;
    Mons[7].Kind = 1;
    const int32_t x = HeroCellX() + 1, y = HeroCellY();
    Corpses.Set(x, y, 7);
    AddSpell(5, x, y, 0, 0);
    for (int i = 0; i < 14; ++i) Draw();
    FixedRandom rnd(c.draws);
    Draw();
    EXPECT_EQ(Corpses.Get(x, y), 0);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0], std::string("#give ") + c.potion + " 1");
    EXPECT_EQ(MessageLines[1].Text, std::string(c.potion) + " 练成");
}

INSTANTIATE_TEST_SUITE_P(
    Bands, CorpseTest,
    ::testing::Values(CorpseCase{"Small", 99, {0, 0}, "魔法药小"},
                      CorpseCase{"SmallElse", 99, {0, 0.99}, "金创药小"},
                      CorpseCase{"Medium100", 100, {0, 0}, "金创药中"},
                      CorpseCase{"Medium300", 300, {0, 0.99, 0}, "魔法药中"},
                      CorpseCase{"MediumElse", 300, {0, 0.99, 0.99, 0.99, 0.99}, "凝神玉露"},
                      CorpseCase{"Large301", 301, {0, 0}, "金创药大"},
                      CorpseCase{"Large500", 500, {0, 0.99, 0.99, 0.99, 0}, "热血之源"},
                      CorpseCase{"Strong501", 501, {0, 0.99, 0.99, 0}, "热血震怒"},
                      CorpseCase{"StrongElse", 501, {0, 0.99, 0.99, 0.99}, "自然震怒"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillWorld, CorpseRefiningByLevelAndBadCorpses) {
    struct Case {
        const char* level;
        double draw;
        bool refined;
    };
    // Rnd × 10 rounded to even: 0.05 gives 0, 0.06 gives 1, 0.35 gives 4 (3.5 to even).
    for (const Case& c : {Case{"??0", 0.05, true}, Case{"??0", 0.06, false},
                          Case{"F33", 0.34, true}, Case{"F33", 0.35, false}}) {
        SCOPED_TRACE(c.draw);
        SetUp();
        Hero.M[5] = c.level;
        Kind(1).Hp = 50;
        Mons[7].Kind = 1;
        Corpses.Set(10, 10, 7);
        AddSpell(5, 10, 10, 0, 0);
        for (int i = 0; i < 14; ++i) Draw();
        FixedRandom rnd({c.draw, 0.0});
        Draw();
        EXPECT_EQ(given.size(), c.refined ? 1u : 0u);
        EXPECT_EQ(Corpses.Get(10, 10), 0);  // used up either way
    }
    // A corpse number that names no monster, a cell off the map: nothing happens.
    SetUp();
    Hero.M[5] = "??3";
    Corpses.Set(10, 10, 4000);
    AddSpell(5, 10, 10, 0, 0);
    AddSpell(5, 0, -5, 0, 0);
    DrawUntilFree();
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(Hero.Mp, 496);
    // Short of MP: its sound has played all the same.
    sounds.clear();
    Hero.Mp = 1;
    AddSpell(5, 10, 10, 0, 0);
    Draw();
    EXPECT_EQ(SpellSlots[1].Kind, 0);
    EXPECT_EQ(SoundCount("炼尸咒"), 1);
}

// --- The build's variant points ---

TEST_F(SkillWorld, VariantPointsChangeOnlyTheirRule) {
    SkillRules rules;
    rules.CorpseSoundAfterMp = true;
    rules.SpiritHealPays = false;
    rules.HealShortMpShows = true;
    rules.LastRollCellAlpha = [](int32_t tick) { return 255 - 30 * tick; };
    SetSkillRules(rules);
    Hero.Mp = 1;
    AddSpell(5, 10, 10, 0, 0);
    Draw();
    EXPECT_EQ(SoundCount("炼尸咒"), 0);
    AddSpell(8, 0, 0, 0, 0);  // short: its first picture, and the runner goes on
    AddSpell(11, 10, 10, 0, 1);
    Draw();
    EXPECT_EQ(ShownOf(8).size(), 1u);
    EXPECT_EQ(SpellSlots[2].Tick, 1);
    DrawUntilFree();
    AddSpell(8, 0, 0, 0, 1);  // the spirit's heal: a picture only
    EXPECT_EQ(DrawUntilFree(), 39);
    EXPECT_EQ(HealPool, 0);
    Hero.Mp = 100;
    Hero.Direction = 2;
    AddSpell(12, HeroCellX(), HeroCellY(), 2, 0);  // a last cell fades
    shown.clear();
    DrawUntilFree();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front().alpha, 225);
    EXPECT_EQ(shown.back().alpha, 15);
}

}  // namespace
}  // namespace kz

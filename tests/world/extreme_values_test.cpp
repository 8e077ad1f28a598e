// A hero and monsters at the ends of the 32-bit range, as a script's "#CHANGE", a save or a
// monster table can make them: the rules play them with saturated sums (the sanitizer build
// stops at the first sum that leaves 32 bits).
#include <gtest/gtest.h>

#include <climits>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"
#include "world/level_up.h"
#include "world/spirit_step.h"

namespace kz {
namespace {

using testing::CombatWorld;

class ExtremeValuesTest : public CombatWorld {};

TEST_F(ExtremeValuesTest, RegenerationAtTheTopOfTheRange) {
    // "#CHANGE HPMAX = 2147483647" then "#CHANGE HP = 2147483647".
    Hero.HP = Hero.HpMax = INT_MAX;
    Hero.Mp = Hero.MpMax = INT_MAX;
    for (int32_t second = 0; second < 3; ++second) {
        clock.Advance(8001);
        PlayerTick();
        EXPECT_EQ(Hero.HP, INT_MAX);
        EXPECT_EQ(Hero.Mp, INT_MAX);
    }
    EXPECT_EQ(FloatCount("1"), 0);
}

TEST_F(ExtremeValuesTest, MonsterBlowsOnTheLowestDefences) {
    struct Case {
        const char* name;
        int32_t act_type;
        int32_t hero_hp;
    };
    for (const Case& c : {Case{"melee on Df", 0, 100}, Case{"ranged on Mf", 4, 100},
                          Case{"on a hero below 0", 0, INT_MIN + 1}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        MonKindRec& kind = Kind(1);
        kind.ActType = c.act_type;
        kind.Dc = kind.DcMax = 2;
        kind.zd = 100;
        kind.XiHP = 10;
        kind.Hp = INT_MAX;
        Hero.HP = c.hero_hp;
        Hero.Df = Hero.DfMax = Hero.Mf = Hero.MfMax = INT_MIN;
        Hero.Luck = INT_MIN;
        MonRec& m = PlaceMonster(1, HeroCellX() + 1, HeroCellY());
        m.Hp = INT_MAX;
        m.State = "攻击";
        m.StateFrame = 14;
        m.AnimStep = 3;
        m.LastAction = clock.now();
        FixedRandom rnd({0.9});  // every blow lands; poison, life steal
        MonsterTick();
        EXPECT_EQ(Hero.HP, 0) << "2 less the lowest defence takes everything";
        EXPECT_EQ(Hero.Poisoned, INT_MAX) << "800 less 50 times the lowest luck";
        EXPECT_EQ(m.Hp, INT_MAX);
        EXPECT_EQ(FloatCount(StrInt(INT_MAX)), 1);
    }
}

TEST_F(ExtremeValuesTest, HeroBlowOnTheWidestRanges) {
    MonRec& m = PlaceMonster(1, HeroCellX() + 1, HeroCellY());
    MonKindRec& kind = Kind(1);
    kind.Nb = INT_MIN;
    kind.Df = INT_MIN;
    kind.DfMax = INT_MAX;
    m.Hp = INT_MAX;
    Hero.Acc = INT_MAX;
    Hero.Dc = INT_MIN;
    Hero.DcMax = INT_MAX;
    Hero.Luck = INT_MAX;
    Hero.DcSpeed = 10;
    Hero.ItemSlots[1].Name = "木剑";
    Hero.ItemSlots[1].Pic2 = 1;
    Hero.ItemSlots[1].Ex = INT_MAX;
    MouseTileX = 8;
    MouseTileY = 7;
    MouseLeftHeld = 1;
    // Every roll 0: a lucky blow of Dc + Luck = -1, plus the weapon's 1073741, less the
    // lowest defence: far past 32 bits.
    FixedRandom rnd({0.0});
    for (int32_t f = 0; f <= 4; ++f) PlayerTick();
    EXPECT_EQ(m.Hp, 0);
    EXPECT_EQ(FloatCount(StrInt(INT_MAX)), 1);
}

TEST_F(ExtremeValuesTest, DeathAndLevelUpAtTheTop) {
    // The death box's line compares Ex with Level × Level × 8 × 0.25.
    Hero.Level = INT_MAX;
    Hero.Ex = INT_MAX;
    Hero.HP = -3;  // "#CHANGE HP = -2.5"
    PlayerTick();
    EXPECT_EQ(Hero.ActState, kActDying);
    // A level-up with every point it raises at the top already.
    SetUp();
    Hero.Level = 14;
    Hero.Ex = INT_MAX;
    Hero.LevelPoint = Hero.SpPoint = Hero.Heavy = INT_MAX;
    Hero.Df = Hero.DfMax = INT_MAX;
    Hero.HpMax = INT_MAX;
    CheckLevelUp();
    EXPECT_GE(Hero.Level, 15);
    EXPECT_EQ(Hero.LevelPoint, INT_MAX);
    EXPECT_EQ(Hero.SpPoint, INT_MAX);
    EXPECT_EQ(Hero.Heavy, INT_MAX);
    EXPECT_EQ(Hero.Df, INT_MAX);
    EXPECT_EQ(Hero.HP, INT_MAX);
}

TEST_F(ExtremeValuesTest, SpiritOfTheTopLevelPoisons) {
    SetSpiritRules(SpiritRules{});
    Spirit = SpiritRec{};
    Spirit.State = "停止";
    Spirit.Level = INT_MAX;  // "#CHANGE BBLEVEL = 2147483647"
    Spirit.X = ViewLeft + 8;
    Spirit.Y = ViewTop + 8;
    MonRec& m = PlaceMonster(1, ViewLeft + 4, ViewTop + 6);
    FixedRandom rnd({0.4});  // the monster's cell is picked
    SpiritTick();
    EXPECT_EQ(m.Poisoned, INT_MAX) << "600 and more, plus 50 times the level";
}

TEST_F(ExtremeValuesTest, SnowOnAMonsterAtTheBottom) {
    Snowing = 1;
    Hero.M[10] = "F19";
    MonRec& m = PlaceMonster(1, HeroCellX() + 3, HeroCellY());
    m.Hp = INT_MIN + 1;
    m.StateFrame = 9;
    MonsterTick();
    EXPECT_EQ(m.Hp, 0);
}

}  // namespace
}  // namespace kz

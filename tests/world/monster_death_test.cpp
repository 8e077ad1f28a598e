/*
 * Runs a monster's death against a real save file and the sample item table. StartMonsterDeath
 * pays out the experience, which can raise the hero's level and save him. MonsterDyingStep then
 * plays the frames one by one: the drops fall on frame 16, and by frame 39 the monster's cell is
 * cleared and a corpse lies there. The tests share monster 1 and the global world state, and those
 * that check drops fix the random source before the frames run.
 */
#include "world/monster_death.h"

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "platform/core/random.h"
#include "world/attribute_panel.h"
#include "world/hooks.h"
#include "world/level_up.h"
#include "world/state.h"

namespace kz {
namespace {

class MonsterDeathTest : public ItemsTest {
protected:
    // Monster 1 of a kind with that experience and drop list, dying on (50, 50).
    MonRec& Dying(int32_t ex, std::vector<std::pair<std::string, int32_t>> drops = {},
                  int32_t hp = 160) {
        MonKinds.Redim(1);
        MonKindCount = 1;
        MonKindRec& kind = MonKinds[1];
        kind.Ex = ex;
        kind.Hp = hp;
        // The drop list is laid out as the table loader leaves it: the count as text in 0, names
        // from 1, chances from 32. The second drop is thus Items[2] with its chance in Items[33].
        kind.Items[0] = std::to_string(drops.size());
        for (size_t j = 0; j < drops.size(); ++j) {
            kind.Items[static_cast<long>(j + 1)] = drops[j].first;
            kind.Items[static_cast<long>(j + 32)] = std::to_string(drops[j].second);
        }
        MonRec& mon = Mons[1];
        mon.Kind = 1;
        mon.X = 50;
        mon.Y = 50;
        MapCells.Set(50, 50, "M0001");
        return mon;
    }

    int32_t Count(const std::string& text) {
        int32_t n = 0;
        for (int i = 1; i <= 20; ++i) n += MessageLines[i].Life > 0 && MessageLines[i].Text == text;
        return n;
    }

    // Runs the dying frames the monsters' step would run, up to and including `last`.
    bool RunTo(MonRec& mon, int32_t last) {
        // Each call starts the death over before it steps, and the result is that of the last step
        // run. A test that wants one more frame steps it by hand instead.
        bool ended = StartMonsterDeath(1);
        while (mon.StateFrame < last) {
            ++mon.StateFrame;
            ended = MonsterDyingStep(1);
        }
        return ended;
    }
};

TEST_F(MonsterDeathTest, OneKillTwoLevels) {
    const std::filesystem::path file = MakeSavedHero(1);
    Hero.HP = Hero.HpMax = 10;
    Hero.Ex = 0;
    Hero.Heavy = 20;
    // Level 1 costs 10 and level 2 costs 40, so 50 points pay for exactly two levels and leave 0.
    MonRec& mon = Dying(50);
    StartMonsterDeath(1);
    EXPECT_EQ(mon.State, "死亡 ");
    EXPECT_EQ(Hero.Level, 3);
    EXPECT_EQ(Hero.Ex, 0);
    EXPECT_EQ(Hero.LevelPoint, 1);
    EXPECT_EQ(Hero.SpPoint, 2);
    EXPECT_EQ(Hero.Heavy, 23);
    EXPECT_EQ(Hero.HpMax, 14);
    EXPECT_EQ(Hero.HP, 14);
    EXPECT_EQ(Count("恭喜您升级了！"), 2);
    EXPECT_EQ(Count("游戏已存档"), 2);
    int32_t level_ups = 0;
    for (const EffectSlotRec& e : EffectSlots) level_ups += e.Kind == kEffectLevelUp;
    EXPECT_EQ(level_ups, 2);
    // The file holds level 3, so the second save was written after the second level was gained.
    EXPECT_EQ(LoadSaveFile(file).hero.Level, 3);
}

TEST_F(MonsterDeathTest, ExperienceRules) {
    MakeSavedHero(99);
    Hero.HP = 1;
    Dying(500);
    StartMonsterDeath(1);
    EXPECT_EQ(Hero.Ex, 0);  // no experience at the top level

    Hero.Level = 1;
    Hero.HP = 0;  // a dead hero gains experience but no level
    Dying(500);
    StartMonsterDeath(1);
    EXPECT_EQ(Hero.Ex, 500);
    EXPECT_EQ(Hero.Level, 1);

    EXPECT_EQ(LevelUpExperience(14), 1960);
    // The need grows with the square of the level, which no longer fits 32 bits here; the result
    // is held at INT32_MAX instead of wrapping, for a negative level of this size too.
    EXPECT_EQ(LevelUpExperience(INT32_MAX), INT32_MAX);  // no overflow on any level
    EXPECT_EQ(LevelUpExperience(INT32_MIN), INT32_MAX);
}

TEST_F(MonsterDeathTest, LevelUpWhileTransformedKeepsTheDefencePoint) {
    MakeSavedHero(14);
    Hero.HP = 5;
    Hero.Df = 2;
    Hero.DfMax = 4;
    BackupBaseStats();
    BodyLook = 102;
    // One point short of level 15, so that the single point below tips it.
    Hero.Ex = LevelUpExperience(14) - 1;
    GainExperience(1);
    EXPECT_EQ(Hero.Level, 15);
    EXPECT_EQ(Hero.DfMax, 5);
    RestoreBaseStats();
    // RestoreBaseStats brings back the backed-up Df, so the level up must raise the backup as well
    // as the live value: 2 + 1 = 3. Otherwise the point would be lost with the transformation.
    EXPECT_EQ(Hero.Df, 3);
    EXPECT_EQ(Hero.DfMax, 5);
}

TEST_F(MonsterDeathTest, StoryEvents) {
    MakeSavedHero();
    Hero.HP = 1;
    RaiseStoryEvent(33);
    EXPECT_EQ(Et[33], 1);
    EXPECT_EQ(GamePause, 1);
    // Cleared so that a pause set by either of the next two numbers would show; both must be
    // ignored, without a second save.
    GamePause = 0;
    RaiseStoryEvent(41);
    RaiseStoryEvent(-3);
    EXPECT_EQ(GamePause, 0);
    EXPECT_EQ(Count("游戏已存档"), 1);
}

TEST_F(MonsterDeathTest, DropsAreLaidAroundTheMonsterOnFrameSixteen) {
    // Hit points of 160 earn no potions, so only the listed names can fall.
    MonRec& mon = Dying(0, {{"木剑", 1}, {"金币100", 0}, {"没有这个", 1}, {"铁剑", 1}}, 160);
    // Blocks the second cell of the scan, which runs down each column from the left: (49, 49)
    // takes the first drop, (49, 50) is passed over and (49, 51) takes the next.
    MapLayers.Set(3, 1, 49, 50, "0-");
    FixedRandom random({0.0});
    EXPECT_FALSE(RunTo(mon, 15));
    EXPECT_EQ(GroundItemCount, 0);
    ++mon.StateFrame;
    EXPECT_TRUE(MonsterDyingStep(1));
    ASSERT_EQ(GroundItemCount, 3);
    EXPECT_EQ(GroundItemList[1].Name, "木剑");
    EXPECT_EQ(std::pair(GroundItemList[1].X, GroundItemList[1].Y), std::pair(49, 49));
    // The amount is rolled too: 100 in the list comes out as 50 with the roll at 0.0.
    EXPECT_EQ(GroundItemList[2].Name, "金币50");
    EXPECT_EQ(std::pair(GroundItemList[2].X, GroundItemList[2].Y), std::pair(49, 51));
    EXPECT_EQ(GroundItemList[3].Name, "铁剑");  // the unknown name used no cell
    EXPECT_EQ(std::pair(GroundItemList[3].X, GroundItemList[3].Y), std::pair(50, 49));
    EXPECT_EQ(GroundItems.Get(50, 50), 0);

    RunTo(mon, 39);
    EXPECT_EQ(MapCells.Get(50, 50), "");
    EXPECT_EQ(Corpses.Get(50, 50), 1);
}

TEST_F(MonsterDeathTest, TheScanEndsOnlyOnceEveryNameIsPlaced) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> drops;
        int32_t width;  // of the sub-map: a width of 2 leaves no cell that takes a drop
        bool ends;
        int32_t laid;
    };
    const Case cases[] = {
        {"nothing rolled", {}, 100, true, 0},
        {"all placed", {{"木剑", 1}, {"铁剑", 1}}, 100, true, 2},
        {"rings run out first", {{"木剑", 1}}, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonRec& mon = Dying(0, c.drops, 160);
        MapWidth[1] = c.width;
        // The cases share one world, so the items laid by the case before must not be counted.
        GroundItemCount = 0;
        FixedRandom random({0.0});
        RunTo(mon, 15);
        ++mon.StateFrame;
        EXPECT_EQ(MonsterDyingStep(1), c.ends);
        EXPECT_EQ(GroundItemCount, c.laid);
    }
}

TEST_F(MonsterDeathTest, TheDeathCryFollowsTheSoundSetting) {
    std::vector<std::string> sounds;
    hooks().PlayWavMci = [&sounds](const std::string& stem) { sounds.push_back(stem); };
    for (int32_t music : {0, 1}) {
        GameMusic = music;
        MonRec& mon = Dying(0);
        MonKinds[1].Wav = "鸡";
        RunTo(mon, 12);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"鸡-4"}));
    // The hook refers to the local `sounds`, which is gone by the time TearDown runs, so it is
    // dropped here.
    hooks() = Hooks{};
}

TEST_F(MonsterDeathTest, MoreThanFifteenNamesAllDropWhileCellsLast) {
    std::vector<std::pair<std::string, int32_t>> drops(20, {"金创药小", 1});
    // The ring next to the monster has 8 cells and the one after it 16, so 20 drops need both.
    MonRec& mon = Dying(0, drops, 0);
    FixedRandom random({0.0});
    EXPECT_EQ(RollDrops(MonKinds[1]).size(), 20u);
    RunTo(mon, 16);
    EXPECT_EQ(GroundItemCount, 20);
}

TEST_F(MonsterDeathTest, PotionsByTheKindsHitPoints) {
    const struct {
        int32_t hp;
        std::vector<std::string> names;
    } cases[] = {
        {0, {}},   {80, {"金创药小", "魔法药小"}}, {81, {"金创药中", "魔法药中"}}, {151, {}},
        {200, {}}, {201, {"金创药大", "魔法药大"}}};
    // The bounds matter here: 80 still gives the small pair and 81 the middle one, 151 and 200
    // give none, and 201 gives the large pair. The empty drop list leaves potions as the only
    // possible result.
    for (const auto& c : cases) {
        MonKindRec kind;
        kind.Items[0] = "0";
        kind.Hp = c.hp;
        FixedRandom random({0.0});
        EXPECT_EQ(RollDrops(kind), c.names) << c.hp;
    }
}

TEST_F(MonsterDeathTest, ExperienceLabel) {
    // The share is taken of 10 times the level squared: 45 of 90 on level 3, 5 of 10 on level 1,
    // 25 of 250 on level 5. Level 0 needs 0 points and must give 0% without a division.
    EXPECT_EQ(ExpPercentText(45, 3), "50%");
    EXPECT_EQ(ExpPercentText(0, 3), "0%");
    EXPECT_EQ(ExpPercentText(0, 0), "0%");
    EXPECT_EQ(ExpPercentText(5, 1), "50%");
    EXPECT_EQ(ExpPercentText(25, 5), "10%");
    EXPECT_EQ(AccuracyWord(5), "很低");
    EXPECT_EQ(AccuracyWord(6), "低");
    EXPECT_EQ(AccuracyWord(12), "很好");
    EXPECT_EQ(AccuracyWord(-1), "");
    EXPECT_EQ(DodgeWord(4), "中");
}

}  // namespace
}  // namespace kz

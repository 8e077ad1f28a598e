#include "mainwindow/death_box.h"

#include "platform/core/random.h"
#include "platform/files/binary.h"
#include "service_fixture.h"
#include "world/hero_move.h"
#include "world/hero_step.h"

namespace kz::test {
namespace {

class DeathBoxTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        hooks().DoMove = [this](const std::string& line) { moves.push_back(line); };
        // The town point becomes the noted line "#move 0101 13 13": map and submap as two digits
        // each, then the cell.
        GoPoint = {1, 1, 13, 13};
    }
    // The hero as he lies dead.
    void Dead(int32_t level, int32_t ex, int32_t money, int32_t hp_max) {
        Hero.Level = level;
        Hero.Ex = ex;
        Hero.Money = money;
        Hero.HpMax = hp_max;
        Hero.HP = 0;
        Hero.ActState = "   ";
        Hero.ActFrame = 15;
        Hero.ActStep = 4;
        Hero.HeroFrame = 264;
        Hero.Poisoned = 90;
        Get("PDead").Visible = true;
    }

    std::vector<std::string> moves;
};

struct RevivalCase {
    const char* name;
    const char* choice;  // the death box's line
    int32_t level, ex, money, hp_max;
    int32_t ex_after, money_after, hp_after;
};

// The figures fit a share of level x level x 8: 15% here, 3% in town. At level 10 that is 120 or
// 24 of 800, so 500 becomes 380 or 476. Gold loses 10% or 1%, fractions dropped: 55 loses 5 or 0.
// Hit points come back at 30% of the maximum, at least 1. At level 2000000000 the product exceeds
// even 64 bits.
const RevivalCase kRevivals[] = {
    {"here", "Label11", 7, 100, 55, 47, 42, 50, 14},
    {"in_town", "Label17", 7, 100, 55, 47, 89, 55, 14},
    {"here_level_10", "Label11", 10, 500, 1000, 100, 380, 900, 30},
    {"in_town_level_10", "Label17", 10, 500, 1000, 100, 476, 990, 30},
    {"experience_not_below_zero", "Label11", 10, 50, 0, 100, 0, 0, 30},
    {"negative_experience_stays", "Label11", 10, -5, 0, 100, -5, 0, 30},
    {"at_least_one_hit_point", "Label11", 1, 0, 0, 3, 0, 0, 1},
    {"negative_gold_loses_nothing", "Label11", 1, 0, -55, 10, 0, -55, 3},
    {"a_huge_level_takes_all_experience", "Label11", 2000000000, 7, 9, 10, 0, 9, 3},
};

class RevivalTable : public DeathBoxTest, public ::testing::WithParamInterface<RevivalCase> {};

TEST_P(RevivalTable, TakesItsShareAndBringsTheHeroBack) {
    const RevivalCase& c = GetParam();
    Dead(c.level, c.ex, c.money, c.hp_max);
    Click(c.choice);
    EXPECT_FALSE(Shown("PDead"));
    EXPECT_EQ(Hero.Ex, c.ex_after);
    EXPECT_EQ(Hero.Money, c.money_after);
    EXPECT_EQ(Hero.HP, c.hp_after);
    EXPECT_TRUE(Hero.ActState == kActIdle);
    EXPECT_EQ(Hero.ActFrame, 0);
    EXPECT_EQ(Hero.ActStep, 0);
    EXPECT_EQ(Hero.HeroFrame, 1);
    const bool in_town = std::string(c.choice) == "Label17";
    // Reviving here cures the poison; in town the 90 stays.
    EXPECT_EQ(Hero.Poisoned, in_town ? 90 : 0);
    EXPECT_EQ(moves,
              in_town ? std::vector<std::string>{"#move 0101 13 13"} : std::vector<std::string>{});
    EXPECT_EQ(sounds, in_town ? std::vector<std::string>{"传送"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Revivals, RevivalTable, ::testing::ValuesIn(kRevivals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathBoxTest, QuittingEndsTheProgramAndLeavesTheSave) {
    const std::filesystem::path save = MakeSaveFile();
    const std::optional<std::string> before = ReadWholeFile(save);
    Dead(3, 10, 10, 10);
    EXPECT_THROW(Click("Label18"), ProgramEnded);
    EXPECT_EQ(ended, ExitStatus::Quit);
    EXPECT_EQ(ReadWholeFile(save), before);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(DeathBoxTest, RevivingHereIsOfferedOnlyAboveAQuarterOfTheReckoning) {
    struct Case {
        int32_t level, ex;
        bool offered;
    };
    // Level 10 reckons 10 x 10 x 8 = 800; a quarter is 200.
    for (const Case& c : {Case{10, 200, false}, Case{10, 201, true}, Case{1, 2, false},
                          Case{2000000000, 2000000000, false}}) {
        SCOPED_TRACE(c.level);
        Hero.Level = c.level;
        Hero.Ex = c.ex;
        Hero.HP = 0;
        Hero.ActState = "停";
        // The line starts in the opposite state, so the tick has to set it both when it is offered
        // and when it is not. At level 1 the quarter is 2, and 2 itself is not enough.
        Get("Label11").Visible = !c.offered;
        FixedRandom keep({0.99});  // nothing is dropped
        PlayerTick();
        EXPECT_TRUE(Shown("PDead"));
        EXPECT_EQ(Shown("Label11"), c.offered);
    }
}

}  // namespace
}  // namespace kz::test

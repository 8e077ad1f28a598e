// The whole sample game played headless by a new hero with a fixed seed, as a player plays it
// without the command box: the village's quests, every area in turn until he is strong enough
// for the next, 金魔 in his lair, the boat to 新月岛, 牛魔王 and his stone, the tomb keeper
// and the ending; then the game again at the difficulty the ending unlocked. It tells how
// long each step took and fails when the road cannot be finished.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "headless_game.h"
#include "mkdata/writers/monster_balance.h"
#include "mkdata/writers/sample_world.h"
#include "sample_player.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz::test {
namespace {

namespace places = world_places;

struct RoadPlan {
    const char* name;
    const char* zhiye;
    uint32_t seed;
    std::vector<int32_t> skills;  // learned in this order as points come
    int32_t cast;                 // the skill he casts, on F1; 0 fights by blows
    std::vector<const char*> pluses;
    friend std::ostream& operator<<(std::ostream& out, const RoadPlan& p) { return out << p.name; }
};

class SampleRoadProbe : public ::testing::TestWithParam<RoadPlan> {
protected:
    void Report(const char* stage, const PlayRecord& r) {
        std::printf("%-10s %s\n", stage, r.Describe().c_str());
        std::fflush(stdout);
    }
};

constexpr uint64_t kMinute = 60'000;

bool Goes(SamplePlayer& player, const WorldCell& portal) {
    return MainMap == portal.main_map && SubMap == portal.sub_map &&
           player.TakePortal(portal.x, portal.y, 2 * kMinute);
}

bool Talks(SamplePlayer& player, const WorldCell& npc, std::initializer_list<const char*> links) {
    if (MainMap != npc.main_map || SubMap != npc.sub_map) return false;
    player.WalkTo(npc.x, npc.y + 2, kMinute);
    player.TalkTo(npc.x, npc.y);
    for (const char* link : links) {
        if (!player.ClickLink(link)) return false;
    }
    return true;
}

TEST_P(SampleRoadProbe, ANewHeroFinishesTheGameAndGoesOnAtTheNextDifficulty) {
    const RoadPlan& plan = GetParam();
    const char* seed = std::getenv("KZ_PROBE_SEED");
    HeadlessGame game(seed != nullptr ? static_cast<uint32_t>(std::atoi(seed)) : plan.seed);
    game.CreateHero("李四", plan.zhiye);
    game.Continue("李四", 1);
    SamplePlayer player(game);
    auto grow = [&] {
        player.SpendPoints(plan.skills, plan.pluses);
        player.WearBetter();
    };
    if (plan.cast > 0) player.LearnSkill(plan.cast, 1);
    grow();

    // The village: the head's potions, the tomb keeper's story.
    ASSERT_TRUE(Talks(player, places::kElder, {"我愿意", "出发"}));
    ASSERT_TRUE(Talks(player, places::kTombKeeper, {"我去把玉石找回来", "我这就去"}));
    EXPECT_EQ(Et[3], 1);

    // 镇安树林 and 骷髅洞, each until he is ready for the next.
    ASSERT_TRUE(Goes(player, places::kVillageEastGate));
    struct Training {
        const char* stage;
        WorldArea area;
        int32_t level;
        WorldCell out, back;
    };
    auto train = [&](const Training& t) {
        const PlayRecord r = player.Train(t.area, t.level, t.out, t.back, 15 * kMinute);
        grow();
        Report(t.stage, r);
        return !r.died && Hero.Level >= t.level;
    };
    ASSERT_TRUE(
        train({"first", places::kFirstField, 3, places::kWoodsWest, places::kVillageEastGate}));
    ASSERT_TRUE(
        train({"woods", places::kDeepWoods, 5, places::kWoodsWest, places::kVillageEastGate}));
    // The village head's reward at level 5.
    ASSERT_TRUE(Goes(player, places::kWoodsWest));
    ASSERT_TRUE(Talks(player, places::kElder, {"谢谢"}));
    EXPECT_EQ(Et[1], 2);
    ASSERT_TRUE(Goes(player, places::kVillageEastGate));
    player.WalkTo(places::kWoodsEast.x - 2, places::kWoodsEast.y, 2 * kMinute);
    ASSERT_TRUE(Goes(player, places::kWoodsEast));
    ASSERT_TRUE(
        train({"cave", places::kSkeletonCave, 7, places::kSkeletonCaveExit, places::kWoodsEast}));

    // Through the village to 齐扬城, the wilds and 金魔洞.
    ASSERT_TRUE(Goes(player, places::kSkeletonCaveExit));
    ASSERT_TRUE(Goes(player, places::kWoodsWest));
    ASSERT_TRUE(Goes(player, places::kVillageSouthGate));
    ASSERT_TRUE(Goes(player, places::kCityEastGate));
    ASSERT_TRUE(train({"wilds", places::kWilds, 9, places::kWildsWest, places::kCityEastGate}));
    ASSERT_TRUE(Goes(player, places::kWildsEast));
    ASSERT_TRUE(train(
        {"lair", places::kGoldDemonHalls, 10, places::kGoldDemonLairExit, places::kWildsEast}));
    bool slain = false;
    PlayRecord r = player.Slay(kind_names::kGoldDemon, 10 * kMinute, &slain);
    Report("金魔", r);
    ASSERT_TRUE(slain) << r.Describe();
    EXPECT_EQ(Et[30], 1);
    player.Loot(10'000);
    grow();

    // To the sea: the carrier of 齐扬城, the fisherman's boat, 新月岛 and 牛魔洞.
    ASSERT_TRUE(Goes(player, places::kGoldDemonLairExit));
    ASSERT_TRUE(Goes(player, places::kWildsWest));
    ASSERT_TRUE(Talks(player, places::kCityCarrier, {"小渔村"}));
    ASSERT_TRUE(Talks(player, places::kFisherman, {"去新月岛", "我不怕，开船吧"}));
    ASSERT_TRUE(
        train({"island", places::kIsland, 12, places::kIslandCave, places::kBullKingLairExit}));
    ASSERT_TRUE(Goes(player, places::kIslandCave));
    ASSERT_TRUE(train(
        {"halls", places::kBullKingHalls, 13, places::kBullKingLairExit, places::kIslandCave}));
    r = player.Slay(kind_names::kBullKing, 10 * kMinute, &slain);
    Report("牛魔王", r);
    ASSERT_TRUE(slain) << r.Describe();
    EXPECT_EQ(Et[33], 1);
    player.Loot(10'000);
    ASSERT_EQ(CountItem("镇墓玉石"), 1);

    // Home, the stone to its tomb, and the ending.
    ASSERT_TRUE(Goes(player, places::kBullKingLairExit));
    player.WalkTo(24, 44, 2 * kMinute);
    player.TalkTo(23, 47);
    ASSERT_TRUE(player.ClickLink("回去"));
    ASSERT_TRUE(Talks(player, places::kSeaCarrier, {"镇安村"}));
    game.AnswerScreens();
    EXPECT_THROW(Talks(player, places::kTombKeeper, {"功德圆满"}), GameEnded);
    Report("ending", player.record());

    // The next start: the hero goes on at the difficulty the ending unlocked.
    game.Restart();
    game.Continue("李四", 2);
    EXPECT_EQ(GameLevel, 2);
    EXPECT_EQ(Et[20], 1);
    EXPECT_EQ(Et[33], 0);
    EXPECT_EQ(std::pair(HeroCellX(), HeroCellY()), std::pair(places::kStart.x, places::kStart.y));
}

INSTANTIATE_TEST_SUITE_P(
    EveryProfession, SampleRoadProbe,
    ::testing::Values(RoadPlan{"Warrior", "战士", 21, {1, 2, 3}, 0, {"LDfAdd", "LDcAdd"}},
                      RoadPlan{"Priest", "道士", 22, {11, 1, 6}, 11, {"LMcAdd", "LDfAdd"}},
                      RoadPlan{"Wizard", "法师", 23, {11, 1, 6}, 11, {"LMcAdd", "LDfAdd"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test

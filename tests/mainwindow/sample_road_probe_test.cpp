// The whole sample game played headless by a new hero of each profession, with each of eight
// fixed seeds, as a player plays it without the command box: the village's quests, every area
// in turn until he is strong enough for the next, 金魔 in his lair, the boat to 新月岛, 牛魔王
// and his stone, the tomb keeper and the ending; then the game again at the difficulty the
// ending unlocked. It tells how long each step took and fails when the road cannot be
// finished, or when the first field leaves him without potions to spare.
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
    std::vector<int32_t> skills;  // learned in this order as points come
    int32_t cast;                 // the skill he casts, on F1; 0 fights by blows
    std::vector<const char*> pluses;
    std::vector<const char*> gear;  // what he buys at the armourer, as the gold comes
};

// A plan played with one seed.
struct RoadCase {
    const RoadPlan* plan;
    uint32_t seed;
    friend std::ostream& operator<<(std::ostream& out, const RoadCase& c) {
        return out << c.plan->name << " with seed " << c.seed;
    }
};

class SampleRoadProbe : public ::testing::TestWithParam<RoadCase> {
protected:
    void Report(const char* stage, const PlayRecord& r) {
        const int32_t potions = HealingPotionsCarried();
        std::printf(
            "%-10s %s; Dc %d-%d Mc %d-%d Df %d-%d Mf %d-%d Acc %d, %s, %d potions, %d gold\n",
            stage, r.Describe().c_str(), Hero.Dc, Hero.DcMax, Hero.Mc, Hero.McMax, Hero.Df,
            Hero.DfMax, Hero.Mf, Hero.MfMax, Hero.Acc,
            Hero.ItemSlots[1].Empty() ? "no weapon" : Hero.ItemSlots[1].Name.c_str(), potions,
            Hero.Money);
        std::fflush(stdout);
    }
};

constexpr uint64_t kMinute = 60'000;

bool Goes(SamplePlayer& player, const WorldCell& portal) {
    return MainMap == portal.main_map && SubMap == portal.sub_map &&
           player.TakePortal(portal.x, portal.y, 5 * kMinute);
}

// The shops of the road and what each sells that he wants: potions for the next area, and
// at the village's armourer the gear of his plan that he can wear and has not.
struct Shop {
    WorldCell at;
    const char* link;  // the link that opens the shop, "" when the NPC's first words do
    std::vector<const char*> potions;
    int32_t count;      // how many of them he likes to carry
    const char* magic;  // the magic potion a caster buys there as many of
};
const WorldCell kIslandFisherman{3, 2, 23, 47};
const Shop kVillageDruggist{{1, 1, 10, 17}, "买药", {"金创药中", "金创药小"}, 10, "魔法药中"};
const Shop kVillageArmourer{{1, 1, 16, 17}, "", {}, 0, ""};
const Shop kCityApothecary{{2, 1, 18, 18}, "买药", {"金创药大", "金创药中"}, 14, "魔法药中"};
const Shop kSeaDruggist{{3, 1, 21, 9}, "买药", {"金创药大"}, 20, "魔法药大"};

bool Owns(const std::string& name) {
    for (int32_t s = 1; s <= kBagLast; ++s) {
        if (Hero.ItemSlots[s].Name == name) return true;
    }
    return false;
}

void Visit(SamplePlayer& player, const Shop& shop, const RoadPlan& plan, bool caster) {
    if (*shop.link == 0 ? !player.Talk(shop.at, {}) : !player.Talk(shop.at, {shop.link})) return;
    // The way home first, then gear, then potions with what is left.
    if (CountItem("回城卷") < 2) player.Buy("回城卷", 2 - CountItem("回城卷"));
    if (shop.potions.empty()) {
        for (const char* item : plan.gear) {
            if (!Owns(item)) player.Buy(item, 1);
        }
    }
    // Potions with what is left, up to what he likes to carry; a caster, who fights by his
    // magic, first carries half as much magic as healing.
    if (caster && *shop.magic != 0 && CountItem(shop.magic) < shop.count / 2)
        player.Buy(shop.magic, shop.count / 2 - CountItem(shop.magic));
    for (const char* potion : shop.potions) {
        const int32_t have = CountItem(potion);
        if (have < shop.count) player.Buy(potion, shop.count - have);
    }
    player.ClickLink("离开");
    player.WearBetter();
}

TEST_P(SampleRoadProbe, ANewHeroFinishesTheGameAndGoesOnAtTheNextDifficulty) {
    const RoadPlan& plan = *GetParam().plan;
    const char* seed = std::getenv("KZ_PROBE_SEED");
    HeadlessGame game(seed != nullptr ? static_cast<uint32_t>(std::atoi(seed)) : GetParam().seed);
    game.CreateHero("李四", plan.zhiye);
    game.Continue("李四", 1);
    SamplePlayer player(game);
    // A hero of few hit points drinks earlier.
    if (plan.cast > 0) player.drink_below = 60;
    auto grow = [&] {
        player.SpendPoints(plan.skills, plan.pluses);
        player.WearBetter();
    };
    if (plan.cast > 0) player.LearnSkill(plan.cast, 1);
    grow();

    const bool caster = plan.cast > 0;
    // The village: the head's potions, the tomb keeper's story.
    ASSERT_TRUE(player.Talk(places::kElder, {"我愿意", "出发"}));
    ASSERT_TRUE(player.Talk(places::kTombKeeper, {"我去把玉石找回来", "我这就去"}));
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
    // The village head's three potions, and what fell there, are mostly still his.
    EXPECT_GE(HealingPotionsCarried(), 2) << "potions to spare after the first field";
    ASSERT_TRUE(
        train({"woods", places::kDeepWoods, 5, places::kWoodsWest, places::kVillageEastGate}));
    // The village head's reward at level 5.
    ASSERT_TRUE(Goes(player, places::kWoodsWest));
    ASSERT_TRUE(player.Talk(places::kElder, {"谢谢"}));
    EXPECT_EQ(Et[1], 2);
    Visit(player, kVillageArmourer, plan, caster);
    Visit(player, kVillageDruggist, plan, caster);
    ASSERT_TRUE(Goes(player, places::kVillageEastGate));
    player.WalkTo(places::kWoodsEast.x - 2, places::kWoodsEast.y, 2 * kMinute);
    ASSERT_TRUE(Goes(player, places::kWoodsEast));
    ASSERT_TRUE(
        train({"cave", places::kSkeletonCave, 7, places::kSkeletonCaveExit, places::kWoodsEast}));

    // Through the village to 齐扬城, the wilds and 金魔洞.
    ASSERT_TRUE(Goes(player, places::kSkeletonCaveExit));
    ASSERT_TRUE(Goes(player, places::kWoodsWest));
    Visit(player, kVillageArmourer, plan, caster);
    Visit(player, kVillageDruggist, plan, caster);
    ASSERT_TRUE(Goes(player, places::kVillageSouthGate));
    Visit(player, kCityApothecary, plan, caster);
    ASSERT_TRUE(Goes(player, places::kCityEastGate));
    ASSERT_TRUE(train({"wilds", places::kWilds, 9, places::kWildsWest, places::kCityEastGate}));
    ASSERT_TRUE(Goes(player, places::kWildsWest));
    Visit(player, kCityApothecary, plan, caster);
    ASSERT_TRUE(Goes(player, places::kCityEastGate));
    ASSERT_TRUE(Goes(player, places::kWildsEast));
    ASSERT_TRUE(train(
        {"lair", places::kGoldDemonHalls, 10, places::kGoldDemonLairExit, places::kWildsEast}));
    // Back to the city for potions, then to 金魔's chamber.
    ASSERT_TRUE(Goes(player, places::kGoldDemonLairExit));
    ASSERT_TRUE(Goes(player, places::kWildsWest));
    Visit(player, kCityApothecary, plan, caster);
    ASSERT_TRUE(Goes(player, places::kCityEastGate));
    player.WalkTo(places::kWildsEast.x - 2, places::kWildsEast.y, 5 * kMinute);
    ASSERT_TRUE(Goes(player, places::kWildsEast));
    // (He may have met 金魔 already, when the boss came out for him.)
    bool slain = Et[30] == 1;
    PlayRecord r;
    if (!slain) r = player.Slay(kind_names::kGoldDemon, 10 * kMinute, &slain);
    Report("金魔", r);
    ASSERT_TRUE(slain) << r.Describe();
    EXPECT_EQ(Et[30], 1);
    player.Loot(10'000, 6);
    grow();

    // To the sea: the carrier of 齐扬城, the fisherman's boat, 新月岛 and 牛魔洞.
    ASSERT_TRUE(Goes(player, places::kGoldDemonLairExit));
    ASSERT_TRUE(Goes(player, places::kWildsWest));
    Visit(player, kCityApothecary, plan, caster);
    ASSERT_TRUE(player.Talk(places::kCityCarrier, {"小渔村"}));
    Visit(player, kSeaDruggist, plan, caster);
    ASSERT_TRUE(player.Talk(places::kFisherman, {"去新月岛", "我不怕，开船吧"}));
    ASSERT_TRUE(
        train({"island", places::kIsland, 12, places::kIslandCave, places::kBullKingLairExit}));
    // Over the sea for potions before the halls of 牛魔洞, and again before 牛魔王.
    auto restock = [&] {
        return player.Talk(kIslandFisherman, {"回去"}) &&
               (Visit(player, kSeaDruggist, plan, caster), true) &&
               player.Talk(places::kFisherman, {"去新月岛", "我不怕，开船吧"});
    };
    ASSERT_TRUE(restock());
    ASSERT_TRUE(Goes(player, places::kIslandCave));
    ASSERT_TRUE(train(
        {"halls", places::kBullKingHalls, 13, places::kBullKingLairExit, places::kIslandCave}));
    ASSERT_TRUE(Goes(player, places::kBullKingLairExit));
    ASSERT_TRUE(restock());
    ASSERT_TRUE(Goes(player, places::kIslandCave));
    slain = Et[33] == 1;
    if (!slain) r = player.Slay(kind_names::kBullKing, 10 * kMinute, &slain);
    Report("牛魔王", r);
    ASSERT_TRUE(slain) << r.Describe();
    EXPECT_EQ(Et[33], 1);
    player.Loot(20'000, 10);
    ASSERT_EQ(CountItem("镇墓玉石"), 1);

    // Home by a town scroll (or by the boat and the carrier), the stone to its tomb, and the
    // ending.
    if (!player.UseItem("回城卷")) {
        ASSERT_TRUE(Goes(player, places::kBullKingLairExit));
        ASSERT_TRUE(player.Talk(kIslandFisherman, {"回去"}));
        ASSERT_TRUE(player.Talk(places::kSeaCarrier, {"镇安村"}));
    }
    ASSERT_EQ(std::pair(MainMap, SubMap), std::pair(1, 1));
    game.AnswerScreens();
    EXPECT_THROW(player.Talk(places::kTombKeeper, {"功德圆满"}), GameEnded);
    Report("ending", player.record());

    // The next start: the hero goes on at the difficulty the ending unlocked.
    game.Restart();
    game.Continue("李四", 2);
    EXPECT_EQ(GameLevel, 2);
    EXPECT_EQ(Et[20], 1);
    EXPECT_EQ(Et[33], 0);
    EXPECT_EQ(std::pair(HeroCellX(), HeroCellY()), std::pair(places::kStart.x, places::kStart.y));
}

const RoadPlan kPlans[] = {
    {"Warrior",
     "战士",
     {1, 2, 3},
     0,
     {"LDfAdd", "LDcAdd"},
     {"斩马刀", "铁剑", "木剑", "轻型盔甲", "布衣(男)", "铁手镯", "铁戒指", "青铜头盔", "布鞋"}},
    {"Priest",
     "道士",
     {11, 1, 6},
     11,
     {"LMcAdd", "LDfAdd"},
     {"降魔杖", "桃木剑", "道袍", "布衣(男)", "铁手镯", "魔力戒指", "青铜头盔", "布鞋"}},
    {"Wizard",
     "法师",
     {11, 1, 6},
     11,
     {"LMcAdd", "LDfAdd"},
     {"降魔杖", "法杖", "法袍", "布衣(女)", "铁手镯", "魔力戒指", "青铜头盔", "布鞋"}},
};

// Every plan with the seeds 1 to 8: each case is a test of its own, so that they run side by
// side.
std::vector<RoadCase> RoadCases() {
    std::vector<RoadCase> cases;
    for (const RoadPlan& plan : kPlans) {
        for (uint32_t seed = 1; seed <= 8; ++seed) cases.push_back({&plan, seed});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryProfession, SampleRoadProbe, ::testing::ValuesIn(RoadCases()),
                         [](const auto& info) {
                             return std::string(info.param.plan->name) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace kz::test

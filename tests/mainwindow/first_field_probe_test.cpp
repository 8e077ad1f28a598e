// The balance probe: a new hero of each profession, made and continued as a player does it,
// learns a skill with his first point, takes the elder's potions, walks out of the village's east
// gate and hunts the first field of the sample world with a fixed seed. He must clear it alive,
// with potions to spare, and gain a level there, and what he brings home must pay for his first
// forging at the smith's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "headless_game.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/npcs.h"
#include "mkdata/writers/sample_world.h"
#include "sample_player.h"
#include "world/state.h"

namespace kz::test {
namespace {

struct ProbeCase {
    const char* name;
    const char* zhiye;
    int32_t skill;    // what he learns with his first skill point
    int32_t hot_key;  // its hot key, for an active skill he casts
    uint32_t seed;
    friend std::ostream& operator<<(std::ostream& out, const ProbeCase& c) { return out << c.name; }
};

class FirstFieldProbe : public ::testing::TestWithParam<ProbeCase> {};

// Five minutes of game time, resting included, are more than a player needs there.
constexpr uint64_t kHuntMs = 300'000;

TEST_P(FirstFieldProbe, ANewHeroClearsTheFirstFieldAliveGainsALevelAndAffordsTheForge) {
    namespace places = world_places;
    // KZ_PROBE_SEED plays the probe with another seed (to see how much the result depends
    // on luck while the kinds are tuned).
    const char* seed = std::getenv("KZ_PROBE_SEED");
    HeadlessGame game(seed != nullptr ? static_cast<uint32_t>(std::atoi(seed)) : GetParam().seed);
    game.CreateHero("新手", GetParam().zhiye);
    game.Continue("新手", 1);
    ASSERT_EQ(Hero.Level, 1);
    ASSERT_EQ(std::pair(HeroCellX(), HeroCellY()), std::pair(places::kStart.x, places::kStart.y));

    SamplePlayer player(game);
    // His first skill point: a blow that hits more often, or the lightning.
    player.LearnSkill(GetParam().skill, GetParam().hot_key);
    ASSERT_EQ(SkillLevel(Hero, GetParam().skill), 1);
    // The village head's quest: three small potions for the road.
    player.TalkTo(10, 10);
    ASSERT_TRUE(player.ClickLink("我愿意"));
    player.ClickLink("出发");

    const WorldCell gate = places::kVillageEastGate;
    ASSERT_TRUE(player.TakePortal(gate.x, gate.y, 20'000)) << "the way to the east gate";
    ASSERT_EQ(std::pair(MainMap, SubMap),
              std::pair(places::kFirstField.main_map, places::kFirstField.sub_map));
    const int32_t monsters = player.MonstersLeft(places::kFirstField);
    ASSERT_GE(monsters, 8);

    const PlayRecord r = player.Hunt(places::kFirstField, kHuntMs);
    std::printf("%s: %s\n", GetParam().zhiye, r.Describe().c_str());
    EXPECT_FALSE(r.died) << r.Describe();
    EXPECT_EQ(player.MonstersLeft(places::kFirstField), 0) << r.Describe();
    EXPECT_GE(Hero.Level, 2) << r.Describe();
    EXPECT_GE(HealingPotionsCarried(), 2) << "potions to spare: " << r.Describe();

    // Home, where the village head's reward pays for the smith's first forging of the sword
    // he gives with it.
    const WorldCell home = places::kWoodsWest;
    ASSERT_TRUE(player.TakePortal(home.x, home.y, 120'000)) << "the way back to the village";
    ASSERT_TRUE(player.Talk(places::kElder, {"谢谢"})) << "the village head's reward";
    ASSERT_TRUE(player.Talk(places::kSmith, {"锻造武器"}));
    EXPECT_TRUE(player.Forge(item_names::kWoodSword)) << Hero.Money << " gold";
}

// The poisonous spiders beyond the brook: a 道士 at level 2, who crosses it too early and fights
// the spiders and the deer there for half a minute with his bare blows, drinking no potion at
// all, is still alive (time enough for a newcomer to see his danger and drink or run).
class SpiderProbe : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SpiderProbe, ALevelTwoPriestOnBareBlowsLastsHalfAMinuteBeyondTheBrook) {
    HeadlessGame game(GetParam());
    game.CreateHero("新手", "道士");
    game.Continue("新手", 1);
    SamplePlayer player(game);
    player.drink_below = 0;
    const WorldCell gate = world_places::kVillageEastGate;
    ASSERT_TRUE(player.TakePortal(gate.x, gate.y, 20'000));
    for (int i = 0; i < 300 && Hero.Level < 2 && !player.record().died; ++i)
        player.Hunt(world_places::kFirstField, 1000);
    ASSERT_EQ(Hero.Level, 2);
    const WorldCell bridge{1, 2, 27, 45};
    ASSERT_TRUE(player.WalkTo(bridge.x, bridge.y, 60'000));
    const PlayRecord r = player.Hunt(world_places::kDeepWoods, 30'000);
    EXPECT_FALSE(r.died) << r.Describe();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpiderProbe, ::testing::Values(1u, 2u, 3u, 4u));

INSTANTIATE_TEST_SUITE_P(EveryProfession, FirstFieldProbe,
                         ::testing::Values(ProbeCase{"Warrior", "战士", 1, 0, 11},
                                           ProbeCase{"Priest", "道士", 11, 1, 12},
                                           ProbeCase{"Wizard", "法师", 11, 1, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test

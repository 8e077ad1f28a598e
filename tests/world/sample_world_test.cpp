// The sample world's data as a whole: the difficulty tables rise, every way of fighting and
// every kind of item is in them, the areas grow harder along the road, and every teleport,
// spawn and NPC marker leads somewhere real.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "mkdata/writers/items.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monster_balance.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npcs.h"
#include "mkdata/writers/sample_world.h"

namespace kz {
namespace {

namespace places = world_places;
using Cells = std::vector<std::pair<int32_t, int32_t>>;

// Row k of each table must be the same monster, since the tables are compared row by row. The
// strengths must rise strictly, while DcSleep may stay equal but not grow.
TEST(SampleMonsterTables, EachDifficultyIsHarderThanTheOneBefore) {
    const std::vector<SampleMonster> tables[] = {SampleMonsters(1), SampleMonsters(2),
                                                 SampleMonsters(3)};
    for (int32_t level = 2; level <= 3; ++level) {
        const auto& easier = tables[level - 2];
        const auto& harder = tables[level - 1];
        // Stops the test on a mismatch, because the loop indexes both tables by the size of the
        // easier one.
        ASSERT_EQ(easier.size(), harder.size());
        for (size_t k = 0; k < easier.size(); ++k) {
            const SampleMonster& a = easier[k];
            const SampleMonster& b = harder[k];
            SCOPED_TRACE(b.MonName + " on difficulty " + std::to_string(level));
            EXPECT_EQ(a.MonName, b.MonName);
            EXPECT_GT(b.Hp, a.Hp);
            EXPECT_GT(b.Dc, a.Dc);
            EXPECT_GT(b.DcMax, a.DcMax);
            EXPECT_GT(b.Ex, a.Ex);
            EXPECT_GT(b.DfMax, a.DfMax);
            EXPECT_GT(b.MfMax, a.MfMax);
            EXPECT_LE(b.DcSleep, a.DcSleep);
            EXPECT_GE(b.DcMax, b.Dc);
            EXPECT_EQ(b.Event, a.Event);
        }
    }
}

TEST(SampleMonsterTables, EveryTableHoldsEveryWayOfFightingAndBothStoryBosses) {
    for (int32_t level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        bool melee = false, ranged = false, poison = false, paralysis = false;
        // Collects the event numbers above 0, so that 30 and 33 can both be asked for after the
        // scan, whichever rows hold them.
        std::set<int32_t> events;
        for (const SampleMonster& m : SampleMonsters(level)) {
            melee = melee || m.ActType == 0;
            ranged = ranged || m.ActType > 0;
            poison = poison || m.zd > 0;
            paralysis = paralysis || m.MaBi > 0;
            if (m.Event > 0) events.insert(m.Event);
            EXPECT_GE(m.DcSpeed, 1);
            EXPECT_GE(m.StepSpeed, 1);
        }
        EXPECT_TRUE(melee && ranged && poison && paralysis);
        EXPECT_TRUE(events.count(30) == 1 && events.count(33) == 1);
    }
    EXPECT_EQ(FindKindStrength(kind_names::kGoldDemon)->event, 30);
    EXPECT_EQ(FindKindStrength(kind_names::kBullKing)->event, 33);
}

// The drop lists read as the monster table's loader reads them: "chance/name " tokens.
std::vector<std::pair<int32_t, std::string>> Drops(const std::string& items) {
    std::vector<std::pair<int32_t, std::string>> drops;
    std::string rest = items;
    // Each round cuts off the text up to the next blank: "10/a 5/b " gives 10 and a, then 5 and b,
    // and leaves rest empty. A last token without its blank would stay in rest and fail the check
    // below.
    for (size_t blank; (blank = rest.find(' ')) != std::string::npos;
         rest = rest.substr(blank + 1)) {
        const std::string token = rest.substr(0, blank);
        const size_t slash = token.find('/');
        EXPECT_NE(slash, std::string::npos) << token;
        drops.emplace_back(std::stoi(token.substr(0, slash)), token.substr(slash + 1));
    }
    EXPECT_TRUE(rest.empty()) << "a last token without its blank: " << rest;
    return drops;
}

TEST(SampleMonsterTables, DropsNameTableItemsOfEveryKindTheGameUses) {
    std::set<int32_t> types;
    std::set<std::string> dropped;
    for (const SampleMonster& m : SampleMonsters(1)) {
        SCOPED_TRACE(m.MonName);
        const auto drops = Drops(m.Items);
        // The loader keeps no more than 30 drops of a row, so a longer list would lose its tail in
        // the game.
        EXPECT_LE(drops.size(), 30u);
        for (const auto& [chance, name] : drops) {
            EXPECT_GE(chance, 1);
            // Gold carries its amount in the name, as in 金币100, so it is not looked up in the item
            // table.
            if (name.starts_with("金币")) continue;
            const SampleItem* item = FindSampleItem(name);
            ASSERT_NE(item, nullptr) << name;
            types.insert(item->Type);
            dropped.insert(name);
        }
    }
    // The sets must be equal: a type that no longer drops fails the test, and so does a new one
    // that is not listed here.
    EXPECT_EQ(types, (std::set<int32_t>{0, 1, 2, 10, 11, 12, 13, 14, 15, 20, 21, 99}));
    // Every spirit item, the weapons of every profession's way, the corpse skill's potions.
    for (const char* name :
         {"蝙蝠之灵", "鸡之灵",   "恶蛆之灵", "骷髅之灵", "卫士之灵", "教主之灵", "血魔之灵",
          "桃木剑",   "法杖",     "斩马刀",   "降魔杖",   "道袍",     "法袍",     "神水",
          "酒花玉露", "凝神玉露", "热血之源", "自然之源", "热血震怒", "自然震怒"}) {
        EXPECT_EQ(dropped.count(name), 1u) << name;
    }
    // The stone of the story always falls from 牛魔王.
    bool stone = false;
    for (const SampleMonster& m : SampleMonsters(1)) {
        for (const auto& [chance, name] : Drops(m.Items))
            stone =
                stone || (m.MonName == kind_names::kBullKing && name == "镇墓玉石" && chance == 1);
    }
    EXPECT_TRUE(stone);
}

// The kinds spawned on an area of the sample maps.
std::vector<const KindStrength*> KindsIn(const WorldArea& area) {
    std::vector<const KindStrength*> kinds;
    // Sub-maps are numbered from 1, while the vector starts at 0.
    SampleSubMap sub = SampleMainMap(area.main_map)[static_cast<size_t>(area.sub_map - 1)];
    for (int32_t x = area.x0; x <= area.x1; ++x) {
        for (int32_t y = area.y0; y <= area.y1; ++y) {
            const std::string& marker = sub.At(x, y).marker;
            // One entry for each spawn, not for each kind, so a kind placed five times weighs five
            // times in an average. An unknown name is kept as a null pointer for the caller to
            // catch.
            if (marker.starts_with("M")) kinds.push_back(FindKindStrength(marker.substr(1)));
        }
    }
    return kinds;
}

TEST(SampleWorld, TheAreasGrowHarderAlongTheRoad) {
    const WorldArea road[] = {places::kFirstField,   places::kDeepWoods,      places::kSkeletonCave,
                              places::kWilds,        places::kGoldDemonHalls, places::kIsland,
                              places::kBullKingHalls};
    double last = 0;
    for (const WorldArea& area : road) {
        const auto kinds = KindsIn(area);
        // Also keeps the average below from dividing by zero.
        ASSERT_FALSE(kinds.empty());
        double hp = 0;
        for (const KindStrength* k : kinds) {
            ASSERT_NE(k, nullptr);
            // A story boss adds no hit points, so that a single strong monster cannot make its
            // area look harder than the ordinary spawns do. It still counts as a spawn in the
            // division.
            if (k->event == 0) hp += k->hp;
        }
        hp /= static_cast<double>(kinds.size());
        // The average must rise strictly from one area to the next, so the order of `road` is part
        // of the test. The first area only has to be above 0.
        EXPECT_GT(hp, last) << area.main_map << " " << area.sub_map;
        last = hp;
    }
    // The first field holds the two weakest kinds only, and enough of them for a level.
    for (const KindStrength* k : KindsIn(places::kFirstField)) {
        EXPECT_TRUE(std::string(k->name) == kind_names::kScarecrow ||
                    std::string(k->name) == kind_names::kPheasant);
    }
    EXPECT_GE(KindsIn(places::kFirstField).size(), 8u);
}

// A hero who walks straight across the brook's bridge steps off it at either end, on each of
// its rows, and finds the next cell open too: no tree or bush stops him at the landing.
TEST(SampleWorld, TheWoodsBridgeLandsOnOpenGroundAtBothEnds) {
    const WorldArea& bridge = places::kWoodsBridge;
    SampleSubMap woods = SampleMainMap(bridge.main_map)[static_cast<size_t>(bridge.sub_map - 1)];
    for (int32_t y = bridge.y0; y <= bridge.y1; ++y) {
        for (const int32_t x : {bridge.x0 - 2, bridge.x0 - 1, bridge.x1 + 1, bridge.x1 + 2}) {
            const std::string& mark = woods.At(x, y).marker;
            EXPECT_TRUE(mark != "0" && mark != "0-") << x << "," << y;
        }
    }
}

// Wherever a teleport puts the hero, he can walk on from there along his row and his column:
// no rock, tree or bush stands within two cells of him in a straight line.
TEST(SampleWorld, EveryArrivalHasOpenGroundStraightAhead) {
    std::map<int32_t, std::vector<SampleSubMap>> world;
    for (int32_t m = 1; m <= kSampleMainMaps; ++m) world[m] = SampleMainMap(m);
    for (auto& [m, subs] : world) {
        for (SampleSubMap& sub : subs) {
            for (int32_t x = 1; x <= sub.width; ++x) {
                for (int32_t y = 1; y <= sub.height; ++y) {
                    const std::string& target = sub.At(x, y).target;
                    if (target.size() != 12u) continue;
                    const int32_t tm =
                        target.starts_with("ME") ? m : std::stoi(target.substr(0, 2));
                    SampleSubMap& to =
                        world[tm][static_cast<size_t>(std::stoi(target.substr(2, 2)) - 1)];
                    const int32_t tx = std::stoi(target.substr(4, 4)),
                                  ty = std::stoi(target.substr(8, 4));
                    for (const auto& [dx, dy] : Cells{
                             {1, 0}, {2, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}}) {
                        const std::string& mark = to.At(tx + dx, ty + dy).marker;
                        EXPECT_TRUE(mark != "0" && mark != "0-")
                            << to.name << " " << tx + dx << "," << ty + dy << " beside the arrival "
                            << tx << "," << ty;
                    }
                }
            }
        }
    }
}

// What an NPC charges is taken without the green "金币" line that "#CHANGE MONEY" shows, which
// reads as gold found.
TEST(SampleWorld, NoNpcChargesWithTheLineThatReadsAsGoldFound) {
    for (const SampleNpc& n : SampleNpcs()) {
        EXPECT_EQ(n.Inf.find("#CHANGE MONEY -"), std::string::npos) << n.NpcCode;
    }
}

TEST(SampleWorld, TeleportsSpawnsAndNpcsLeadSomewhereReal) {
    std::map<int32_t, std::vector<SampleSubMap>> world;
    // All main maps are built before any teleport is followed, because a target may lie on a main
    // map that the scan has not reached yet.
    for (int32_t m = 1; m <= kSampleMainMaps; ++m) world[m] = SampleMainMap(m);
    std::set<std::pair<std::string, std::string>> npc_rows;
    for (const SampleNpc& n : SampleNpcs()) npc_rows.insert({n.NpcCode, n.map});
    auto free_at = [&](int32_t m, int32_t s, int32_t x, int32_t y) {
        // The main map is looked up with count first, as world[m] would add an empty entry for an
        // unknown number to the map being scanned.
        if (!world.count(m) || s < 1 || s > static_cast<int32_t>(world[m].size())) return false;
        SampleSubMap& sub = world[m][static_cast<size_t>(s - 1)];
        // The outermost cells do not count as free: on a width of 100, x may run from 2 to 99.
        if (x < 2 || y < 2 || x >= sub.width || y >= sub.height) return false;
        const SampleCell& c = sub.At(x, y);
        // A teleport cell is not free either, so no teleport may lead straight onto another one.
        return c.target.empty() && c.marker != "0" && c.marker != "0-" &&
               !c.marker.starts_with("N") && !c.marker.starts_with("M");
    };
    int32_t teleports = 0;
    for (auto& [m, subs] : world) {
        for (size_t s = 0; s < subs.size(); ++s) {
            SampleSubMap& sub = subs[s];
            for (int32_t x = 1; x <= sub.width; ++x) {
                for (int32_t y = 1; y <= sub.height; ++y) {
                    const SampleCell& c = sub.At(x, y);
                    SCOPED_TRACE(sub.name + " " + std::to_string(x) + "," + std::to_string(y));
                    if (!c.target.empty()) {
                        ++teleports;
                        // The fields are cut by position: two characters for the main map, two for
                        // the sub-map, four each for x and y. "030200150040" leads to main map 3,
                        // sub-map 2, cell (15, 40). With "ME" in front the target stays on the
                        // main map it is read from.
                        ASSERT_EQ(c.target.size(), 12u);
                        const int32_t tm =
                            c.target.starts_with("ME") ? m : std::stoi(c.target.substr(0, 2));
                        EXPECT_TRUE(free_at(tm, std::stoi(c.target.substr(2, 2)),
                                            std::stoi(c.target.substr(4, 4)),
                                            std::stoi(c.target.substr(8, 4))))
                            << c.target;
                    }
                    if (c.marker.starts_with("M")) {
                        EXPECT_NE(FindKindStrength(c.marker.substr(1)), nullptr) << c.marker;
                    }
                    if (c.marker.starts_with("N")) {
                        // The last four characters are not part of the code, but the leading N is.
                        // The row must also name this very sub-map; the same code listed for
                        // another map does not count.
                        const std::string code = c.marker.substr(0, c.marker.size() - 4);
                        EXPECT_EQ(npc_rows.count({code, sub.name}), 1u) << code;
                    }
                }
            }
        }
    }
    // Without a lower bound the checks above would also pass on maps that hold no teleports at
    // all.
    EXPECT_GT(teleports, 12);
    // Where the story puts the hero: free cells.
    for (const WorldCell& c : {places::kStart, places::kWoodsEntry}) {
        EXPECT_TRUE(free_at(c.main_map, c.sub_map, c.x, c.y)) << c.main_map << c.sub_map;
    }
}

}  // namespace
}  // namespace kz

/*
 * Checks entering a sub-map and returning to town. Entry has to rebuild the live state, such as
 * Mons and MapCells, from the stored templates in MapMons and MapBlock, then run the map's script
 * and show its minimap. The hooks and the moves list record those outgoing calls so that the tests
 * can compare them.
 */
#include "world/submap_entry.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace kz {
namespace {

using testing::CombatWorld;

class SubMapEntryTest : public CombatWorld {};

TEST_F(SubMapEntryTest, EntryStartsAFreshVisit) {
    std::vector<std::pair<std::string, int32_t>> scripts;
    std::vector<std::pair<int32_t, int32_t>> minimaps;
    hooks().RunScript = [&](const std::string& t, int32_t s) { scripts.emplace_back(t, s); };
    hooks().ShowMinimap = [&](int32_t m, int32_t s) { minimaps.emplace_back(m, s); };
    BuildSubMap(2, 30, 30);
    Kind(1).R = 7;
    // Monster i stands at column 5 + i of row 5, so number 4 is at (9, 5), the cell the visit
    // below disturbs.
    for (int32_t i = 1; i <= 12; ++i) {
        MonRec& t = MapMons[2][i];
        t.X = 5 + i;
        t.Y = 5;
        t.Kind = 1;
        t.Hp = 50;
        t.Direction = 3;
        MapBlock.Set(2, t.X, t.Y, "M" + ZeroPad(i, 4));
    }
    MapMons[2][13].Kind = 1;  // a stale template with no code on the map
    MapMons[2][13].Hp = 80;
    MapScripts[2] = "#SAY hi";

    // A visit: a monster slain, an item and a corpse left, a lock on a monster.
    EnterSubMap(2);
    Mons[4].Hp = 0;
    Mons[4].State = "死亡";
    MapCells.Set(9, 5, "");
    Corpses.Set(9, 5, 4);
    GroundItems.Set(3, 3, 1);
    GroundItemList[1].Name = "金币10";
    GroundItemCount = 1;
    MgcLockTarget = 4;
    PointedMon.Life = 100;

    // Entering the same sub-map again must still reload it: the slain monster is back with the
    // template's 50 Hp.
    EnterSubMap(2);
    EXPECT_EQ(SubMap, 2);
    EXPECT_EQ(MapMonCount, 12);
    EXPECT_EQ(MapCells.Get(9, 5), "M0004");
    EXPECT_EQ(Mons[4].Hp, 50);
    EXPECT_EQ(Mons[4].State, FixedText<3>("停"));
    EXPECT_EQ(Mons[4].Direction, 3);
    // The template leaves R unset here; the 7 comes from the monster's kind.
    EXPECT_EQ(Mons[4].R, 7);
    EXPECT_EQ(Corpses.Get(9, 5), 0);
    EXPECT_EQ(GroundItems.Get(3, 3), 0);
    EXPECT_TRUE(GroundItemList[1].Empty());
    EXPECT_EQ(GroundItemCount, 0);
    EXPECT_EQ(MgcLockTarget, 0);
    EXPECT_EQ(PointedMon.Life, 0);
    EXPECT_EQ(Mons[13].Hp, 80);  // copied, but out of play
    EXPECT_EQ(MapCells.Get(1, 1), "1");
    // Both entries ran the script, so index 1 is the second visit's call.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[1], std::make_pair(std::string("#SAY hi"), -1));
    EXPECT_EQ(minimaps[1], std::make_pair(1, 2));
}

TEST_F(SubMapEntryTest, NumbersOutsideTheMainMapAreRefused) {
    for (int32_t n : {0, 31, -5}) {
        EnterSubMap(n);
        EXPECT_EQ(SubMap, 1);
    }
}

TEST_F(SubMapEntryTest, ReturnToTownBuildsTheMoveLine) {
    struct Case {
        GoPointRec point;
        const char* line;
    };
    // The first two numbers are padded to two digits and joined, the coordinates are not: 2, 10,
    // 105, 7 gives 0210 105 7.
    const Case cases[] = {{{2, 10, 105, 7}, "#move 0210 105 7"},
                          {{1, 1, 13, 13}, "#move 0101 13 13"}};
    for (const Case& c : cases) {
        // Calls pile up across cases, so the list is emptied to count this one alone.
        moves.clear();
        GoPoint = c.point;
        ReturnToTown();
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0], c.line);
    }
}

}  // namespace
}  // namespace kz

/*
 * Checks the shared world state: fixed-width state words, map cells and layers, array range
 * checks, skill strings and the hero's place in the view. The tests write straight to globals such
 * as Hero, MapCells and ViewLeft. The fixture therefore resets the world before each test, so that
 * values left by one do not reach the next.
 */
#include "world/state.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kz {
namespace {

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorldState(); }
};

TEST_F(StateTest, StateWordsAreFixedWidthAndComparedWhole) {
    // The word holds three characters: 攻击 gains a trailing space and 被攻击了 loses its fourth
    // character. Comparison counts the padding, so the bare two-character text is unequal.
    Hero.ActState = "攻击";
    EXPECT_EQ(Hero.ActState.str(), "攻击 ");
    EXPECT_TRUE(Hero.ActState == "攻击 ");
    EXPECT_FALSE(Hero.ActState == "攻击");
    Hero.ActState = "被攻击了";
    EXPECT_EQ(Hero.ActState.str(), "被攻击");
    Spirit.State = "停";
    EXPECT_EQ(Spirit.State.str(), "停 ");
    EXPECT_EQ(HeroRec{}.ActState.str(), "   ");
}

TEST_F(StateTest, CellsOffTheMapAreBlockedAndEmpty) {
    MapCells.Set(5, 6, "M0013");
    MapCells.Set(0, 6, "M0001");    // ignored
    MapCells.Set(201, 6, "M0001");  // ignored
    EXPECT_EQ(MonsterAt(5, 6), 13);
    // Coordinates run from 1 to 200. Outside them a cell reads "1", blocked, while MonsterAt and
    // Corpses give 0.
    EXPECT_EQ(MapCells.Get(0, 1), "1");
    EXPECT_EQ(MapCells.Get(1, 201), "1");
    EXPECT_EQ(MapCells.Get(200, 200), "");
    EXPECT_EQ(MonsterAt(0, 6), 0);
    EXPECT_EQ(Corpses.Get(-1, 3), 0);

    MapLayers.Set(3, 2, 10, 10, "NBob1001");
    EXPECT_EQ(MapLayers.Get(3, 2, 10, 10), "NBob1001");
    EXPECT_EQ(MapLayers.Get(3, 2, 10, 0), "");
    EXPECT_EQ(MapLayers.Get(3, 31, 10, 10), "");
    EXPECT_EQ(MapLayers.Get(5, 2, 10, 10), "");
    EXPECT_EQ(MapBlock.Get(2, 10, 10), "");  // free inside a sub-map never written
    EXPECT_EQ(MapBlock.Get(2, 0, 10), "1");  // blocked off the map
    MapLayers.Clear();
    EXPECT_EQ(MapLayers.Get(3, 2, 10, 10), "");
}

TEST_F(StateTest, IndexesOutsideTheArraysRaiseInsteadOfTouchingMemory) {
    EXPECT_THROW(Hero.ItemSlots[0], IndexError);
    EXPECT_THROW(Hero.ItemSlots[121], IndexError);
    EXPECT_NO_THROW(Hero.ItemSlots[120]);
    EXPECT_THROW(Mons[301], IndexError);
    EXPECT_THROW(MonKinds[1], IndexError);  // only element 0 before a table is loaded
    // Redim takes the highest index, not a count, so element 3 exists afterwards.
    MonKinds.Redim(3);
    EXPECT_NO_THROW(MonKinds[3]);
}

TEST_F(StateTest, SkillStringsCarryKeyAndLevel) {
    Hero.M[3] = "F32";
    Hero.M[5] = "??0";
    EXPECT_EQ(SkillLevel(Hero, 3), 2);
    EXPECT_EQ(Hero.M[3].substr(0, 2), "F3");
    EXPECT_EQ(SkillLevel(Hero, 5), 0);
    EXPECT_EQ(SkillLevel(Hero, 6), 0);   // empty string
    EXPECT_EQ(SkillLevel(Hero, 21), 0);  // no such skill
}

TEST_F(StateTest, OnlyF1ToF8AreHotKeys) {
    const std::tuple<const char*, int32_t, const char*> cases[] = {
        {"F32", 3, "F3"}, {"F81", 8, "F8"}, {"F91", 0, "??"}, {"F01", 0, "??"},
        {"F", 0, "??"},   {"??2", 0, "??"}, {"SP0", 0, "SP"}, {"", 0, ""},
    };
    for (const auto& [text, key, shown] : cases) {
        Hero.M[7] = text;
        EXPECT_EQ(SkillHotKey(Hero, 7), key) << text;
        EXPECT_EQ(SkillKeyPart(Hero, 7), shown) << text;
    }
    EXPECT_EQ(SkillHotKey(Hero, 0), 0);
    // The level is one digit, so 12 is held to 9 and -1 to 0.
    SetSkillText(Hero, 7, "F2", 12);
    EXPECT_EQ(Hero.M[7], "F29");
    SetSkillText(Hero, 7, "??", -1);
    EXPECT_EQ(Hero.M[7], "??0");
}

TEST_F(StateTest, HeroCellFollowsTheView) {
    // The hero's cell is eight in from the view's corner: 42 + 8 = 50, 7 + 8 = 15.
    ViewLeft = 42;
    ViewTop = 7;
    EXPECT_EQ(HeroCellX(), 50);
    EXPECT_EQ(HeroCellY(), 15);
}

}  // namespace
}  // namespace kz

// "#MOVE" between sub-maps and main maps written as map files, and the move codes.
#include "script/world_commands.h"
#include "display/map_loader.h"
#include "script/script_fixture.h"
#include "world/submap_entry.h"

namespace kz::test {
namespace {

class MoveTest : public ScriptTest {
protected:
    // Each entry script counts in a variable of its own, ET1 to ET3, so a test can tell which
    // sub-map was entered and how often.
    void SetUp() override {
        ScriptTest::SetUp();
        WriteMainMap(1, {{"镇安村", 30, 30, {"#CHANGE ET1 + 1"}},
                         {"树林", 30, 30, {"#CHANGE ET2 + 1", "WOODS"}}});
        WriteMainMap(2, {{"齐扬城", 40, 40, {"#CHANGE ET3 + 1", "CITY"}}});
        ClearPathCache();
    }
};

// "0201" is main map 2, sub-map 1, and 20 30 is the cell to stand on. The move happens inside a
// running script: line B after it must not run, or it would overwrite the entry script's CITY.
TEST_F(MoveTest, AcrossMainMapsLoadsAndRunsTheEntryScript) {
    LoadMainMap(1);
    EnterSubMap(1);
    EXPECT_EQ(Et[1], 1);
    RunScript("A@#MOVE 0201 20 30@B", 1);
    EXPECT_EQ(MainMap, 2);
    EXPECT_EQ(SubMap, 1);
    EXPECT_EQ(MapNames[1], "齐扬城");
    EXPECT_EQ(Et[3], 1);
    EXPECT_EQ(HeroCellX(), 20);
    EXPECT_EQ(HeroCellY(), 30);
    // The entry script wrote the text; the outer run ended at the move.
    EXPECT_EQ(Say(), Lines({"CITY"}));
    EXPECT_FALSE(Shown("Pspt"));
    EXPECT_EQ(EffectSlots[1].Kind, kEffectTeleport);
}

// "0102" names the main map already loaded, so only the sub-map changes and its entry script runs.
TEST_F(MoveTest, WithinTheMainMapEntersWithoutLoading) {
    LoadMainMap(1);
    EnterSubMap(1);
    MapNames[1] = "MARK";  // a reload would bring the file's name back
    DoMove("#move 0102 5 6");
    EXPECT_EQ(SubMap, 2);
    EXPECT_EQ(MapNames[1], "MARK");
    EXPECT_EQ(Et[2], 1);
    EXPECT_EQ(HeroCellX(), 5);
}

// View, maps and effect slot must all be untouched after a refusal, so the checks have to come
// before the first change. The list covers a main map without a file (03), main map 0, sub-maps 0,
// 3 and 31 where map 1 has two, codes of one and five characters, cells 0 and 201, and a code of
// the right length that is not digits.
TEST_F(MoveTest, RefusedBeforeAnythingChanges) {
    LoadMainMap(1);
    EnterSubMap(1);
    ViewLeft = ViewTop = 3;
    for (const char* line : {"#MOVE 0301 5 5", "#MOVE 0103 5 5", "#MOVE 0001 5 5", "#MOVE 0131 5 5",
                             "#MOVE 0100 5 5", "#MOVE 1 5 5", "#MOVE 01025 5 5", "#MOVE 0102 0 5",
                             "#MOVE 0102 5 201", "#MOVE ../1 5 5"}) {
        DoMove(line);
        EXPECT_EQ(MainMap, 1) << line;
        EXPECT_EQ(SubMap, 1) << line;
        EXPECT_EQ(ViewLeft, 3) << line;
        EXPECT_EQ(EffectSlots[1].Kind, 0) << line;
    }
}

// A code is two digits of main map and two of sub-map, or "ME00" for the present map. "-110" has
// the right length and a lenient number parser would read its first half as -1, so each character
// has to be a digit.
TEST(MoveCodeTest, Parse) {
    EXPECT_TRUE(ParseMoveCode("ME00")->here);
    EXPECT_EQ(ParseMoveCode("0210")->main_map, 2);
    EXPECT_EQ(ParseMoveCode("0210")->sub_map, 10);
    EXPECT_FALSE(ParseMoveCode("MEX1"));
    EXPECT_FALSE(ParseMoveCode("0A10"));
    EXPECT_FALSE(ParseMoveCode("-110"));
    EXPECT_FALSE(ParseMoveCode("ME0"));
    EXPECT_FALSE(ParseMoveCode(""));
}

}  // namespace
}  // namespace kz::test

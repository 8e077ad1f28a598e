// The runner around single command lines: links clicked after a run, entry scripts, the
// bounds of nested runs, and NPC scripts read from the NPC table.
#include <chrono>

#include "platform/core/random.h"

#include "mkdata/writers/npcs.h"
#include "script/npc_table.h"
#include "script/script_fixture.h"
#include "world/attribute_panel.h"

namespace kz::test {
namespace {

using ScriptRunnerTest = ScriptTest;

// The link captions and targets come from "#B" lines: "#B1 YES QUEST" makes link 1 lead to QUEST.
// Going there runs the stored script again from its label, so THANKS replaces HELLO and link 1
// becomes BYE, leading to OVER. No label of that name exists in the script; going to OVER hides
// the box instead.
TEST_F(ScriptRunnerTest, LinkRunsTheScriptAgainFromItsLabel) {
    RunScript("HELLO@#B1 YES QUEST@#B2 NO OVER@#END@#LABEL QUEST@THANKS@#B1 BYE OVER", 1);
    GotoLabel(LinkTarget[1]);
    EXPECT_EQ(Say(), Lines({"THANKS"}));
    EXPECT_EQ(Get("Lb", 1).Caption, "BYE");
    EXPECT_EQ(Get("Lb", 2).Caption, "");
    // The emptied second link still leads to its last label.
    EXPECT_EQ(LinkTarget[2], "OVER");
    EXPECT_TRUE(Shown("Pspt"));
    GotoLabel(LinkTarget[1]);
    EXPECT_FALSE(Shown("Pspt"));
}

// Neither label line may serve as QUEST: the first has two spaces before the name, the second one
// letter more. The text stays at A, but the skip count is reset to 0 even though no label was
// found.
TEST_F(ScriptRunnerTest, LinkLabelMustMatchExactly) {
    RunScript("A@#B1 GO QUEST@#END@#LABEL  QUEST@B@#LABEL QUESTS@C", 1);
    ScriptSkip = 1;
    GotoLabel("QUEST");
    EXPECT_EQ(Say(), Lines({"A"}));
    EXPECT_EQ(ScriptSkip, 0);
}

TEST_F(ScriptRunnerTest, EntryScriptKeepsTheBoxAndEmptiesOldLines) {
    RunScript("A@B@C@D", 1);
    Get("Pspt").Visible = false;
    RunScript("#CHANGE ET5 = 1@E", -1);
    EXPECT_FALSE(Shown("Pspt"));
    EXPECT_EQ(Et[5], 1);
    EXPECT_EQ(Say(), Lines({"E"}));
    EXPECT_EQ(ScriptLines[3], "");
    // A normal run shows the box and leaves the lines past its own count alone.
    RunScript("A@B@C@D", 1);
    RunScript("X", 1);
    EXPECT_TRUE(Shown("Pspt"));
    EXPECT_EQ(ScriptLines[3], "C");
}

TEST_F(ScriptRunnerTest, StartBeyondTheLastLineShowsAnEmptyBox) {
    RunScript("A@#B1 X Y", 5);
    EXPECT_TRUE(Shown("Pspt"));
    EXPECT_EQ(Say(), "");
    EXPECT_EQ(Get("Lb", 1).Caption, "");
}

// The text has 1005 numbered lines, and starting at 999 shows whatever is kept from there on.
// L1000 in the result would mean that the limit was not applied when the script was stored.
TEST_F(ScriptRunnerTest, KeepsAtMost999Lines) {
    std::string text;
    for (int i = 1; i <= 1005; ++i) text += "L" + std::to_string(i) + "@";
    RunScript(text, 999);
    EXPECT_EQ(ScriptLineCount, 999);
    EXPECT_EQ(Say(), Lines({"L999"}));
}

// The depth bound alone cannot end the second script: two jumps per level double the runs, and 32
// levels would give about four billion. A bound on the lines of the whole run has to stop it.
TEST_F(ScriptRunnerTest, EndlessJumpsEndSilently) {
    // A label that jumps to itself, and one that doubles its runs at every level.
    const auto start = std::chrono::steady_clock::now();
    RunScript("#LABEL L@A@#GOTO L", 1);
    RunScript("#LABEL L@#CHANGE ET1 + 1@#GOTO L@#GOTO L", 1);
    // The limit is generous on purpose, so a slow machine passes while a run without a working
    // line bound fails.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // Each pass adds 1 to ET1 by executing a line, so the count must be above zero but can't
    // exceed the line bound.
    EXPECT_GT(Et[1], 0);
    EXPECT_LE(Et[1], kMaxRunLines);
    // The next run starts with fresh bounds.
    RunScript("FINE", 1);
    EXPECT_EQ(Say(), Lines({"FINE"}));
}

// With a single jump per level ET1 grows by exactly one a level, so it equals the depth bound with
// the outermost run counted as the first level.
TEST_F(ScriptRunnerTest, NestingStopsAfter32Levels) {
    RunScript("#LABEL L@#CHANGE ET1 + 1@#GOTO L", 1);
    EXPECT_EQ(Et[1], kMaxRunDepth);
}

// Code holding only the hooks must get the same results as a direct call. "ME00" moves within the
// present map, and the command is accepted in lower case.
TEST_F(ScriptRunnerTest, HooksReachTheRunner) {
    CallHook(hooks().RunScript, std::string("A@B"), 1);
    EXPECT_EQ(Say(), Lines({"A", "B"}));
    CallHook(hooks().DoMove, std::string("#move ME00 30 40"));
    EXPECT_EQ(HeroCellX(), 30);
    EXPECT_EQ(HeroCellY(), 40);
}

// RND scales a draw to 0..99. The first draw is below 30 and shows A, 0.30 gives 30 and skips B,
// and 0.999 gives 99 and shows C. A value drawn once and reused would show B too and count one
// draw instead of three.
TEST_F(ScriptRunnerTest, RandomIsDrawnAtEveryReading) {
    FixedRandom random({0.29, 0.30, 0.999});
    RunScript("#IF RND < 30@A@#ENDIF@#IF RND < 30@B@#ENDIF@#IF RND = 99@C", 1);
    EXPECT_EQ(Say(), Lines({"A", "C"}));
    EXPECT_EQ(random.drawn(), 3u);
}

class NpcScriptTest : public ScriptTest {
protected:
    // The path cache is cleared after the write because the file appears while the fixture's game
    // folder is already in use.
    void WriteNpcs(const std::vector<SampleNpc>& rows) {
        WriteNpcTable(root_ / "date" / "Mon" / "75.dat", rows);
        ClearPathCache();
    }
};

// Code and sub-map name together choose the row, both without regard to case: "NBOB" on "TOWN"
// finds NBob of Town, and the same code on Field gives the other text. Scripts in the table
// separate their lines with CR LF instead of "@", and the lower-case link words come out as BYE
// and OVER.
TEST_F(NpcScriptTest, FoundByCodeAndSubMapName) {
    WriteNpcs({{"NBob", "Town", "HELLO\r\n#B1 bye over"},
               {"NBob", "Field", "FIELD"},
               {"NAnn", "Town", "ANN"}});
    SubMap = 1;
    MapNames[1] = "TOWN";
    RunNpcScript("NBOB");
    EXPECT_EQ(Say(), Lines({"HELLO"}));
    EXPECT_EQ(Get("Lb", 1).Caption, "BYE");
    EXPECT_EQ(LinkTarget[1], "OVER");
    MapNames[1] = "Field";
    RunNpcScript("nbob");
    EXPECT_EQ(Say(), Lines({"FIELD"}));
}

// Were the code or map name pasted into the query text, the quotes here would change its condition
// and return HELLO. As bound values they are compared literally and match no row.
TEST_F(NpcScriptTest, CodeIsABoundValue) {
    WriteNpcs({{"NBob", "Town", "HELLO"}});
    SubMap = 1;
    MapNames[1] = "Town";
    EXPECT_EQ(ReadNpcScript("x' OR '1'='1", "Town"), "");
    EXPECT_EQ(ReadNpcScript("NBob", "Town' --"), "");
}

// An old text and link are set and the box is hidden first, so that both the emptying and the
// opening can be seen.
TEST_F(NpcScriptTest, NoRowOrNoTableOpensAnEmptyBox) {
    SubMap = 1;
    MapNames[1] = "Town";
    RunScript("OLD@#B1 OLD OLD", 1);
    Get("Pspt").Visible = false;
    RunNpcScript("NNOBODY");  // no table at all
    EXPECT_TRUE(Shown("Pspt"));
    EXPECT_EQ(Say(), "");
    EXPECT_EQ(Get("Lb", 1).Caption, "");

    // Now the table exists: NBob has a row with an empty script, while NAnn has no row.
    WriteNpcs({{"NBob", "Town", ""}});
    RunNpcScript("NBob");
    EXPECT_EQ(Say(), "");
    RunNpcScript("NAnn");
    EXPECT_TRUE(Shown("Pspt"));
}

}  // namespace
}  // namespace kz::test

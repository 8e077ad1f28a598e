// The sample NPC table: every script runs, every link has its label, every shop entry and
// given item has its row (no ware at a price below 0), and the elder's quest plays through.
#include "display/map_loader.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/npcs.h"
#include "script/script_args.h"
#include "script/script_fixture.h"
#include "script/script_lines.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/submap_entry.h"

namespace kz::test {
namespace {

// Writes the sample NPC table into the temporary game folder and plays its scripts through the
// same runner as the game. A test talks to an NPC first, which loads the script, and then follows
// labels with GotoLabel as a click on a link would. Progress lives in the shared Hero and Et, so
// repeated talks within one test see what the earlier ones changed. Besides the playing, one test
// reads the script texts themselves and checks labels and item names without running them.
class SampleNpcTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ASSERT_TRUE(WriteNpcs(root_));
        ClearPathCache();
        GameLevel = 1;
        SubMap = 1;
    }
    // RunNpcScript gets only the code, so the place must be set through the name of sub-map 1, the
    // current one. Of the record only map and NpcCode are used.
    void TalkTo(const SampleNpc& npc) {
        MapNames[1] = npc.map;
        RunNpcScript(npc.NpcCode);
    }
};

TEST_F(SampleNpcTest, ScriptsAreWellFormed) {
    for (const SampleNpc& npc : SampleNpcs()) {
        SCOPED_TRACE(npc.NpcCode + " on " + npc.map);
        for (char c : npc.Inf) EXPECT_FALSE(c >= 'a' && c <= 'z');
        const std::vector<std::string> lines = SplitScriptLines(npc.Inf, kScriptLineMax);
        // OVER closes the dialogue and needs no #LABEL line. Other labels must match a whole line
        // exactly.
        auto has_label = [&](const std::string& label) {
            return label == "OVER" ||
                   std::find(lines.begin(), lines.end(), "#LABEL " + label) != lines.end();
        };
        bool buying = false;
        for (const std::string& line : lines) {
            const ScriptCommand command = MatchCommand(line);
            // Relies on the six link commands standing next to each other in the enum. The label
            // is argument 2, after the caption, while #GOTO has it as argument 1.
            if (command >= ScriptCommand::kLink1 && command <= ScriptCommand::kLink6) {
                EXPECT_TRUE(has_label(GetArg(line, 2))) << line;
            }
            if (command == ScriptCommand::kGoto) {
                EXPECT_TRUE(has_label(GetArg(line, 1))) << line;
            }
            if (command == ScriptCommand::kGive || command == ScriptCommand::kTake) {
                const std::string name = GetArg(line, 1);
                // Gold is money and not an item row, so it is let through by name.
                EXPECT_TRUE(name == "金币" || FindSampleItem(name)) << line;
            }
            if (command == ScriptCommand::kBuy) buying = true;
            if (command == ScriptCommand::kEndBuy) buying = false;
            // Between #BUY and #ENDBUY each line that isn't a command is a ware. The row is tested
            // before its price, as an unknown name yields null.
            if (buying && !IsCommandLine(line)) {
                const SampleItem* ware = FindSampleItem(line);
                EXPECT_TRUE(ware && ware->Money >= 0) << line;
            }
        }
        TalkTo(npc);
    }
}

TEST_F(SampleNpcTest, ShopListsItsWares) {
    TalkTo({npc_codes::kDruggist, npc_places::kTown, ""});
    GotoLabel("BUY");
    EXPECT_TRUE(Shown("Pbuy"));
    EXPECT_EQ(Get("BuyList").ListCount(), 21);
    EXPECT_EQ(Get("BuyList").List[0], item_names::kHpPotionSmall);
    // Going back to MAIN must set the links anew after the shop branch.
    GotoLabel("MAIN");
    EXPECT_EQ(Get("Lb", 1).Caption, "买药");
}

TEST_F(SampleNpcTest, TheSmithForgesAndSellsHisOre) {
    TalkTo({npc_codes::kSmith, npc_places::kTown, ""});
    GotoLabel("ORE");
    EXPECT_TRUE(Shown("Pbuy"));
    EXPECT_EQ(Get("BuyList").List[0], item_names::kIronOre);
    GotoLabel("FORGE");
    EXPECT_TRUE(Shown("PwUP"));
    EXPECT_FALSE(Shown("Pbuy"));
}

TEST_F(SampleNpcTest, ElderQuestPlaysThrough) {
    const SampleNpc elder{npc_codes::kElder, npc_places::kTown, ""};
    Hero.Level = 1;
    TalkTo(elder);
    EXPECT_EQ(Get("Lb", 1).Caption, "我愿意");
    // Follows the target stored for the link, so the test doesn't depend on the label's name.
    GotoLabel(LinkTarget[1]);
    EXPECT_EQ(Et[1], 1);
    EXPECT_EQ(CountItem(item_names::kHpPotionSmall), 3);
    TalkTo(elder);
    // Still level 1, so the elder asks for level 3 and gives nothing more.
    EXPECT_EQ(Say(), Lines({"你还不够强大，升到3级再来吧。"}));
    // Back from the first field: the reward pays for the smith's first forging (500 gold
    // and an ore) of the sword it gives.
    Hero.Level = 3;
    // The reward raises the weapon in slot 1, which needs a name: Ex goes from 1 to 2001.
    Hero.ItemSlots[1].Name = item_names::kWoodSword;
    Hero.ItemSlots[1].Ex = 1;
    TalkTo(elder);
    EXPECT_EQ(Et[1], 2);
    EXPECT_EQ(Hero.ItemSlots[1].Ex, 2001);
    EXPECT_EQ(Hero.Money, 500);
    EXPECT_EQ(CountItem(item_names::kIronOre), 1);
    // Counts the sword from the reward; the one held in slot 1 isn't included.
    EXPECT_EQ(CountItem(item_names::kWoodSword), 1);
    TalkTo(elder);
    EXPECT_EQ(Say(), Lines({"多亏了你，村子又恢复了往日的平静。"}));
}

// The master pays a point for each level reached since his last gift: a hero of any level
// has from him what his levels earned, and nothing twice.
TEST_F(SampleNpcTest, TheMasterGivesAPointPerLevelReachedAndTheCorpseSkill) {
    const SampleNpc master{npc_codes::kMaster, npc_places::kTown, ""};
    Hero.M[5] = "??0";
    struct Visit {
        int32_t level, points_after;
        const char* said;
    };
    const Visit visits[] = {
        {1, 1, "这是你的等级该得的技能点，拿去在技能页（O 键）上学习你门派的技能，"},
        {1, 1, "你升一级，再来找我领技能点吧。"},
        {4, 4, "这是你的等级该得的技能点，拿去在技能页（O 键）上学习你门派的技能，"},
        {5, 5, "这是你的等级该得的技能点，拿去在技能页（O 键）上学习你门派的技能，"},
        {40, 30, "这是你的等级该得的技能点，拿去在技能页（O 键）上学习你门派的技能，"},
        {41, 30, "你升一级，再来找我领技能点吧。"},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE("level " + std::to_string(v.level));
        Hero.Level = v.level;
        TalkTo(master);
        GotoLabel("POINTS");
        EXPECT_EQ(Hero.SpPoint, v.points_after);
        EXPECT_EQ(Say().substr(0, std::string(v.said).size()), v.said);
        EXPECT_EQ(Et[26], 0);
    }
    GotoLabel("CORPSE");
    EXPECT_EQ(Hero.M[5], "??1");
}

TEST_F(SampleNpcTest, MovesLandOnFreeCellsOfTheSampleMaps) {
    ASSERT_TRUE(WriteMaps(root_));
    // The maps were written after SetUp cleared the cache, so it has to be cleared again before
    // they are loaded.
    ClearPathCache();
    LoadMainMap(1);
    EnterSubMap(1);
    struct Trip {
        const char* place;
        const char* code;
        const char* label;
        // Where the trip should end, not where it starts.
        int32_t main_map, sub_map;
    };
    // The order matters: each trip starts where the one before ended, which the ASSERT on the
    // place name checks. DEEP stays within sub-map 2 and only moves the hero.
    const Trip trips[] = {
        {npc_places::kTown, npc_codes::kCarrier, "WOODS", 1, 2},
        {npc_places::kWoods, npc_codes::kGuard, "DEEP", 1, 2},
        {npc_places::kWoods, npc_codes::kGuard, "TOWN", 1, 1},
        {npc_places::kTown, npc_codes::kCarrier, "CITY", 2, 1},
        {npc_places::kCity, npc_codes::kCarrier, "TOWN", 1, 1},
        {npc_places::kTown, npc_codes::kCarrier, "CITY", 2, 1},
        {npc_places::kCity, npc_codes::kCarrier, "FISH", 3, 1},
        {npc_places::kFishingVillage, npc_codes::kFisherman, "GO", 3, 2},
        {npc_places::kIsland, npc_codes::kFisherman, "BACK", 3, 1},
        {npc_places::kFishingVillage, npc_codes::kCarrier, "CITY", 2, 1},
    };
    Hero.Money = 100;
    Hero.Level = 10;
    Et[30] = 1;  // 金魔 is dead: the carrier of 齐扬城 goes to the sea
    for (const Trip& t : trips) {
        SCOPED_TRACE(std::string(t.code) + " " + t.label);
        ASSERT_EQ(MapNames[SubMap], t.place);
        RunNpcScript(t.code);
        GotoLabel(t.label);
        EXPECT_EQ(MainMap, t.main_map);
        EXPECT_EQ(SubMap, t.sub_map);
        // The landing cell must be blank in the live cells and in layers 3 and 4, or the hero
        // would arrive on something.
        EXPECT_EQ(MapCells.Get(HeroCellX(), HeroCellY()), "");
        EXPECT_EQ(MapLayers.Get(3, SubMap, HeroCellX(), HeroCellY()), "");
        EXPECT_EQ(MapLayers.Get(4, SubMap, HeroCellX(), HeroCellY()), "");
    }
    // The whole tour costs 10 gold, so a changed fare in the scripts shows up here.
    EXPECT_EQ(Hero.Money, 90);
}

// The tomb keeper tells the story by its flags and ends the game once the stone is back.
TEST_F(SampleNpcTest, TheTombKeeperFollowsTheStoryToItsEnd) {
    const SampleNpc keeper{npc_codes::kTombKeeper, npc_places::kTown, ""};
    TalkTo(keeper);
    ASSERT_EQ(Get("Lb", 1).Caption, "我去把玉石找回来");
    GotoLabel(LinkTarget[1]);
    EXPECT_EQ(Et[3], 1);
    TalkTo(keeper);
    EXPECT_EQ(Say(), Lines({"金魔就在齐扬荒野东边的金魔洞里。",
                            "从村子南门出去就是齐扬城，出城东门就是荒野。"}));
    // The flags for the fights are set by hand, as no battle is played here.
    Et[30] = 1;
    TalkTo(keeper);
    // rfind from position 0 tests that the text begins with this line; what follows is left open.
    EXPECT_EQ(Say().rfind("你打败了金魔？", 0), 0u) << Say();
    Et[33] = 1;
    TalkTo(keeper);
    // Checked before the stone is given: with the flags alone the link only closes the dialogue.
    EXPECT_EQ(LinkTarget[1], "OVER") << "without the stone";
    std::string stone = "镇墓玉石";
    GiveItem(stone);
    TalkTo(keeper);
    // The keeper takes the stone during the talk, and only then does the link lead to FINISH.
    EXPECT_EQ(CountItem("镇墓玉石"), 0);
    EXPECT_EQ(Get("Lb", 1).Caption, "功德圆满");
    EXPECT_EQ(LinkTarget[1], "FINISH");
}

}  // namespace
}  // namespace kz::test

// Command-box texts run against a small state: the dialogue text, the link captions and
// the state each leaves.
#include <climits>
#include <functional>

#include "display/map_loader.h"
#include "script/script_conditions.h"
#include "script/script_fixture.h"
#include "world/attribute_panel.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/submap_entry.h"

namespace kz::test {
namespace {

// Runs one command-box text per table row and compares the dialogue, the link captions and
// whatever else the row checks. A row is played in a fixed order: `files` writes maps, `given`
// sets the state, the text is run, `say` and `links` are compared in full, and `then` looks at the
// world and the recorded sounds. The callbacks are optional and may be null. Rows share no state,
// since the fixture resets the world before each one.
struct CommandCase {
    const char* name;
    const char* input;  // "@" separates lines, as typed into the command box
    std::function<void()> given;
    std::vector<std::string> say;    // the dialogue lines shown
    std::vector<std::string> links;  // captions of Lb(1), Lb(2), ...; the rest stay empty
    std::function<void(const std::vector<std::string>& sounds)> then;
    std::function<void(ScriptTest& world)> files = nullptr;  // map files written before `given`
};

// GoogleTest finds this overload by argument lookup and prints the case name for a failing
// parameter instead of its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds one monster kind at the end of the table. The count is read back from Upper, so it follows
// the bound the table has after Redim. Kinds without a name become 狼 first, and the new last one
// then gets its own name, so a first call on an empty table makes `name` kind 1. The Hp and R
// values are arbitrary but distinct, so that a copy of them can be recognised.
void AddKind(const char* name) {
    MonKinds.Redim(MonKindCount + 1);
    MonKindCount = MonKinds.Upper();
    for (int32_t i = 1; i <= MonKindCount; ++i) {
        if (MonKinds[i].MonName.empty()) MonKinds[i].MonName = "狼";
    }
    MonKinds[MonKindCount].MonName = name;
    MonKinds[MonKindCount].Hp = 77;
    MonKinds[MonKindCount].R = 9;
}

// Places a monster by hand: its record gets only the kind and the cell gets the mark, such as
// "M0003" for 3 or "M0012" for 12. The padding gives four digits for n from 1 to 99. MapMonCount
// is left alone.
void PutMonster(int32_t n, int32_t kind, int32_t x, int32_t y) {
    Mons[n].Kind = kind;
    MapCells.Set(x, y, "M" + std::string(n < 10 ? "000" : "00") + std::to_string(n));
}

const MessageRec& LastMessage() {
    int32_t i = 1;
    while (i < 20 && MessageLines[i + 1].Life != 0) ++i;
    return MessageLines[i];
}

// A #GOTO clears the text, runs from the label, and then the calling run goes on after the #GOTO.
// In "A@#GOTO L@#LABEL L@B" the inner run shows B, the outer one passes the label and shows B
// again, and A is gone. An #END after the #GOTO stops that second pass. An unknown label leaves A
// in place.
const CommandCase kCases[] = {
    {"LinksAndLabels",
     "HELLO@#B1 YES QUEST@#B2 NO OVER@#END@#LABEL QUEST@QUEST TEXT",
     nullptr,
     {"HELLO"},
     {"YES", "NO"},
     [](auto&) {
         // The first word after #B1 is the caption, the second the label to go to. #END stops the
         // run before the label, so QUEST TEXT isn't shown.
         EXPECT_EQ(LinkTarget[1], "QUEST");
         EXPECT_EQ(LinkTarget[2], "OVER");
     }},
    {"GotoGoesOnAfterItsRun", "A@#GOTO L@#LABEL L@B", nullptr, {"B", "B"}, {}, nullptr},
    {"GotoThenEnd", "A@#GOTO L@#END@#LABEL L@B", nullptr, {"B"}, {}, nullptr},
    {"GotoUnknownLabel", "A@#GOTO NOWHERE@B", nullptr, {"A", "B"}, {}, nullptr},
    {"GotoOverClosesTheBox",
     "A@#GOTO over@B",
     nullptr,
     {"A", "B"},
     {},
     [](auto&) { EXPECT_FALSE(MainControl("Pspt")->Visible); }},
    {"IfTrueTakesFirstBranch",
     "#IF HP > 10@A@#ELSE@B@#ENDIF@C",
     [] { Hero.HP = 20; },
     {"A", "C"},
     {},
     nullptr},
    {"IfFalseTakesElse",
     "#IF HP > 10@A@#ELSE@B@#ENDIF@C",
     [] { Hero.HP = 5; },
     {"B", "C"},
     {},
     nullptr},
    {"ElseIfIsReadAsElse",
     "#IF HP > 10@A@#ELSEIF HP > 1@B@#ENDIF@C",
     [] { Hero.HP = 20; },
     {"A", "C"},
     {},
     nullptr},
    {"ElseWithoutIfSkips",
     "A@#ELSE@B@#GIVE 金币 5@#ENDIF@C",
     nullptr,
     {"A", "C"},
     {},
     [](auto&) { EXPECT_EQ(Hero.Money, 0); }},
    {"InnerEndIfEndsSkipping",
     "#IF HP > 100@A@#IF HP > 1@B@#ENDIF@C",
     [] { Hero.HP = 20; },
     {"C"},
     {},
     nullptr},
    {"IfWhileSkippingFromMinusOne",
     "#IF HP > 1@A@#ELSE@B@#IF HP > 100@C@#ENDIF@D",
     [] { Hero.HP = 20; },
     {"A", "D"},
     {},
     nullptr},
    {"BadOperatorSkips", "#IF HP >= 10@A@#ENDIF@B", [] { Hero.HP = 20; }, {"B"}, {}, nullptr},
    {"UnreadableVariablesReadMinusOne",
     "#IF MF = -1@A@#ENDIF@#IF MF > 0@B@#ENDIF@#IF NOSUCH = -1@C@#ENDIF@#IF ET41 = -1@D",
     [] { Hero.Mf = 5; },
     {"A", "C", "D"},
     {},
     nullptr},
    {"StoryFlagsAndProgress",
     "#IF ET3 = 2@A@#ENDIF@#IF MAPS = 3@B@#ENDIF@#IF GAMELEVEL = 2@C",
     [] {
         // Each variable is matched to its own field: ET3 to Et[3], MAPS to Hero.MapS. The last
         // #IF has no #ENDIF, and the end of the text closes it.
         Et[3] = 2;
         Hero.MapS = 3;
         GameLevel = 2;
     },
     {"A", "B", "C"},
     {},
     nullptr},
    {"ChangeWritesUnreadable",
     "#CHANGE MF + 5@#CHANGE MBSP = 120@#CHANGE BBLEVEL = 2",
     nullptr,
     {},
     {},
     [](auto&) {
         // These names can be written although #IF can't read them all: the case above compares MF
         // with -1 while Hero.Mf is 5.
         EXPECT_EQ(Hero.Mf, 5);
         EXPECT_EQ(Hero.Paralysed, 120);
         EXPECT_EQ(Spirit.Level, 2);
     }},
    {"ChangeStoryFlagTwice",
     "#CHANGE ET3 + 1@#CHANGE ET3 + 1@#CHANGE ET4 - 1",
     nullptr,
     {},
     {},
     [](auto&) {
         // Flags start at 0 and have no floor: two additions make 2, and one subtraction makes -1.
         EXPECT_EQ(Et[3], 2);
         EXPECT_EQ(Et[4], -1);
     }},
    {"ChangeWholeDown",
     "#CHANGE HP = 2.9@#CHANGE MP = -2.5@#CHANGE DC = 12ABC@#CHANGE ACC = X",
     [] { Hero.Acc = 4; },
     {},
     {},
     [](auto&) {
         // Values are rounded down, not towards zero: 2.9 becomes 2 and -2.5 becomes -3. Leading
         // digits count, so 12ABC is 12, while X has none and overwrites the 4 with 0.
         EXPECT_EQ(Hero.HP, 2);
         EXPECT_EQ(Hero.Mp, -3);
         EXPECT_EQ(Hero.Dc, 12);
         EXPECT_EQ(Hero.Acc, 0);
     }},
    {"ChangeLevelCannotGoDown",
     "#CHANGE LEVEL - 1@#CHANGE GAMELEVEL = 3@#CHANGE RND = 1",
     [] {
         Hero.Level = 7;
         GameLevel = 1;
     },
     {},
     {},
     [](auto&) {
         // Subtracting from LEVEL is refused, and GAMELEVEL can be read by #IF but not set here.
         EXPECT_EQ(Hero.Level, 7);
         EXPECT_EQ(GameLevel, 1);
     }},
    {"ChangeSaturates",
     "#CHANGE HP = 2147483000@#CHANGE HP + 99999@#CHANGE MP - 2147483647",
     [] { Hero.Mp = -10; },
     {},
     {},
     [](auto&) {
         // Both sums leave the 32-bit range and must clamp, not wrap: 2147483000 + 99999 is above
         // INT32_MAX, and -10 - 2147483647 is below INT32_MIN.
         EXPECT_EQ(Hero.HP, INT32_MAX);
         EXPECT_EQ(Hero.Mp, INT32_MIN);
     }},
    {"ChangeMoneyWholeNearestWithSound",
     "#CHANGE MONEY = 2.5",
     [] { Hero.Money = 100; },
     {},
     {},
     [](const auto& sounds) {
         // Money goes to the nearest whole number with halves to even, so 2.5 is 2, unlike the
         // rounding down of HP. The message keeps the number as typed.
         EXPECT_EQ(Hero.Money, 2);
         EXPECT_EQ(sounds, std::vector<std::string>{"钱"});
         EXPECT_EQ(LastMessage().Text, "金币2.5");
         EXPECT_EQ(LastMessage().G, 255);
         EXPECT_EQ(LastMessage().R, 0);
     }},
    {"ChangeMoneyBadOperatorStillSounds",
     "#CHANGE MONEY * 5",
     [] { Hero.Money = 100; },
     {},
     {},
     [](const auto& sounds) {
         // The sound and the message don't depend on the operator: "*" changes no money but is
         // still announced.
         EXPECT_EQ(Hero.Money, 100);
         EXPECT_EQ(sounds.size(), 1u);
         EXPECT_EQ(LastMessage().Text, "金币5");
     }},
    {"ChangeMoneyTakes",
     "#CHANGE MONEY - 100",
     [] { Hero.Money = 150; },
     {},
     {},
     [](auto&) {
         // The message shows the amount without a sign, so taking 100 reads the same as adding
         // 100.
         EXPECT_EQ(Hero.Money, 50);
         EXPECT_EQ(LastMessage().Text, "金币100");
     }},
    {"ShopListFilledWhileSkipping",
     "#BUY@#IF HP > 100@金创药小@#ENDBUY@#ENDIF@HI",
     nullptr,
     {"HI"},
     {},
     [](auto&) {
         // #BUY was met outside the false #IF, so the lines up to #ENDBUY are still collected as
         // wares while the skipping goes on. They go to the list and not to the dialogue.
         EXPECT_EQ(MainControl("BuyList")->List, std::vector<std::string>{"金创药小"});
         EXPECT_TRUE(MainControl("Pbuy")->Visible);
         EXPECT_TRUE(MainControl("Psys2")->Visible);
     }},
    {"SkippedBuyOpensNoShop",
     "#IF HP > 100@#BUY@X@#ENDBUY@#ENDIF@Y",
     nullptr,
     {"Y"},
     {},
     [](auto&) {
         // Here #BUY itself lies in the skipped branch, so no list is started and X is dropped as
         // ordinary skipped text.
         EXPECT_TRUE(MainControl("BuyList")->List.empty());
         EXPECT_FALSE(MainControl("Pbuy")->Visible);
     }},
    {"LeadingBlankMakesTextLine",
     " #GIVE 金币 5@A",
     nullptr,
     {" #GIVE 金币 5", "A"},
     {},
     [](auto&) { EXPECT_EQ(Hero.Money, 0); }},
    {"PrefixDispatch",
     "#B10 TEN T@#B6 SIX S@#KILLMONALLX@#ENDIFX@A",
     nullptr,
     {"A"},
     {"TEN", "", "", "", "", "SIX"},
     [](auto&) {
         // Commands match by their beginning: "#B10" is taken as #B1 and fills link 1, and links 2
         // to 5 stay empty. "#KILLMONALLX" and "#ENDIFX" match too and therefore don't appear as
         // text.
         EXPECT_EQ(LinkTarget[1], "T");
         EXPECT_EQ(LinkTarget[6], "S");
     }},
    {"UpperCasedAndCommentsDropped",
     "hello@;comment@@#b1 yes quest",
     nullptr,
     {"HELLO"},
     {"YES"},
     [](auto&) {
         // The comment line and the empty line between the two "@" are dropped before the run, so
         // only HELLO and the link remain.
         EXPECT_EQ(ScriptLineCount, 2);
         EXPECT_EQ(LinkTarget[1], "QUEST");
     }},
    {"CrLfAlsoEndsLines", "A\r\nB\rC@D", nullptr, {"A", "B\rC", "D"}, {}, nullptr},
    {"EndStopsTheRun", "A@#END@B", nullptr, {"A"}, {}, nullptr},
    {"OverClosesPanels",
     "#BUY@#ENDBUY@#OVER@A",
     nullptr,
     {},
     {},
     [](auto&) {
         // #OVER must close every panel, including the shop opened just before it, and ends the
         // run, so A isn't shown.
         for (const char* p : {"Pspt", "Pbuy", "Psell", "Pbank", "PwUP"}) {
             EXPECT_FALSE(MainControl(p)->Visible) << p;
         }
     }},
    {"GameStopEndsRun", "#GAMESTOP@A", nullptr, {}, {}, [](auto&) { EXPECT_EQ(GamePause, 1); }},
    {"GameStartEndsRun",
     "#GAMESTART@A",
     [] { GamePause = 1; },
     {},
     {},
     [](auto&) { EXPECT_EQ(GamePause, 0); }},
    {"BankShowsGold",
     "#BUY@#ENDBUY@#BANK",
     [] { Hero.Bank = 1234; },
     {},
     {},
     [](auto&) {
         // The caption is filled from Hero.Bank when the panel opens. Opening it also hides the
         // shop that #BUY had shown.
         EXPECT_EQ(MainControl("Bmoney")->Caption, "1234");
         EXPECT_TRUE(MainControl("Pbank")->Visible);
         EXPECT_FALSE(MainControl("Pbuy")->Visible);
     }},
    {"ServicePanelsShowOneAtATime",
     "#BANK@#SELL@#BUY@#ENDBUY@#WUP",
     nullptr,
     {},
     {},
     [](auto&) {
         // Each of these commands hides the panels opened before it, so only the last one, #WUP,
         // stays visible, with Psys2 beside it.
         for (const char* p : {"Pbuy", "Psell", "Pbank"}) {
             EXPECT_FALSE(MainControl(p)->Visible) << p;
         }
         EXPECT_TRUE(MainControl("PwUP")->Visible);
         EXPECT_TRUE(MainControl("Psys2")->Visible);
     }},
    {"SellHidesTheForge",
     "#WUP@#SELL",
     nullptr,
     {},
     {},
     [](auto&) {
         EXPECT_TRUE(MainControl("Psell")->Visible);
         EXPECT_FALSE(MainControl("PwUP")->Visible);
     }},
    {"MobNumbersAfterTheSpawns",
     "#MOB 鹿 20 30@#MOB 鹿 20 30@#MOB 熊 21 30",
     [] {
         AddKind("鹿");
         // Stands for twelve monsters spawned with the map, so the first #MOB has to take number
         // 13.
         MapMonCount = 12;
     },
     {},
     {},
     [](auto&) {
         // The second #MOB finds the cell taken and the third names an unknown kind, so neither
         // uses up a number: the count stops at 13.
         EXPECT_EQ(MapCells.Get(20, 30), "M0013");
         EXPECT_EQ(MapMonCount, 13);
         EXPECT_EQ(Mons[13].Kind, 1);
         // Hp and R are copied from the kind, where AddKind set 77 and 9.
         EXPECT_EQ(Mons[13].Hp, 77);
         EXPECT_EQ(Mons[13].R, 9);
         // State has a fixed width, so the expected word must be padded to 3 before comparing.
         EXPECT_EQ(Mons[13].State.str(), FixWidth("停", 3));
         EXPECT_EQ(Mons[13].StateFrame, 1);
         EXPECT_EQ(MapCells.Get(21, 30), "");
     }},
    {"MobOverwritesBlockedMark",
     "#MOB 鹿 5 5@#MOB 鹿 0 5@#MOB 鹿 5 201",
     [] {
         AddKind("鹿");
         MapCells.Set(5, 5, "1");
     },
     {},
     {},
     [](auto&) {
         // A blocked mark doesn't stop #MOB, it is replaced. Column 0 and row 201 lie outside the
         // map and are refused without using a number.
         EXPECT_EQ(MapCells.Get(5, 5), "M0001");
         EXPECT_EQ(MapMonCount, 1);
     }},
    {"MobRefusedWhenAllAreInUse",
     "#MOB 鹿 5 5",
     [] {
         AddKind("鹿");
         // All 300 places are in use, so the cell must stay empty too; a mark without a record
         // would point nowhere.
         MapMonCount = 300;
     },
     {},
     {},
     [](auto&) {
         EXPECT_EQ(MapCells.Get(5, 5), "");
         EXPECT_EQ(MapMonCount, 300);
     }},
    {"MonCkCountsColumnsAndRowsTo150",
     "#MONCK 鹿 = 2@A@#ENDIF@#MONCK 鹿 > 2@B@#ENDIF@#MONCK 狼 = 0@C",
     [] {
         AddKind("鹿");
         PutMonster(1, 1, 10, 10);
         PutMonster(2, 1, 150, 150);
         // One step past 150 in either direction is no longer counted, so the four monsters give
         // 2.
         PutMonster(3, 1, 151, 10);
         PutMonster(4, 1, 10, 151);
     },
     {"A", "C"},
     {},
     nullptr},
    {"KillMonAndKillMonAll",
     "#KILLMON 7 7@#KILLMONALL",
     [] {
         AddKind("鹿");
         PutMonster(1, 1, 10, 10);
         PutMonster(2, 1, 200, 200);
         MapCells.Set(7, 7, "1");
         MapCells.Set(8, 8, "1");
     },
     {},
     {},
     [](auto&) {
         // #KILLMON empties the named cell whatever is in it, even a blocked mark. #KILLMONALL
         // clears only monster marks, so the "1" on (8, 8) stays, and it reaches (200, 200),
         // beyond the 150 limit of #MONCK.
         EXPECT_EQ(MapCells.Get(7, 7), "");
         EXPECT_EQ(MapCells.Get(8, 8), "1");
         EXPECT_EQ(MapCells.Get(10, 10), "");
         EXPECT_EQ(MapCells.Get(200, 200), "");
         // Only the cells are cleared: the record keeps its kind, yet the monster no longer
         // counts.
         EXPECT_EQ(Mons[1].Kind, 1);
         EXPECT_EQ(CountMonstersNamed("鹿"), 0);
     }},
    {"KillNpcTwiceMarksOnce",
     "#KILLNPC 3 4@#KILLNPC 3 4@#KILLNPC 5 5@#KILLNPC 0 4",
     [] {
         SubMap = 2;
         MapLayers.Set(3, 2, 3, 4, "N村长1001");
     },
     {},
     {},
     [](auto&) {
         // The star in front hides the NPC and is added once only, so repeating the command is
         // harmless. An empty cell gets a bare star.
         EXPECT_EQ(MapLayers.Get(3, 2, 3, 4), "*N村长1001");
         EXPECT_EQ(MapLayers.Get(3, 2, 5, 5), "*");
     }},
    {"UnNpcShowsAgain",
     "#KILLNPC 3 4@#UNNPC 3 4@#UNNPC 3 4@#UNNPC 6 6",
     [] {
         SubMap = 2;
         MapLayers.Set(3, 2, 3, 4, "N村长1001");
         MapLayers.Set(3, 2, 6, 6, "2");
     },
     {},
     {},
     [](auto&) {
         // Only a leading star is removed. The second #UNNPC finds none, and the "2" that never
         // had one is unchanged.
         EXPECT_EQ(MapLayers.Get(3, 2, 3, 4), "N村长1001");
         EXPECT_EQ(MapLayers.Get(3, 2, 6, 6), "2");
     }},
    {"MoveWithinTheSubMap",
     "#MOVE ME00 12 9@A",
     [] {
         SubMap = 3;
         // The expected dialogue is empty: neither this entry text nor the A after the move is
         // shown.
         MapScripts[3] = "ENTRY\r\n";
     },
     {},
     {},
     [](auto&) {
         EXPECT_EQ(HeroCellX(), 12);
         EXPECT_EQ(HeroCellY(), 9);
         EXPECT_EQ(SubMap, 3);
         EXPECT_EQ(EffectSlots[1].Kind, kEffectTeleport);
         EXPECT_EQ(EffectSlots[1].X, 8);
         EXPECT_EQ(EffectSlots[1].Y, 8);
         // The hero stands 8 cells in from the view's corner, so cell (12, 9) puts the view on (4,
         // 1), and the mini-map shifts 5 pixels per cell from 10.
         EXPECT_EQ(MainControl("Iminimap")->Left, 10 - 5 * 4);
         EXPECT_EQ(MainControl("Iminimap")->Top, 10 - 5 * 1);
         EXPECT_FALSE(MainControl("Pspt")->Visible);
     }},
    {"MoveRefusesBadCodes",
     "#MOVE ME0X 12 9@#MOVE ME00 0 9@#MOVE ME00 12 201@#MOVE XY01 5 5",
     [] { ViewLeft = ViewTop = 50; },
     {},
     {},
     [](auto&) {
         // A letter among the digits, column 0, row 201 and an unknown map code are each refused
         // whole: neither the view nor an effect slot changes.
         EXPECT_EQ(ViewLeft, 50);
         EXPECT_EQ(ViewTop, 50);
         EXPECT_EQ(EffectSlots[1].Kind, 0);
     }},
    {"GoMapRaisesTownProgress",
     "#GOMAP",
     [] {
         MainMap = 2;
         SubMap = 4;
         MapNames[4] = "齐扬城";
         Hero.MapS = 1;
         ViewLeft = 30;
         ViewTop = 40;
     },
     {},
     {},
     [](auto&) {
         // 齐扬城 stands for progress 2, which is above 1 and so is taken. The return point is the
         // hero's cell, the view's corner plus 8: 30 + 8 = 38 and 40 + 8 = 48.
         EXPECT_EQ(Hero.MapS, 2);
         EXPECT_EQ(GoPoint.GoMain, 2);
         EXPECT_EQ(GoPoint.GoSub, 4);
         EXPECT_EQ(GoPoint.GoX, 38);
         EXPECT_EQ(GoPoint.GoY, 48);
     }},
    {"GoMapNeverLowers",
     "#GOMAP",
     [] {
         SubMap = 1;
         MapNames[1] = "齐扬城";
         // Already above the 2 that this town gives, so it must not drop.
         Hero.MapS = 4;
     },
     {},
     {},
     [](auto&) { EXPECT_EQ(Hero.MapS, 4); }},
    {"WLevelUpCapped",
     "#WLEVELUP",
     [] {
         // The weapon is slot 1, and it must have a name to be raised. 8500 + 2000 would be 10500,
         // so the cap of 10000 applies.
         Hero.ItemSlots[1].Name = "木剑";
         Hero.ItemSlots[1].Ex = 8500;
     },
     {},
     {},
     [](auto&) { EXPECT_EQ(Hero.ItemSlots[1].Ex, 10000); }},
    {"WLevelUpAddsTwoThousand",
     "#WLEVELUP@#WLEVELUP",
     [] {
         Hero.ItemSlots[1].Name = "木剑";
         Hero.ItemSlots[1].Ex = 1;
     },
     {},
     {},
     [](auto&) { EXPECT_EQ(Hero.ItemSlots[1].Ex, 4001); }},
    {"WLevelUpWithoutWeapon",
     "#WLEVELUP",
     [] { Hero.ItemSlots[1].Ex = 5; },
     {},
     {},
     [](auto&) { EXPECT_EQ(Hero.ItemSlots[1].Ex, 5); }},
    {"Mc5LearnsSkillFive",
     "#MC5",
     [] { Hero.M[5] = "??0"; },
     {},
     {},
     [](auto&) {
         // Only the last character, the level, goes from 0 to 1.
         EXPECT_EQ(Hero.M[5], "??1");
         EXPECT_EQ(EffectSlots[1].Kind, kEffectLevelUp);
     }},
    {"Mc5KeepsALearnedSkill",
     "#MC5",
     [] { Hero.M[5] = "F32"; },
     {},
     {},
     [](auto&) {
         // A skill that already has a level isn't changed, but the effect is shown all the same.
         EXPECT_EQ(Hero.M[5], "F32");
         EXPECT_EQ(EffectSlots[1].Kind, kEffectLevelUp);
     }},
    {"GiveGold",
     "#GIVE 金币 500",
     [] { Hero.Money = 10; },
     {},
     {},
     [](const auto& sounds) {
         EXPECT_EQ(Hero.Money, 510);
         EXPECT_EQ(sounds, std::vector<std::string>{"钱"});
         // #GIVE shows only the name, whereas #CHANGE MONEY adds the amount.
         EXPECT_EQ(LastMessage().Text, "金币");
         EXPECT_EQ(LastMessage().G, 255);
     }},
    {"GiveNothingStillShowsName",
     "#GIVE 金创药小 0",
     nullptr,
     {},
     {},
     [](const auto& sounds) {
         EXPECT_TRUE(sounds.empty());
         EXPECT_EQ(LastMessage().Text, "金创药小");
     }},
    {"GiveWholeNearest",
     "#GIVE 金创药小 2.5@#GIVE 魔法药小 3.5@#GIVE 金创药中 -1",
     nullptr,
     {},
     {},
     [](const auto& sounds) {
         // 2.5 gives 2, 3.5 gives 4 and a negative count gives none: six items, six sounds. The
         // name of the last is still shown.
         EXPECT_EQ(CountItem("金创药小"), 2);
         EXPECT_EQ(CountItem("魔法药小"), 4);
         EXPECT_EQ(CountItem("金创药中"), 0);
         EXPECT_EQ(sounds, std::vector<std::string>(6, "衣服"));
         EXPECT_EQ(LastMessage().Text, "金创药中");
     }},
    {"MoveAcrossMainMapsRunsEntryScript",
     "A@#MOVE 0201 20 30@B",
     [] {
         LoadMainMap(1);
         EnterSubMap(1);
     },
     {"CITY"},
     {},
     [](auto&) {
         // 0201 is main map 2, sub-map 1. Its entry script runs once, as Et[3] shows, and its CITY
         // replaces A; the rest of the old text, B, isn't run.
         EXPECT_EQ(MainMap, 2);
         EXPECT_EQ(SubMap, 1);
         EXPECT_EQ(Et[3], 1);
         EXPECT_EQ(HeroCellX(), 20);
         EXPECT_EQ(HeroCellY(), 30);
     },
     [](ScriptTest& world) {
         world.WriteMainMap(1, {{"镇安村", 30, 30, {}}});
         world.WriteMainMap(2, {{"齐扬城", 40, 40, {"#CHANGE ET3 + 1", "CITY"}}});
     }},
    {"TakeGoldBelowZero",
     "#TAKE 金币 300",
     [] { Hero.Money = 100; },
     {},
     {},
     [](const auto& sounds) {
         // Gold has no floor at zero: 100 - 300 = -200. Taking plays no sound.
         EXPECT_EQ(Hero.Money, -200);
         EXPECT_TRUE(sounds.empty());
     }},
    {"TakeItemsHugeCount",
     "#TAKE 木剑 2147483647",
     [] {
         Hero.ItemSlots[21].Name = "木剑";
         Hero.ItemSlots[30].Name = "木剑";
         Hero.ItemSlots[31].Name = "布衣";
     },
     {},
     {},
     [](auto&) {
         // The count is far above what the bag holds, so taking must end when no match is left and
         // must spare other items.
         EXPECT_TRUE(Hero.ItemSlots[21].Empty());
         EXPECT_TRUE(Hero.ItemSlots[30].Empty());
         EXPECT_EQ(Hero.ItemSlots[31].Name, "布衣");
     }},
    {"TakeWholeNearest",
     "#TAKE 木剑 2.5",
     [] {
         // 2.5 takes 2, and the lowest slots go first, so slot 23 keeps its sword.
         for (int s = 21; s <= 23; ++s) Hero.ItemSlots[s].Name = "木剑";
     },
     {},
     {},
     [](auto&) { EXPECT_EQ(Hero.ItemSlots[23].Name, "木剑"); }},
    {"ItemCk",
     "#ITEMCK 木剑 = 2@A@#ENDIF@#ITEMCK 木剑 > 2@B@#ENDIF@#ITEMCK 木剑 =< 9@C",
     [] {
         Hero.ItemSlots[21].Name = "木剑";
         Hero.ItemSlots[22].Name = "木剑";
         // Slot 11 isn't counted, so the result is 2, not 3. "=<" is no known operator, and its
         // branch is skipped although 2 is below 9.
         Hero.ItemSlots[11].Name = "木剑";
     },
     {"A"},
     {},
     nullptr},
};

class CommandBoxTest : public ScriptTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandBoxTest, Runs) {
    const CommandCase& c = GetParam();
    // Maps are written before `given`, which may load them. The path cache is cleared in between
    // so that lookups see the new files.
    if (c.files) {
        c.files(*this);
        ClearPathCache();
    }
    if (c.given) c.given();
    RunScript(c.input, 1);
    EXPECT_EQ(Say(), Lines(c.say));
    // Goes through every link, not just the expected ones, so a caption left over from an earlier
    // run fails the case.
    for (int k = 1; k <= kLinkCount; ++k) {
        const std::string want = k <= static_cast<int>(c.links.size()) ? c.links[k - 1] : "";
        EXPECT_EQ(Get("Lb", k).Caption, want) << "link " << k;
    }
    if (c.then) c.then(sounds_);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandBoxTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test

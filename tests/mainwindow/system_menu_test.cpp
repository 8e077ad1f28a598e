#include "mainwindow/system_menu.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "mainwindow/window_timers.h"
#include "mkdata/writers/help.h"
#include "platform/db/db.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/shell/help_page.h"
#include "platform/shell/shell.h"
#include "platform/ui/window_paint.h"
#include "script/script_runner.h"
#include "service_fixture.h"
#include "world/hero_move.h"
#include "world/settings_file.h"

namespace kz::test {
namespace {

class SettingsTest : public SidePanelTest {
protected:
    // A missing file gives "(none)", which no settings text equals, so it cannot be mistaken for
    // an empty one.
    std::string File() { return ReadWholeFile(ConfigPath()).value_or("(none)"); }
    // The order is that of the numbers in the file and of SettingFields(); flags, boxes and file
    // text are compared with the same seven values, so all of them must agree.
    std::array<int32_t, 7> Flags() {
        return {GameMusic, FullHP, FullItem, AutoItem, ActNumber, MgcLock, ShowMinMap};
    }
    std::array<int32_t, 7> Boxes() {
        std::array<int32_t, 7> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = Get(SettingFields()[i].check_box).Value();
        }
        return values;
    }
};

TEST_F(SettingsTest, EachCheckBoxClickWritesTheFileAtOnce) {
    // The file starts out equal to the defaults, which `expected` is then copied from.
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,1,0,0\r\n"));
    ReadConfig();
    std::array<int32_t, 7> expected = kDefaultSettings;
    for (size_t i = 0; i < expected.size(); ++i) {
        const SettingField& f = SettingFields()[i];
        // Flips are kept from pass to pass: the file reads 0,0,0,0,1,0,0 after the first box and
        // 0,1,0,0,1,0,0 after the second. Comparing the whole text also catches a click that
        // disturbs another setting.
        expected[i] = 1 - expected[i];
        Get(f.check_box).SetValue(expected[i]);
        EXPECT_EQ(File(), ConfigText(expected)) << f.check_box;
        EXPECT_EQ(*f.flag, expected[i]) << f.check_box;
    }
    EXPECT_EQ(File(), "0,1,1,1,0,1,1\r\n");
    // Sound is switched off by the first click, so only the six others' sounds were silent.
    EXPECT_TRUE(sounds.empty());
    // Switching sound on is itself heard, so the flag must be set before the click decides whether
    // to play.
    Get("LGameMusic").SetValue(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});
}

TEST_F(SettingsTest, TheMinimapBoxFollowsItsSetting) {
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,1,0,1\r\n"));
    ReadConfig();
    EXPECT_EQ(std::pair(Get("Pminimap").Left, Get("Pminimap").Top), std::pair(614, 8));
    Get("LlistMinMap").SetValue(0);
    EXPECT_EQ(ShowMinMap, 0);
    // At 15 twips to the pixel this is (699, -77), which puts the box's top edge above the window;
    // the shown place (614, 8) is 9210 by 120 twips.
    EXPECT_EQ(std::pair(Get("Pminimap").LeftTwips(), Get("Pminimap").TopTwips()),
              std::pair(10485, -1155));
    EXPECT_EQ(File(), "1,0,0,0,1,0,0\r\n");
    ReadConfig();  // the next game entry keeps it away
    EXPECT_EQ(Get("Pminimap").TopTwips(), -1155);
}

// A settings file as it may be found, and what the game makes of it.
struct ConfigCase {
    const char* name;
    const char* bytes;  // nullptr: no file
    std::array<int32_t, 7> values;
    const char* written;
};

class ReadConfigTable : public SettingsTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ReadConfigTable, GivesTheFlagsAndTheBoxesAndAFileOfNoughtsAndOnes) {
    const ConfigCase& c = GetParam();
    // Removed first, so the row without bytes really finds no file.
    std::filesystem::remove(ConfigPath());
    if (c.bytes) {
        ASSERT_TRUE(WriteFileAtomic(ConfigPath(), c.bytes));
    }
    ReadConfig();
    EXPECT_EQ(Flags(), c.values);
    EXPECT_EQ(Boxes(), c.values);
    // Reading also rewrites the file, so odd but readable input ends up as plain noughts and ones.
    EXPECT_EQ(File(), c.written);
}

constexpr std::array<int32_t, 7> kDefaults = {1, 0, 0, 0, 1, 0, 0};
INSTANTIATE_TEST_SUITE_P(
    Files, ReadConfigTable,
    ::testing::Values(
        ConfigCase{"missing", nullptr, kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"empty", "", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"short", "0,1,1\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"garbled", "0,1,x,0,1,0,1\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"binary", "\xff\xfe\x01\x02", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"all_on", "1,1,1,1,1,1,1\r\n", {1, 1, 1, 1, 1, 1, 1}, "1,1,1,1,1,1,1\r\n"},
        ConfigCase{"a_two_is_on", "0,1,2,0,1,0,1\r\n", {0, 1, 1, 0, 1, 0, 1}, "0,1,1,0,1,0,1\r\n"},
        ConfigCase{"negative_and_zero_padded",
                   "-1,00,0,0,1,0,0\r\n",
                   {1, 0, 0, 0, 1, 0, 0},
                   "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"blanks_and_no_line_end",
                   " 0, 0,0,0,0,0,1",
                   {0, 0, 0, 0, 0, 0, 1},
                   "0,0,0,0,0,0,1\r\n"},
        ConfigCase{"extra_items", "1,0,0,0,1,0,0,7,8\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{
            "minus_one_is_on", "0,-1,0,0,0,0,0\r\n", {0, 1, 0, 0, 0, 0, 0}, "0,1,0,0,0,0,0\r\n"},
        ConfigCase{"nine_is_on", "0,0,0,9,0,0,0\r\n", {0, 0, 0, 1, 0, 0, 0}, "0,0,0,1,0,0,0\r\n"},
        ConfigCase{"an_empty_item", ",0,0,0,0,0,0\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"a_digit_and_a_letter", "0,0,1x,0,0,0,0\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"a_letter_and_a_digit", "0,0,x1,0,0,0,0\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"a_lone_minus", "0,-,0,0,0,0,0\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFileThatMatchesTheBoxesChangesNothing) {
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,1,0,0\r\n"));
    // Sound is on, so a click run by mistake would be logged.
    GameMusic = 1;
    ReadConfig();
    EXPECT_TRUE(sounds.empty());  // no box changed, so no click ran
    EXPECT_EQ(File(), "1,0,0,0,1,0,0\r\n");

    // Only the fifth number differs from the boxes, so exactly one click runs, and sound stays on
    // to let it be heard.
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,0,0,0\r\n"));
    ReadConfig();
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});  // one box changed: one click
}

// One field of Config.cfg: its place in the file's line and the check box, caption, flag
// and place on the menu that stand for it.
struct SettingRow {
    const char* name;
    const char* file;  // the file with this field alone on
    const char* box;
    const char* caption;
    int32_t* flag;
    int32_t ticked_at_start;
    int32_t top;  // twips, on the system menu
};

void PrintTo(const SettingRow& row, std::ostream* os) {
    *os << row.name;
}

// The seven boxes and flags, in the file's order, for checking that no other one moved.
constexpr const char* kSettingBoxes[] = {"LGameMusic", "LFullHP",  "LFullItem",  "LAutoItem",
                                         "LActNumber", "LMgcLock", "LlistMinMap"};

const SettingRow kSettingRows[] = {
    {"field_1_sound", "1,0,0,0,0,0,0\r\n", "LGameMusic", "游戏音效", &GameMusic, 1, 580},
    {"field_2_monster_hp", "0,1,0,0,0,0,0\r\n", "LFullHP", "全屏显示怪物体力", &FullHP, 0, 1610},
    {"field_3_item_names", "0,0,1,0,0,0,0\r\n", "LFullItem", "全屏显示道具名称", &FullItem, 0,
     1860},
    {"field_4_pick_up", "0,0,0,1,0,0,0\r\n", "LAutoItem", "自动拣取脚下道具", &AutoItem, 0, 2120},
    {"field_5_damage_numbers", "0,0,0,0,1,0,0\r\n", "LActNumber", "伤害数值显示", &ActNumber, 1,
     1350},
    {"field_6_magic_lock", "0,0,0,0,0,1,0\r\n", "LMgcLock", "魔法锁定", &MgcLock, 0, 840},
    {"field_7_minimap", "0,0,0,0,0,0,1\r\n", "LlistMinMap", "小地图显示", &ShowMinMap, 0, 1100},
};

class SettingFieldTable : public SettingsTest, public ::testing::WithParamInterface<SettingRow> {
protected:
    // Only the row's box is ticked and only its flag is on.
    void ExpectOnlyTheRowsOn() {
        const SettingRow& row = GetParam();
        int32_t* const flags[] = {&GameMusic, &FullHP,  &FullItem,  &AutoItem,
                                  &ActNumber, &MgcLock, &ShowMinMap};
        for (int32_t* flag : flags) EXPECT_EQ(*flag, flag == row.flag ? 1 : 0);
        for (const char* box : kSettingBoxes) {
            EXPECT_EQ(Get(box).Value(), std::string_view(box) == row.box ? 1 : 0) << box;
        }
    }
};

TEST_P(SettingFieldTable, StandsAtItsPlaceInTheFileAndForItsBox) {
    const SettingRow& row = GetParam();
    Control& box = Get(row.box);
    EXPECT_EQ(box.Caption, row.caption);
    EXPECT_EQ(box.Value(), row.ticked_at_start);
    EXPECT_EQ((Rect{box.Left, box.Top, box.Width, box.Height}), Twips(315, row.top, 1800, 240));
    EXPECT_EQ(box.ForeColor, Rgb(255, 255, 255));
    EXPECT_EQ(box.BackColor, Rgb(72, 40, 16));

    // Read: the field alone on ticks the box and sets the flag, and nothing else.
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), row.file));
    ReadConfig();
    ExpectOnlyTheRowsOn();
    EXPECT_EQ(File(), row.file);
    // Read again, the boxes showing the file already, so that no click runs: the reading
    // itself sets the flags, which are all off when the program starts, and places the
    // minimap the corner button has tucked away.
    for (int32_t* flag :
         {&GameMusic, &FullHP, &FullItem, &AutoItem, &ActNumber, &MgcLock, &ShowMinMap}) {
        *flag = 0;
    }
    PlaceMinimapBox(false);
    ReadConfig();
    ExpectOnlyTheRowsOn();
    EXPECT_EQ(Get("Pminimap").LeftTwips(), row.flag == &ShowMinMap ? 9210 : 10485);

    // Written: from all off, a click on the box writes the field alone; ticking a box keeps
    // a locked magic target.
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "0,0,0,0,0,0,0\r\n"));
    ReadConfig();
    MgcLockTarget = 7;
    box.SetValue(1);
    ExpectOnlyTheRowsOn();
    EXPECT_EQ(File(), row.file);
    EXPECT_EQ(MgcLockTarget, 7);
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingFieldTable, ::testing::ValuesIn(kSettingRows),
                         [](const auto& info) { return std::string(info.param.name); });

class SystemMenuTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        OpenMenu();
    }
    void TearDown() override {
        // The opener is set outside the window, so it would otherwise carry over to later tests
        // with a script path from this test's folder.
        SetDocumentOpener({});
        ServiceTest::TearDown();
    }
    // The system menu as its toolbar button opens it.
    void OpenMenu() {
        Get("Psys1").Visible = true;
        GamePause = 1;
    }
    std::string Config() { return ReadWholeFile(root_ / "Config.cfg").value_or("none"); }
};

TEST_F(SystemMenuTest, ContinueClosesTheMenuAndRunsTheGame) {
    Click("Label2");
    EXPECT_FALSE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});
    GameMusic = 0;
    OpenMenu();
    Click("Label2");
    EXPECT_EQ(sounds.size(), 1u);  // no sound while sound effects are off
}

TEST_F(SystemMenuTest, SaveWritesTheHeroAndRunsTheGame) {
    // The fresh file holds a level 1 hero, so the level 4, the gold and the sword read back later
    // can only come from the menu's save.
    const std::filesystem::path save = MakeSaveFile();
    Hero.Money = 321;
    Hero.Level = 4;
    Hero.ItemSlots[22].Name = "木剑";
    Hero.ItemSlots[22].Type = 20;
    Click("Label4");
    EXPECT_FALSE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 0);
    EXPECT_EQ(LastMessage(), "游戏已存档");
    const SavedHero saved = LoadSaveFile(save);
    EXPECT_EQ(saved.hero.Money, 321);
    EXPECT_EQ(saved.hero.Level, 4);
    EXPECT_EQ(saved.hero.ItemSlots[22].Name, "木剑");
}

TEST_F(SystemMenuTest, ASaveThatFailsIsToldAndTheGameRunsOn) {
    const std::filesystem::path save = MakeSaveFile();
    // A save without its hero row cannot be written.
    WithSaveDatabase(save, SaveAccess::kWrite,
                     [](Connection& db) { db.Execute("DELETE FROM Save1"); });
    // Taken after the row is deleted, so the later comparison shows that the failed save left the
    // file byte for byte as it was.
    const std::optional<std::string> before = ReadWholeFile(save);
    Click("Label4");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("游戏未能存档"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(save), before);
    EXPECT_EQ(GamePause, 0);
    EXPECT_FALSE(Shown("Psys1"));
    // The notice of a successful save must not appear beside the failure box.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SystemMenuTest, QuitWithoutSavingEndsTheProgramAndLeavesTheFile) {
    const std::filesystem::path save = MakeSaveFile();
    const std::optional<std::string> before = ReadWholeFile(save);
    Hero.Money = 999;
    EXPECT_THROW(Click("Label1"), ProgramEnded);
    EXPECT_EQ(ended, ExitStatus::Quit);
    EXPECT_EQ(ReadWholeFile(save), before);
}

TEST_F(SystemMenuTest, HelpOpensThePageAsOneArgumentAndStaysPaused) {
    const std::filesystem::path record = root_ / "opened.txt";
    const std::filesystem::path opener = root_ / "opener";
    // A small shell script takes the browser's place and records its argument count and first
    // argument. It writes to a ".part" file and renames it, so the record appears only when
    // complete and the waiting loop cannot read half of it.
    std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; echo \"$1\"; } > '" << record.string()
                          << ".part'\nmv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    // The temporary stream has closed by now, so the script is fully written and no longer open
    // for writing when it is run.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SetDocumentOpener(opener.string());
    ASSERT_TRUE(WriteHelpPage(root_));
    Click("Label3");
    // The opener is a separate process that may finish later, so the test looks every 10 ms, for
    // about 2 seconds at most.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::filesystem::path page = HelpPagePath(ProgramFolder());
    // The count of 1 shows that the path was passed whole, not split into words.
    EXPECT_EQ(ReadWholeFile(record).value_or(""), "1\n" + page.string() + "\n");
    EXPECT_EQ(page, root_ / "Help" / "help.htm");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 1);
}

TEST_F(SystemMenuTest, HelpThatCannotBeOpenedNamesThePageAndStaysPaused) {
    const std::filesystem::path opener = root_ / "no-browser";
    // This opener runs but fails with a nonzero exit code, which must be noticed and told to the
    // player.
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SetDocumentOpener(opener.string());
    const std::string page = (root_ / "Help" / "help.htm").string();
    Click("Label3");  // no page yet
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("找不到帮助页"), std::string::npos) << boxes[0];
    // The full path is part of both messages, so the player can find the page by hand.
    EXPECT_NE(boxes[0].find(page), std::string::npos) << boxes[0];

    ASSERT_TRUE(WriteHelpPage(root_));
    Click("Label3");  // a page, but nothing to show it with
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("请用浏览器打开"), std::string::npos) << boxes[1];
    EXPECT_NE(boxes[1].find(page), std::string::npos) << boxes[1];
    EXPECT_TRUE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 1);
}

TEST_F(SystemMenuTest, TurningTheMagicLockOffDropsTheLockedTarget) {
    // The box has to be on first: setting a box to the value it already has runs no click, and the
    // target would stay.
    Get("LMgcLock").SetValue(1);
    MgcLockTarget = 7;
    Get("LMgcLock").SetValue(0);
    EXPECT_EQ(MgcLock, 0);
    EXPECT_EQ(MgcLockTarget, 0);
}

// Wherever the view lies, the minimap rings the hero's cell, with both colours of the ring
// around the cell and the cell itself left to the picture, near the middle of the box.
TEST_F(SettingsTest, TheMinimapRingsTheHerosCell) {
    PlaceMinimapBox(true);
    Get("Pminimap").Visible = true;
    constexpr Color kFloor = Rgb(90, 160, 80);
    auto picture = std::make_shared<Surface>(500, 500);
    FillRect(*picture, picture->bounds(), kFloor);
    Get("Iminimap").SetPicture(picture);
    const Rect box = Get("Pminimap").FormRect();
    for (const auto& [left, top] : {std::pair(0, 0), std::pair(42, 17), std::pair(85, 86)}) {
        ViewLeft = left, ViewTop = top;
        PlaceMinimap();
        Surface frame;
        PaintForm(*form_, frame);
        // The hero stands on map cell (ViewLeft + 8, ViewTop + 8), five pixels a cell.
        const Rect pic = Get("Iminimap").FormRect();
        const int32_t x = pic.x + 5 * (ViewLeft + 7), y = pic.y + 5 * (ViewTop + 7);
        EXPECT_LE(std::abs(x + 2 - (box.x + box.w / 2)), 3) << left;
        EXPECT_LE(std::abs(y + 2 - (box.y + box.h / 2)), 3) << top;
        for (int32_t d = 0; d < 5; ++d) {
            EXPECT_EQ(frame.Pixel(x + d, y + d), kFloor) << left << "," << top;
        }
        std::set<Color> ring;
        for (const auto& [px, py] :
             {std::pair(x - 1, y + 2), std::pair(x - 2, y + 2), std::pair(x + 5, y + 2),
              std::pair(x + 6, y + 2), std::pair(x + 2, y - 1), std::pair(x + 2, y - 2),
              std::pair(x + 2, y + 5), std::pair(x + 2, y + 6)}) {
            EXPECT_NE(frame.Pixel(px, py), kFloor) << px << "," << py;
            ring.insert(frame.Pixel(px, py));
        }
        EXPECT_EQ(ring.size(), 2u);
    }
}

TEST_F(SystemMenuTest, TheCornerButtonMovesTheMinimapWithoutTheSetting) {
    // Starts from the put-away position, so the first click on the corner button must bring the
    // minimap in.
    PlaceMinimapBox(false);
    Get("Pminimap").Visible = true;
    const std::string file = Config();
    // It lies over the minimap picture, in the window's top right corner.
    const Rect corner = Get("Image1").FormRect();
    // Compares addresses, so the topmost control at that point must be this very button and not
    // something drawn over it.
    EXPECT_EQ(form_->HitTest(corner.x + 5, corner.y + 5), &Get("Image1"));
    EXPECT_GT(corner.x, 690);
    EXPECT_GE(corner.y, 0);
    Click("Image1");
    EXPECT_EQ(Get("Pminimap").LeftTwips(), 9210);
    EXPECT_EQ(Get("Pminimap").TopTwips(), 120);
    EXPECT_EQ(Get("LlistMinMap").Value(), 0);
    EXPECT_EQ(ShowMinMap, 0);
    Click("Image1");
    EXPECT_EQ(Get("Pminimap").LeftTwips(), 10485);
    EXPECT_EQ(Get("Pminimap").TopTwips(), -1155);
    Click("Image1");
    // Three clicks have moved the box, yet the settings file is unchanged: the button's position
    // lasts only until the setting places the box again.
    EXPECT_EQ(Config(), file);
    // The check box places it by its value again.
    Get("LlistMinMap").SetValue(1);
    Get("LlistMinMap").SetValue(0);
    EXPECT_EQ(Get("Pminimap").LeftTwips(), 10485);
}

TEST_F(SystemMenuTest, ClosingTheDialogueUnderTheMenuKeepsTheGamePaused) {
    // The dialogue's "关闭" lies outside the menu, in reach of the mouse.
    RunScript("HELLO", 1);
    const Rect quit = Get("Lquit").FormRect();
    EXPECT_EQ(form_->HitTest(quit.x + quit.w / 2, quit.y + quit.h / 2), &Get("Lquit"));
    struct Close {
        const char* script;  // what opens the box and the panel
        const char* control;
    };
    for (const Close& c : {Close{"HELLO", "Lquit"}, Close{"HI@#BUY@#ENDBUY", "Command11"},
                           Close{"#SELL", "Command9"}, Close{"#WUP", "Command13"}}) {
        RunScript(c.script, 1);
        OpenMenu();
        Click(c.control);
        EXPECT_FALSE(Shown("Pspt")) << c.control;
        EXPECT_TRUE(Shown("Psys1")) << c.control;
        EXPECT_EQ(GamePause, 1) << c.control;
        Click("Label2");
        EXPECT_EQ(GamePause, 0);
    }
}

// What the help page tells a newcomer to look for is there under the names it gives.
TEST_F(SystemMenuTest, TheHelpPageNamesTheChoicesAsTheWindowShowsThem) {
    const std::string help = HelpPageHtml();
    for (const char* box : {"LAutoItem", "LlistMinMap"}) {
        EXPECT_NE(help.find("“" + Get(box).Caption + "”"), std::string::npos) << box;
    }
    const std::string& back = Get("Label17").Caption;
    EXPECT_NE(help.find("“" + back.substr(0, back.find("（")) + "”"), std::string::npos) << back;
    // The minimap's corner button, the "small square at its lower left".
    const Control& corner = Get("Image1");
    EXPECT_EQ(corner.Left, 0);
    EXPECT_GE(corner.Top + corner.Height, Get("Pminimap").Height - 2);  // inside its border
    EXPECT_LT(corner.Width, Get("Pminimap").Width / 4);
}

TEST_F(SystemMenuTest, TheDescriptionTheMenuAndTheDeathBoxLieOverTheDialogueAndTheServicePanels) {
    RunScript("HELLO@#SELL", 1);
    Get("PDead").Visible = true;
    Get("PItemInf").Visible = true;  // at the bag's height, over the sell panel
    // The centre of each choice must hit the choice itself; a panel stacked above it would take
    // the click instead.
    for (const char* choice : {"Label4", "Label2", "Label17", "Label18"}) {
        const Rect r = Get(choice).FormRect();
        EXPECT_EQ(form_->HitTest(r.x + r.w / 2, r.y + r.h / 2), &Get(choice)) << choice;
    }
    // Where the description box lies over the sell panel (right of its own lines).
    const Rect sell = Get("Psell").FormRect();
    EXPECT_EQ(form_->HitTest(sell.x + 5, Get("PItemInf").Top + 50), &Get("PItemInf"));
}

TEST_F(SystemMenuTest, TheTimersRunWhileTheGameIsPaused) {
    // Armed together before the clock moves, so that all three intervals count from the same
    // moment of the manual clock.
    for (const char* timer : {"TimerFps", "TimerNPC", "BBTimer"}) Get(timer).ArmTimer();
    EXPECT_EQ(Get("BBTimer").Interval, 2500);
    GamePause = 1;
    Spirit.Level = 1;
    Hero.Mp = 2;
    // The first count takes these 40 frames; as none are drawn afterwards, the next one has to
    // give 0.
    FrameCount = 40;
    NpcFrame = 0;
    std::vector<int32_t> phases, mana;
    // Fifteen steps make 6000 ms. The figure phase moves once a step and wraps from 3 to 0, and
    // mana is sampled at every third step, 1200 ms apart.
    for (int32_t step = 1; step <= 15; ++step) {  // 400 ms each
        clock.Advance(400);
        DoEvents();
        phases.push_back(NpcFrame);
        if (step % 3 == 0) mana.push_back(Hero.Mp);
    }
    EXPECT_EQ(phases, std::vector<int32_t>({1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(Fps, 0);  // the second count: no frames ran after the first
    // At 1200, 2400, 3600, 4800 and 6000 ms: the drain came at 2500 and 5000.
    EXPECT_EQ(mana, std::vector<int32_t>({2, 2, 1, 1, 0}));
    // Another drain falls due while mana is already 0.
    clock.Advance(2500);
    DoEvents();
    EXPECT_EQ(Hero.Mp, 0);  // never below 0
    // Without a spirit the timer goes on but takes nothing, so all 5 mana remain.
    Spirit.Level = 0;
    Hero.Mp = 5;
    clock.Advance(2500);
    DoEvents();
    EXPECT_EQ(Hero.Mp, 5);
}

}  // namespace
}  // namespace kz::test

#include "mainwindow/key_handler.h"

#include "main_window_fixture.h"
#include "mainwindow/mouse_handler.h"
#include "mainwindow/screenshot.h"
#include "platform/core/random.h"
#include "platform/draw2d/picture.h"
#include "platform/files/binary.h"
#include "platform/ui/keys.h"
#include "world/spirit_step.h"

namespace kz::test {
namespace {

class KeyHandlerTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Set after the base SetUp(), which replaces all hooks and would wipe this one out. It
        // records the slot and leaves the item in place, so the tests empty slots themselves.
        hooks().UseItem = [this](int32_t slot) { used.push_back(slot); };
        form_->Show();
    }
    void Potion(int32_t slot) { Hero.ItemSlots[slot].Name = "金创药(小)"; }
    // Texts of the message lines that still have life left, in line order; an expired line is left
    // out even if its text remains.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= 20; ++i) {
            if (MessageLines[i].Life > 0) texts.push_back(MessageLines[i].Text);
        }
        return texts;
    }

    ManualClock clock;
    std::vector<int32_t> used;
};

TEST_F(KeyHandlerTest, EscShowsItsNoticeOncePerFileThenOnlyHides) {
    Key(vk::kEscape);  // the title screen: nothing
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(form_->Visible);

    GameLevel = 1;
    Key(vk::kEscape);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              std::string(
                  "按下ESC键后，游戏将被隐藏(非退出游戏)\r\n\r\n按 ~ 键可恢复(此键一般在ESC下面)。"
                  "\r\n\r\n以后不再提示!"));
    EXPECT_EQ(*ReadWholeFile(root_ / "ESC.CFG"), "\"1\"\r\n");
    EXPECT_EQ(GamePause, 1);
    EXPECT_FALSE(form_->Visible);

    // With the window back, the second press finds the mark in ESC.CFG and hides without a box.
    CallHook(hooks().ShowMainWindow);
    Key(vk::kEscape);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(form_->Visible);

    // A 0 in the file brings the notice back within the same run, so the file decides at each
    // press.
    ASSERT_TRUE(WriteFileAtomic(root_ / "ESC.CFG", "0\r\n"));
    form_->Show();
    Key(vk::kEscape);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(KeyHandlerTest, BeltKeysUseTheBagsItemFirstAtMostOnceIn600Ms) {
    Potion(11);
    // Filled in the order 30, 25 to show that the lowest bag slot is taken, not the oldest entry.
    Potion(30);
    Potion(25);
    Key('1');  // the title screen: nothing
    EXPECT_TRUE(used.empty());
    GameLevel = 1;
    Key('1');
    EXPECT_EQ(used, std::vector<int32_t>{25});
    // Exactly 600 ms is still too soon; one more millisecond lets the key through.
    clock.Advance(600);
    Key('1');
    EXPECT_EQ(used.size(), 1u);
    clock.Advance(1);
    Hero.ItemSlots[25].Name.clear();
    Hero.ItemSlots[30].Name.clear();
    Key('1');
    EXPECT_EQ(used, (std::vector<int32_t>{25, 11}));
    clock.Advance(1000);
    // Slot 11 still has its potion and the wait is over, so the unchanged count shows that the
    // numpad's 1 is no belt key.
    Key(vk::kNumpad0 + 1);
    Key('2');  // an empty belt slot
    EXPECT_EQ(used.size(), 2u);
}

TEST_F(KeyHandlerTest, SkillKeysChooseTheSkillAndSwitchZhenQiAndTheSpirit) {
    // The first digit is the function key, the second the skill's level: F32 puts skill 4 on F3 at
    // level 2, and F50 puts skill 9 on F5 at level 0.
    Hero.M[4] = "F32";
    Hero.M[9] = "F50";
    Key(vk::kF1 + 2);  // the title screen: nothing
    EXPECT_EQ(Hero.NowMc, 0);
    GameLevel = 1;
    Key(vk::kF1 + 2);
    EXPECT_EQ(Hero.NowMc, 4);
    EXPECT_EQ(ZhenQiOn, 1);
    Key(vk::kF1 + 2);
    EXPECT_EQ(ZhenQiOn, 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"震气斩开启", "震气斩关闭"}));
    EXPECT_EQ(MessageLines[1].R, 255);
    EXPECT_EQ(MessageLines[1].G, 255);
    EXPECT_EQ(MessageLines[1].B, 0);

    Key(vk::kF1 + 4);  // skill 9 unlearned: only chosen
    EXPECT_EQ(Hero.NowMc, 9);
    EXPECT_EQ(Spirit.Level, 0);
    EXPECT_EQ(Messages().size(), 2u);
    Hero.M[9] = "F52";
    Key(vk::kF1 + 4);
    EXPECT_EQ(Spirit.Level, 2);
    Key(vk::kF1 + 4);
    EXPECT_EQ(Spirit.Level, 0);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"震气斩开启", "震气斩关闭", "精灵召唤", "召唤停止"}));
}

TEST_F(KeyHandlerTest, TheSpiritsUpkeepDrainsMpToZeroAndThenItIsGone) {
    GameLevel = 1;
    Hero.HP = Hero.HpMax = 50;
    Hero.Mp = 2;
    Hero.M[9] = "F53";
    Key(vk::kF1 + 4);
    ASSERT_EQ(Spirit.Level, 3);
    Control& upkeep = Get("BBTimer");
    EXPECT_EQ(upkeep.Interval, 2500);
    // The timer's handler is called directly instead of waiting 2500 ms. Four rounds on 2 MP make
    // the drain meet the floor of 0.
    for (int i = 0; i < 4; ++i) upkeep.Timer();
    EXPECT_EQ(Hero.Mp, 0);  // never below
    SpiritTick();
    EXPECT_EQ(Spirit.Level, 0);
    Hero.Mp = 5;
    upkeep.Timer();
    EXPECT_EQ(Hero.Mp, 5);  // no spirit, no upkeep
}

TEST_F(KeyHandlerTest, RAndTheCommandBoxActOnlyDuringAGame) {
    Key('R');
    Key(vk::kHome);
    EXPECT_EQ(MouseLeftHeld, 0);
    EXPECT_FALSE(Get("GmCmd").Visible);

    GameLevel = 1;
    int bag_clicks = 0;
    Get("SysB3").Click = [&] { ++bag_clicks; };
    Hero.HP = 10;
    Key(vk::kHome);
    EXPECT_TRUE(Get("GmCmd").Visible);
    Key('I');
    Key('R');
    EXPECT_EQ(bag_clicks, 0);
    EXPECT_EQ(MouseLeftHeld, 0);

    Click("PbkUp");
    EXPECT_TRUE(Get("GmCmd").Enabled);
    Get("GmCmd").SetText("你好，江湖");
    Get("GmCmd").SetFocus();
    Key(vk::kReturn);
    // A prefix test, since the caption may go on after the typed words.
    EXPECT_EQ(Get("LSay").Caption.rfind("你好，江湖", 0), 0u);
    EXPECT_TRUE(Get("Pspt").Visible);
    EXPECT_EQ(Get("GmCmd").Text, "你好，江湖");

    Key(vk::kHome);
    EXPECT_FALSE(Get("GmCmd").Visible);
    Key('I');
    Key('R');
    EXPECT_EQ(bag_clicks, 1);
    EXPECT_EQ(MouseLeftHeld, 1);
}

TEST_F(KeyHandlerTest, TheCommandBoxKeepsItsLineForEnterAndTypingNeverGoesInFrontOfIt) {
    GameLevel = 1;
    Click("PbkUp");
    Control& box = Get("GmCmd");
    Key(vk::kHome);
    ASSERT_TRUE(box.HasFocus());
    TypeText(*form_, "你好");
    Key(vk::kReturn);
    EXPECT_EQ(box.Text, "你好");  // Enter leaves the line in the box
    TypeText(*form_, "啊");
    EXPECT_EQ(box.Text, "你好啊");  // typing goes on at its end

    // Hidden and shown again: the Home keys are the handler's alone, and the kept line is
    // selected: Enter runs it again, typing takes its place.
    Key(vk::kHome);
    Key(vk::kHome);
    ASSERT_TRUE(box.HasFocus());
    EXPECT_EQ(box.SelStart, 0);
    EXPECT_EQ(box.SelLength, 3);
    Key(vk::kReturn);
    EXPECT_EQ(Get("LSay").Caption, "你好啊\r\n");
    TypeText(*form_, "江湖");
    EXPECT_EQ(box.Text, "江湖");
    EXPECT_EQ(box.SelStart, 2);

    // Where the handler does nothing with Home, the focused box still has it.
    GameLevel = 0;
    Key(vk::kHome);
    EXPECT_EQ(box.SelStart, 0);
    EXPECT_TRUE(box.Visible);
}

TEST_F(KeyHandlerTest, F9SavesTheViewUnderANewNameAndTellsIt) {
    // Date and time are joined without leading zeros, followed by the random number times 99 cut
    // to a whole: 2024, 1, 3, 9, 5, 7 and 42.
    EXPECT_EQ(ScreenshotName(LocalDateTime{2024, 1, 3, 9, 5, 7}, 42.5 / 99), "20241395742.bmp");
    SetDateTimeSource([] { return LocalDateTime{2024, 1, 3, 9, 5, 7}; });
    // The second press draws 42 again, whose file now exists, and draws once more to get 10.
    FixedRandom random({42.5 / 99, 42.5 / 99, 10.5 / 99});
    Key(vk::kF1 + 8);
    Key(vk::kF1 + 8);
    // The date source is global, so it is given back before an ASSERT can leave the test.
    SetDateTimeSource({});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0],
              "截图文件名：20241395742.bmp\r\r截图已经被成功保存到游戏目录中的 Pic 文件夹！");
    EXPECT_EQ(boxes[1],
              "截图文件名：20241395710.bmp\r\r截图已经被成功保存到游戏目录中的 Pic 文件夹！");
    const std::optional<Surface> shot =
        LoadPicture(root_ / "Pic" / "20241395742.bmp", kGamePictures);
    ASSERT_TRUE(shot);
    EXPECT_EQ(std::pair(shot->width(), shot->height()), std::pair(720, 448));
}

TEST_F(KeyHandlerTest, F12AsksBeforeTheProgramEnds) {
    answers = {kMsgCancel};
    Key(vk::kF12);
    EXPECT_EQ(boxes, std::vector<std::string>{"确实要退出游戏吗？"});
    EXPECT_TRUE(form_->loaded());
    // The one prepared answer is used up, so this box gets OK and the CloseDisplay hook throws.
    EXPECT_THROW(Key(vk::kF12), ProgramEnded);
}

TEST(MousePointer, CellsAreClampedToTheViewAndShortMarkersAreNoNpc) {
    // Cells are 48 by 32 pixels: 1000 / 48 is 20, held to the last column 14, and 449 / 32 is 14,
    // held to the last row 13.
    EXPECT_EQ(PointedColumn(1000), 14);
    EXPECT_EQ(PointedColumn(47), 0);
    EXPECT_EQ(PointedColumn(48), 1);
    EXPECT_EQ(PointedRow(-5), 0);
    EXPECT_EQ(PointedRow(449), 13);
    const std::pair<const char*, std::optional<std::string>> markers[] = {
        {"N村长1001", "N村长"},       {"NA0001", "NA"},   {"N001", std::nullopt},
        {"*N村长1001", std::nullopt}, {"", std::nullopt}, {"0", std::nullopt},
    };
    // A marker is N, a name and four closing digits that are cut off; N001 is too short for that.
    for (const auto& [marker, code] : markers) EXPECT_EQ(NpcCodeOf(marker), code) << marker;
}

TEST_F(KeyHandlerTest, PointingAboveAMonsterShowsItsBar) {
    MapWidth[1] = 40;
    ViewLeft = 10;
    ViewTop = 20;
    // The monster stands one row below the pointed cell: column 3 is map x 10 + 3 + 1, and row 4
    // would be y 25, so it is put at 26.
    MapCells.Set(10 + 3 + 1, 20 + 4 + 2, "M0007");
    GameScreenMouseMove(3 * 48 + 5, 4 * 32 + 5);
    EXPECT_EQ(PointedMon.Index, 7);
    EXPECT_EQ(PointedMon.Life, 100);
    EXPECT_EQ(std::pair(MouseTileX, MouseTileY), std::pair(3, 4));
}

}  // namespace
}  // namespace kz::test

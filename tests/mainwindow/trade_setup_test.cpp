// The trade setup of the start menu: the box `Pnet`, the checks before a trade, the hero's
// save read first, and what a failure leaves.
#include "mainwindow/trade_setup.h"

#include <fstream>

#include "main_window_fixture.h"
#include "platform/text/text.h"

namespace kz::test {
namespace {

// Puts one save with one item on disk and leaves the hero in memory empty, so whatever a test
// later finds in Hero was read from that file or set by the test.
class TradeSetupTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteNewSaveFile(SaveOf("张三"), "张三", "道士");
        Hero.ID = "张三";
        // The save's path is set before SaveItems and cleared only after the reset; ListSaves
        // comes last, when the file exists to be listed as entry 0.
        HeroSaveFile = SaveOf("张三");
        Hero.ItemSlots[21].Name = "木剑";
        Hero.ItemSlots[21].Pic1 = 40;
        SaveItems();
        ResetWorldState();
        HeroSaveFile.clear();
        ListSaves();
        // Records each box and answers OK at once, so no test waits for a user.
        SetMessageBoxHook([this](const MsgBoxRequest& r) {
            boxes.push_back(r.text);
            titles.push_back(r.title);
            return kMsgOk;
        });
        // An empty answer means the trade window opened; any other text is the reason it did not,
        // which the user is then shown.
        SetTradeOpener([this](const TradeStart& start) {
            starts.push_back(start);
            return open_fails;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it is removed before the fixture goes away.
        SetTradeOpener({});
        MainWindowTest::TearDown();
    }
    // The option is chosen first because the address box is disabled until then.
    void Join(const std::string& address) {
        Get("O2").SetValue(1);
        Get("DIP").SetText(address);
    }

    std::vector<std::string> titles;
    std::vector<TradeStart> starts;
    std::string open_fails;  // what the opener answers
};

TEST_F(TradeSetupTest, TheBoxOpensOnlyForASelectedHero) {
    Click("Command4");
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(kNoTradeHeroText)});
    EXPECT_FALSE(Get("Pnet").Visible);
    Get("IdList").SetListIndex(0);
    Click("Command4");
    EXPECT_TRUE(Get("Pnet").Visible);
    Click("Command14");
    EXPECT_FALSE(Get("Pnet").Visible);
}

TEST_F(TradeSetupTest, JoiningTakesTheAddressBoxWithItsTextSelected) {
    EXPECT_EQ(Get("O1").Value(), 1);
    EXPECT_FALSE(Get("DIP").Enabled);
    Get("O2").SetValue(1);
    EXPECT_TRUE(Get("DIP").Enabled);
    EXPECT_TRUE(Get("DIP").HasFocus());
    EXPECT_EQ(Get("DIP").SelLength, Len("0.0.0.0"));
    Get("O1").SetValue(1);
    EXPECT_FALSE(Get("DIP").Enabled);
}

TEST_F(TradeSetupTest, AnEmptyOrZeroAddressIsRefused) {
    Get("IdList").SetListIndex(0);
    // Surrounding blanks do not count for the check, but the box keeps them: the last address is
    // refused and its selection covers all 1 + 7 + 2 = 10 characters.
    for (const char* address : {"", "   ", " 0.0.0.0  "}) {
        Join(address);
        Click("Command15");
        EXPECT_EQ(boxes.back(), kBadAddressText) << "[" << address << "]";
        EXPECT_EQ(titles.back(), "错误");
        EXPECT_TRUE(Get("DIP").HasFocus());
        EXPECT_EQ(Get("DIP").SelLength, Len(address));
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(TradeSetupTest, AStartReadsTheHeroAndHandsTheAddressOverAsTyped) {
    Get("IdList").SetListIndex(0);
    Hero.ItemSlots[21].X = 7;  // a ground cell in memory is not the save's to change
    Join("127.0.0.1 ");
    Click("Command15");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].host);
    EXPECT_EQ(starts[0].address, "127.0.0.1 ");
    EXPECT_EQ(starts[0].entry_name, "张三  ") << "the entry's first four characters, blanks kept";
    EXPECT_EQ(Hero.ID, "张三");
    EXPECT_EQ(Hero.ItemSlots[21].Name, "木剑");
    EXPECT_EQ(Hero.ItemSlots[21].X, 7);
    EXPECT_EQ(HeroSaveFile, SaveEntries[0].file);
    EXPECT_FALSE(form_->Visible);
    EXPECT_TRUE(boxes.empty());
}

// The file is spoiled after it was listed, so the entry can still be selected and only the read at
// the start of the trade fails.
TEST_F(TradeSetupTest, AnUnreadableSaveOpensNothing) {
    Get("IdList").SetListIndex(0);
    { std::ofstream(SaveOf("张三"), std::ios::binary) << "not a save at all"; }
    Click("Command15");
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(kTradeSaveUnreadableText)});
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(Hero.ID, "");
}

TEST_F(TradeSetupTest, AWindowThatCannotOpenLeavesTheHeroAsHeWas) {
    Get("IdList").SetListIndex(0);
    // The save is read before the opener is asked, so its refusal has to undo that read: the ID,
    // the item slot and the save path must all be empty again, and the start form must stay
    // visible.
    open_fails = "不能创建两个交易主机";
    Click("Command15");
    EXPECT_EQ(boxes, std::vector<std::string>{"不能创建两个交易主机"});
    EXPECT_EQ(Hero.ID, "");
    EXPECT_TRUE(Hero.ItemSlots[21].Empty());
    EXPECT_TRUE(HeroSaveFile.empty());
    EXPECT_TRUE(form_->Visible);
}

}  // namespace
}  // namespace kz::test

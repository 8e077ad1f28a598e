#include "mainwindow/shop_panel.h"

#include <functional>
#include <limits>

#include "mainwindow/item_info.h"
#include "mainwindow/item_panel.h"
#include "platform/draw2d/font.h"
#include "platform/text/numeric.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "script/script_runner.h"
#include "service_fixture.h"

namespace kz::test {
namespace {

using namespace item_names;

class ShopTest : public ServiceTest {
protected:
    // Opens a shop of these wares as a script does and picks entry `pick`.
    void OpenShop(const std::string& wares, int32_t pick) {
        // Wares are joined by "@", so "A@B" becomes "#BUY@A@B@#ENDBUY", and pick 1 means B because
        // list positions count from 0.
        RunScript("#BUY@" + wares + "@#ENDBUY", 1);
        Get("BuyList").SetListIndex(pick);
    }
    // Writes the slots directly, with no weight check, so the bag may be filled right up to or
    // past what the hero can carry.
    void FillBag(const char* name) {
        for (int32_t slot = kBagFirst; slot <= kBagLast; ++slot) Put(slot, name);
    }
    int32_t Count(const char* name) { return CountItem(name); }
};

TEST_F(ShopTest, PickingAnEntryShowsItsIconPriceAndDescription) {
    // Shown first, so that the check below proves the pick hides it.
    Get("Pmc").Visible = true;
    GameLevel = 3;  // a weapon of the shop still shows weapon level 0
    OpenShop(std::string(kHpPotionSmall) + "@" + kWoodSword, 1);
    EXPECT_NE(Get("Ibuy").Picture, nullptr);
    EXPECT_EQ(Get("Lbuy").Caption, "60");  // the full price; the sword sells for half
    EXPECT_TRUE(Shown("PItemInf"));
    EXPECT_EQ(Get("PItemInf").Top, 326);
    EXPECT_TRUE(Shown("Psys2"));
    EXPECT_FALSE(Shown("Pmc"));
    EXPECT_EQ(Get("ItemInf", 1).Caption, "木剑『 』重量：2 Lv：0");
    EXPECT_EQ(Get("ItemInf", 2).Caption, "攻击 1-3 ");
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});

    // Position -1 takes the selection away, and the icon and description must go with it.
    Get("BuyList").SetListIndex(-1);
    EXPECT_EQ(Get("Ibuy").Picture, nullptr);
    EXPECT_FALSE(Shown("PItemInf"));
}

struct BuyCase {
    const char* name;
    int32_t heavy;
    bool bag_full;
    int32_t money;
    const char* message;  // "" when the potion is bought
};

// The rows fail one test fewer each time, which proves the order. In the first, free weight is 36
// - 36 = 0, the bag is full and gold is 0, yet only the weight is reported. In the second 64 is
// free, so room is reported. The last row has exactly 1 weight and 20 gold, the smallest amounts
// that still buy.
const BuyCase kBuys[] = {
    // The bag's 36 potions weigh 36; the potion on sale weighs 1 and costs 20.
    {"weight_before_room_and_gold", 36, true, 0, "您的剩余负重力不足！"},
    {"room_before_gold", 100, true, 0, "道具栏已满！"},
    {"gold_last", 100, false, 19, "金币不足！"},
    {"exactly_enough_weight_and_gold", 1, false, 20, ""},
};

class BuyTable : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTable, TestsWeightThenRoomThenGold) {
    const BuyCase& c = GetParam();
    // The filler is a different potion from the one on sale, so counting the latter shows whether
    // a purchase went through.
    if (c.bag_full) FillBag(kMpPotionSmall);
    Hero.Heavy = c.heavy;
    Hero.Money = c.money;
    OpenShop(kHpPotionSmall, 0);
    Click("Command12");
    // Tests the first character: an empty message ends at once, which marks the row that buys.
    if (*c.message != 0) {
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(MessageLines[1].B, 255);
        EXPECT_EQ(MessageLines[1].R + MessageLines[1].G, 0);
        EXPECT_EQ(Hero.Money, c.money);
        EXPECT_EQ(Count(kHpPotionSmall), 0);
    } else {
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Hero.Money, 0);
        EXPECT_EQ(FreeWeight(), 0);
        EXPECT_EQ(Hero.ItemSlots[kBagFirst].Name, kHpPotionSmall);
        EXPECT_EQ(Hero.ItemSlots[kBagFirst].Money, 10);  // it sells for half
    }
}

INSTANTIATE_TEST_SUITE_P(Buys, BuyTable, ::testing::ValuesIn(kBuys),
                         [](const auto& info) { return std::string(info.param.name); });

// The pick survives a purchase, so two clicks cost 2 x 20 and leave 60 of 100 gold.
TEST_F(ShopTest, EachClickBuysThePickedEntryAgain) {
    Hero.Money = 100;
    OpenShop(std::string(kHpPotionSmall) + "@" + kWoodSword, 0);
    Click("Command12");
    Click("Command12");
    EXPECT_EQ(Hero.Money, 60);
    EXPECT_EQ(Count(kHpPotionSmall), 2);
    EXPECT_EQ(Get("Lmoney").Caption, "60");
    EXPECT_NE(Get("Iitem", 22).Picture, nullptr);
    EXPECT_EQ(sounds.size(), 3u);  // the pick and both buys
}

TEST_F(ShopTest, BuyingBeforeAnyPickDoesNothingNotEvenTheSound) {
    Hero.Money = 100;
    // Runs the script directly, because OpenShop would also pick an entry.
    RunScript(std::string("#BUY@") + kHpPotionSmall + "@#ENDBUY", 1);
    Click("Command12");
    EXPECT_EQ(Hero.Money, 100);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ShopTest, EntriesFindTheirRowsInAnyAsciiCaseAndDataFaultsBuyNothing) {
    std::vector<SampleItem> items = SampleItems();
    items.push_back({.Name = "Hp药水", .Type = 1, .Pic1 = 10, .Hp = 5, .Weight = 1, .Money = 8});
    items.push_back({.Name = "坏药", .Type = 1, .Pic1 = 10, .Weight = 1, .Money = -5});
    // Replaces the sample table before the shop opens, so the lookups find the two added rows.
    WriteItemTable(root_ / "date" / "Mon" / "74.dat", items);
    Hero.Money = 100;
    // Script text is upper-cased: the entry reads "HP药水".
    OpenShop("hp药水@坏药@无此物", 0);
    EXPECT_EQ(Get("BuyList").SelectedText(), "HP药水");
    EXPECT_EQ(Get("Lbuy").Caption, "8");
    Click("Command12");
    EXPECT_EQ(Hero.ItemSlots[kBagFirst].Name, "Hp药水");
    EXPECT_EQ(Hero.Money, 92);

    Get("BuyList").SetListIndex(1);  // a price below 0 is refused
    Click("Command12");
    EXPECT_EQ(Hero.Money, 92);
    EXPECT_EQ(Count("坏药"), 0);

    Get("BuyList").SetListIndex(2);  // no row: no picture, no price, nothing bought
    EXPECT_EQ(Get("Ibuy").Picture, nullptr);
    EXPECT_EQ(Get("Lbuy").Caption, "");
    EXPECT_FALSE(Shown("PItemInf"));
    Click("Command12");
    EXPECT_EQ(Hero.Money, 92);
    // One of the 36 bag slots is taken, by the first purchase; the two refused entries used none,
    // and gave no message either.
    EXPECT_EQ(FreeBagSlots(), 35);
    EXPECT_TRUE(Messages().empty());
}

struct SellCase {
    const char* name;
    int32_t slot;      // where the item lies and what is held
    const char* item;  // "" for an empty slot
    int32_t before;    // the hero's gold
    int32_t money;     // and afterwards
    friend void PrintTo(const SellCase& c, std::ostream* os) { *os << c.name; }
};

constexpr int32_t kGoldLimit = std::numeric_limits<int32_t>::max();

const SellCase kSells[] = {
    {"bag_item_for_its_money", 25, kWoodSword, 100, 130},
    {"type_99_never", 25, "镇墓玉石", 100, 100},
    {"price_minus_one_never", 25, "神秘信件", 100, 100},
    {"worn_item_never", 1, kWoodSword, 100, 100},
    {"empty_slot_nothing", 25, "", 100, 100},
    {"nothing_held", 0, "", 100, 100},
    // As the bank does, a sale that would carry the gold past the 32-bit limit is refused
    // and the item kept, instead of the gold stopping at the limit and the item gone.
    {"up_to_the_gold_limit", 25, kWoodSword, kGoldLimit - 30, kGoldLimit},
    {"past_the_gold_limit_never", 25, kWoodSword, kGoldLimit - 5, kGoldLimit - 5},
};

class SellTable : public ShopTest, public ::testing::WithParamInterface<SellCase> {};

TEST_P(SellTable, SellsOnlyAHeldBagItemThatCanBeSold) {
    const SellCase& c = GetParam();
    Hero.Money = c.before;
    if (*c.item != 0) Put(c.slot, c.item);
    Hold(c.slot);
    Get("Isell").SetPicture(ItemIcon(40));
    Get("Lsell").Caption = "30";
    Click("Command10");
    EXPECT_EQ(Hero.Money, c.money);
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});
    EXPECT_TRUE(Messages().empty());
    const bool sold = c.money != c.before;
    if (c.slot > 0) {
        EXPECT_EQ(Hero.ItemSlots[c.slot].Empty(), sold || *c.item == 0);
    }
    EXPECT_EQ(SelItemNo == 0, sold || c.slot == 0);
    EXPECT_EQ(Get("Isell").Picture == nullptr, sold);
    if (sold) {
        EXPECT_FALSE(Shown("ShItem"));
        EXPECT_EQ(Get("Lsell").Caption, "");
        EXPECT_EQ(Get("Lmoney").Caption, Str(c.money));
    }
}

INSTANTIATE_TEST_SUITE_P(Sells, SellTable, ::testing::ValuesIn(kSells),
                         [](const auto& info) { return std::string(info.param.name); });

// The sell and forge panels show the held item: however the hold ends, neither shows it, nor
// its price or its forging, when it opens next.
struct HoldEnd {
    const char* name;
    std::function<void()> end;
    friend void PrintTo(const HoldEnd& h, std::ostream* os) { *os << h.name; }
};

const HoldEnd kHoldEnds[] = {
    {"put_on_the_belt", [] { SlotMouseDown(11, vk::kLeftButton); }},
    {"right_click_on_a_slot", [] { SlotMouseDown(30, vk::kRightButton); }},
    {"right_click_on_the_side_panel", [] { SidePanelMouseDown(vk::kRightButton); }},
};

class HoldEndTable : public ShopTest, public ::testing::WithParamInterface<HoldEnd> {};

TEST_P(HoldEndTable, LeavesTheSellAndForgePanelsEmpty) {
    Get("Psys2").Visible = true;
    Put(25, kWoodSword);
    SlotMouseDown(25, vk::kLeftButton);
    ASSERT_EQ(SelItemNo, 25);
    ASSERT_NE(Get("Isell").Picture, nullptr);
    GetParam().end();
    ASSERT_EQ(SelItemNo, 0);
    RunScript("#SELL@#WUP", 1);
    EXPECT_EQ(Get("Isell").Picture, nullptr);
    EXPECT_EQ(Get("Lsell").Caption, "");
    EXPECT_EQ(Get("IwUP").Picture, nullptr);
    EXPECT_EQ(Get("LwUP").Caption, "请先选择您要升级的武器");
}

INSTANTIATE_TEST_SUITE_P(Ends, HoldEndTable, ::testing::ValuesIn(kHoldEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// A price of 0 is sold while -1 is refused. This stands outside the table because the gold does
// not change, so the table would take it for a refusal.
TEST_F(ShopTest, AnItemOfNoWorthSellsAndLeavesTheBag) {
    Hero.Money = 7;
    Put(30, kWoodSword).Money = 0;
    Hold(30);
    Click("Command10");
    EXPECT_EQ(Hero.Money, 7);
    EXPECT_TRUE(Hero.ItemSlots[30].Empty());
}

TEST_F(ShopTest, TheCloseButtonsCloseEveryPanelAndEndTheHold) {
    RunScript(std::string("HI@#BUY@") + kHpPotionSmall + "@#ENDBUY", 1);
    Hold(25);
    GamePause = 1;
    GameMusic = 0;  // the close sound plays all the same
    Click("Command11");
    for (const char* panel : {"Pspt", "Pbuy", "Psell", "Pbank", "PwUP", "PItemInf"}) {
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    EXPECT_EQ(SelItemNo, 0);
    EXPECT_EQ(GamePause, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});
    for (const char* button : {"Command9", "Command13"}) {
        // Runs again for each button, so both panels have been asked for anew before either button
        // has to close them.
        RunScript("#SELL@#WUP", 1);
        Click(button);
        EXPECT_FALSE(Shown("Psell"));
        EXPECT_FALSE(Shown("PwUP"));
    }
}

// The description of the shop's picked entry goes with the shop, whichever way it closes:
// it never stays on the view describing a ware no longer offered, nor under the forge.
TEST_F(ShopTest, TheEntrysDescriptionGoesWithTheShop) {
    const std::string smith = std::string("SMITH@#B1 ORE SHOP@#B2 FORGE FORGE@#B3 BYE OVER@#END@") +
                              "#LABEL SHOP@#BUY@" + kHpPotionSmall + "@#ENDBUY@#B1 FORGE FORGE@" +
                              "#B2 BYE OVER@#END@#LABEL FORGE@#WUP@#B1 BYE OVER@#END";
    for (const char* leave : {"link_over", "script_over", "link_to_forge"}) {
        RunScript(smith, 1);
        Click("Lb", 1);
        Get("BuyList").SetListIndex(0);
        ASSERT_TRUE(Shown("PItemInf")) << leave;
        if (std::string(leave) == "link_over") Click("Lb", 2);
        if (std::string(leave) == "script_over") RunScript("#OVER", 1);
        if (std::string(leave) == "link_to_forge") {
            Click("Lb", 1);
            EXPECT_TRUE(Shown("PwUP"));
            EXPECT_EQ(Get("IwUP").Picture, nullptr) << "no weapon is chosen yet";
        }
        EXPECT_FALSE(Shown("Pbuy")) << leave;
        EXPECT_FALSE(Shown("PItemInf")) << leave;
        RunScript("#OVER", 1);
    }
    // A bag item's description is the side panel's: a link leaves it.
    Put(21, kHpPotionSmall);
    RunScript(smith, 1);
    PointAtSlot(21);
    Click("Lb", 2);
    EXPECT_TRUE(Shown("PwUP"));
    EXPECT_TRUE(Shown("PItemInf"));
}

// The close label's box reaches one row into the text's, whose first line runs on under
// it: drawn, the label stands clear above the text.
TEST_F(ShopTest, TheCloseLabelStandsClearAboveTheText) {
    if (TextWidth("关闭") == 0) GTEST_SKIP() << "no font";
    RunScript("年轻人，村外的树林里最近出现了很多怪物，你愿意帮助村子吗？", 1);
    Control& quit = Get("Lquit");
    Control& say = Get("LSay");
    const Rect box = Get("Pspt").FormRect();
    const Rect q = quit.FormRect();
    const Rect t = say.FormRect();
    ASSERT_LT(t.x, q.right());
    ASSERT_GT(t.right(), q.x);  // the text's lines run under the label
    // The rows each draws in, found against the box drawn with neither.
    auto ink_rows = [&](Control* shown) {
        quit.Visible = shown == &quit;
        say.Visible = shown == &say;
        const Surface with = CaptureControl(Get("Pspt"));
        quit.Visible = say.Visible = false;
        const Surface without = CaptureControl(Get("Pspt"));
        quit.Visible = say.Visible = true;
        std::pair<int32_t, int32_t> rows{box.h, -1};
        for (int32_t y = 0; y < box.h; ++y) {
            for (int32_t x = q.x - box.x; x < q.right() - box.x; ++x) {
                if (with.Pixel(x, y) == without.Pixel(x, y)) continue;
                rows.first = std::min(rows.first, y);
                rows.second = std::max(rows.second, y);
            }
        }
        return rows;
    };
    const auto label = ink_rows(&quit);
    const auto text = ink_rows(&say);
    ASSERT_GE(label.second, 0);
    ASSERT_GE(text.second, 0) << "the text's first line reaches under the label";
    EXPECT_LT(label.second, t.y - box.y) << "the underline stays above the text's box";
    EXPECT_LT(label.second + 2, text.first);
}

TEST_F(ShopTest, LinksAreUnderlinedAndSoundWhateverTheSetting) {
    GameMusic = 0;
    // The choice names the label QUEST, so clicking it continues after "#LABEL QUEST" and replaces
    // the greeting with that section's text.
    RunScript("HELLO@#B1 YES QUEST@#END@#LABEL QUEST@THANKS", 1);
    EXPECT_TRUE(Get("Lb", 1).FontUnderline);
    EXPECT_TRUE(Get("Lquit").FontUnderline);
    Click("Lb", 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"按键1"});
    EXPECT_EQ(Get("LSay").Caption, "THANKS\r\n");
}

}  // namespace
}  // namespace kz::test

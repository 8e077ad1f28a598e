#include "mainwindow/item_panel.h"

#include "mainwindow/forge_panel.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "side_panel_fixture.h"
#include "world/ground_items.h"

namespace kz::test {
namespace {

// The bag, belt and equipment every slot click starts from.
void Arrange() {
    // With bag slots 21 and 22 taken, the cases that send an item back to the bag without choosing
    // a place expect it in slot 23.
    Hero.ItemSlots[21] = SidePanelTest::Item("金创药小");
    Hero.ItemSlots[22] = SidePanelTest::Item("铁戒指");
    Hero.ItemSlots[11] = SidePanelTest::Item("魔法药小");
    SidePanelTest::Wear(1, "木剑");
}

// What a slot must hold after the click. Entries that a row leaves out are filled with slot 0,
// which the test skips, so slot 0 itself cannot be checked.
struct SlotAt {
    int32_t slot;
    const char* name;  // "" empty
};

// One click: the hand, the slot, the open panels and keys, and what must come of it.
struct ClickCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    int32_t held;  // slot held before, 0 none
    int32_t slot;
    int32_t button;
    bool sell_panel_open;
    bool ctrl;
    // Also decides about the picture ShItem: it must be visible for a value other than 0 and
    // hidden for 0.
    int32_t held_after;
    // True expects exactly one 选取 sound, false expects none.
    bool sound;
    // Hero.DcMax after the click minus before it: 铁戒指 put on gives 1, 木剑 taken off gives -3.
    int32_t dc_max_change;  // of the hero, by items put on or taken off
    SlotAt after[3];        // slots to check afterwards
    // 0 expects that UseItem was not called, so rows without a use can leave the field out.
    int32_t used = 0;       // slot handed to UseItem
};

using vk::kLeftButton, vk::kRightButton;
// Slots 1 and 6 are worn places, 11 and 12 lie on the belt, 21 and up in the bag. As an example,
// held_ring_is_put_on holds 22 and left-clicks 6 with no panel and no Ctrl; the hand ends empty,
// one sound comes, DcMax rises by 1, slot 22 is empty and 6 has the ring.
constexpr ClickCase kClicks[] = {
    {"bag_item_is_taken", 0, 21, kLeftButton, false, false, 21, true, 0, {{21, "金创药小"}}},
    {"empty_bag_slot_holds_nothing", 0, 30, kLeftButton, false, false, 0, true, 0, {{30, ""}}},
    {"held_item_onto_empty_bag_slot",
     21,
     30,
     kLeftButton,
     false,
     false,
     0,
     true,
     0,
     {{21, ""}, {30, "金创药小"}}},
    {"held_item_swaps_with_bag_item",
     21,
     22,
     kLeftButton,
     false,
     false,
     0,
     true,
     0,
     {{21, "铁戒指"}, {22, "金创药小"}}},
    {"held_ring_is_put_on",
     22,
     6,
     kLeftButton,
     false,
     false,
     0,
     true,
     1,
     {{22, ""}, {6, "铁戒指"}}},
    {"held_potion_cannot_be_worn",
     21,
     6,
     kLeftButton,
     false,
     false,
     0,
     true,
     0,
     {{21, "金创药小"}, {6, ""}}},
    {"worn_item_is_taken", 0, 1, kLeftButton, false, false, 1, true, 0, {{1, "木剑"}}},
    {"held_worn_item_comes_off_into_bag",
     1,
     30,
     kLeftButton,
     false,
     false,
     0,
     true,
     -3,
     {{1, ""}, {30, "木剑"}}},
    {"held_item_onto_belt_without_sound",
     21,
     12,
     kLeftButton,
     false,
     false,
     0,
     false,
     0,
     {{21, ""}, {12, "金创药小"}}},
    {"held_ring_not_onto_belt",
     22,
     12,
     kLeftButton,
     false,
     false,
     0,
     false,
     0,
     {{22, "铁戒指"}, {12, ""}}},
    {"belt_item_goes_back_to_bag",
     0,
     11,
     kLeftButton,
     false,
     false,
     0,
     false,
     0,
     {{11, ""}, {23, "魔法药小"}}},
    {"service_panel_keeps_worn_items_out_of_hand",
     0,
     1,
     kLeftButton,
     true,
     false,
     0,
     true,
     0,
     {{1, "木剑"}}},
    {"service_panel_starts_from_an_empty_hand",
     21,
     22,
     kLeftButton,
     true,
     false,
     22,
     true,
     0,
     {{21, "金创药小"}, {22, "铁戒指"}}},
    {"ctrl_drops_a_bag_item", 0, 21, kLeftButton, false, true, 0, false, 0, {{21, ""}}},
    {"ctrl_drops_a_belt_item_and_ends_the_hold",
     22,
     11,
     kRightButton,
     false,
     true,
     0,
     false,
     0,
     {{11, ""}, {22, "铁戒指"}}},
    {"ctrl_leaves_worn_items", 0, 1, kLeftButton, false, true, 0, false, 0, {{1, "木剑"}}},
    {"right_click_only_drops_the_hold",
     21,
     11,
     kRightButton,
     false,
     false,
     0,
     false,
     0,
     {{11, "魔法药小"}, {21, "金创药小"}}},
    {"right_click_uses_a_bag_item", 0, 21, kRightButton, false, false, 0, false, 0, {}, 21},
    {"right_click_uses_a_belt_item", 0, 11, kRightButton, false, false, 0, false, 0, {}, 11},
    {"right_click_takes_a_worn_item_off",
     0,
     1,
     kRightButton,
     false,
     false,
     0,
     false,
     -3,
     {{1, ""}, {23, "木剑"}}},
};

// Runs the side panel fixture once per row, so a failing row does not keep the later ones from
// running.
class SlotClickTable : public SidePanelTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SlotClickTable, FollowsTheClickRules) {
    const ClickCase& c = GetParam();
    Arrange();
    Get("Psys2").Visible = true;
    Get("Psell").Visible = c.sell_panel_open;
    if (c.held != 0) {
        // The hold is written directly instead of made by a first click, because that click would
        // log a sound of its own and spoil the check below.
        SelItemNo = c.held;
        Get("ShItem").Visible = true;
    }
    // SlotMouseDown takes no modifier, so Ctrl is pressed through the form's key events before the
    // click and released after it.
    if (c.ctrl) InputKeyDown(*form_, vk::kControl, vk::kCtrlMask);
    // Read after Arrange(), so that the sword put on there does not count as a change.
    const int32_t dc_max = Hero.DcMax;
    SlotMouseDown(c.slot, c.button);
    if (c.ctrl) InputKeyUp(*form_, vk::kControl, 0);

    EXPECT_EQ(SelItemNo, c.held_after);
    EXPECT_EQ(Shown("ShItem"), c.held_after != 0);
    EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{"选取"} : std::vector<std::string>{});
    EXPECT_EQ(Hero.DcMax - dc_max, c.dc_max_change);
    for (const SlotAt& s : c.after) {
        if (s.slot != 0) {
            EXPECT_EQ(Hero.ItemSlots[s.slot].Name, s.name) << "slot " << s.slot;
        }
    }
    // The whole list is compared, so a second use from the same click fails too.
    EXPECT_EQ(used, c.used ? std::vector<int32_t>{c.used} : std::vector<int32_t>{});
    // A Ctrl row whose first checked slot must end empty is one that drops an item, which then has
    // to lie on the ground. A new drop row must therefore list the emptied slot first.
    if (c.ctrl && c.after[0].name[0] == '\0') {
        EXPECT_EQ(GroundItemCount, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, SlotClickTable, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// The service panels follow the hand, and the forge caption tells three states apart: nothing
// held, a weapon held, and an item that is no weapon.
TEST_F(SidePanelTest, ATakenBagItemShowsOnTheServicePanels) {
    Arrange();
    Hero.ItemSlots[24] = Item("铁剑");
    SlotMouseDown(24, kLeftButton);
    EXPECT_NE(Get("Isell").Picture, nullptr);
    EXPECT_NE(Get("Ibank").Picture, nullptr);
    EXPECT_NE(Get("IwUP").Picture, nullptr);
    EXPECT_EQ(Get("Lsell").Caption, "200");
    EXPECT_EQ(Get("LwUP").Caption, "武器当前等级：0\r\r锻造材料：\r铁矿石1块\r\r锻造费用：500");

    SlotMouseDown(21, kLeftButton);  // put down (it swaps with the potion): the panels are emptied
    EXPECT_EQ(Get("Isell").Picture, nullptr);
    EXPECT_EQ(Get("Ibank").Picture, nullptr);
    EXPECT_EQ(Get("IwUP").Picture, nullptr);
    EXPECT_EQ(Get("Lsell").Caption, "");
    EXPECT_EQ(Get("LwUP").Caption, "请先选择您要升级的武器");

    // After the swap slot 24 holds 金创药小 and the sword lies in 21.
    SlotMouseDown(24, kLeftButton);  // a potion is no weapon
    EXPECT_EQ(Get("LwUP").Caption, "请选择一件武器");
}

TEST(ForgeNeeds, TellTheLevelAndWhatTheNextOneCosts) {
    ItemRec sword;
    sword.Type = 20;
    // Level 9 is the last one and is told so; a level beyond it gets the level line alone.
    const std::pair<int32_t, const char*> levels[] = {
        {3, "武器当前等级：3\r\r锻造材料：\r铁矿石1块\r\r锻造费用：1500"},
        {4, "武器当前等级：4\r\r锻造材料：\r铁矿石2块\r\r锻造费用：1800"},
        {8, "武器当前等级：8\r\r锻造材料：\r铁矿石3块\r\r锻造费用：3000"},
        {9, "武器当前等级：9\r\r这件武器不能再锻造了"},
        {10, "武器当前等级：10\r\r"},
    };
    for (const auto& [level, text] : levels) {
        sword.dzlevel = level;
        EXPECT_EQ(ForgeNeedText(sword), text) << level;
    }
    EXPECT_EQ(ForgeLevelOf(3)->gold, 1200);
    // The last level has no entry, so callers must test for null before they read the cost.
    EXPECT_EQ(ForgeLevelOf(9), nullptr);
}

// The counterpart of belt_item_goes_back_to_bag, where the item moves without a sound.
TEST_F(SidePanelTest, TheBeltClickWithAFullBagMovesNothingAndSounds) {
    Arrange();
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (Hero.ItemSlots[i].Empty()) Hero.ItemSlots[i] = Item("布鞋");
    }
    SlotMouseDown(11, kLeftButton);
    EXPECT_EQ(Hero.ItemSlots[11].Name, "魔法药小");
    EXPECT_EQ(sounds, std::vector<std::string>{"选取"});

    SlotMouseDown(1, kRightButton);  // no room to take the sword off
    EXPECT_EQ(Hero.ItemSlots[1].Name, "木剑");
}

// The wait counts from the last use, not from the last click: the click at 400 ms is ignored, and
// the one at 600 ms works though it comes only 200 ms after that.
TEST_F(SidePanelTest, RightClickUsesAreHalfASecondApart) {
    Arrange();
    SlotMouseDown(21, kRightButton);
    clock.Advance(400);
    SlotMouseDown(21, kRightButton);
    EXPECT_EQ(used, std::vector<int32_t>{21});
    clock.Advance(200);
    SlotMouseDown(21, kRightButton);
    EXPECT_EQ(used, (std::vector<int32_t>{21, 21}));
    clock.Advance(501);
    SlotMouseDown(11, kRightButton);
    EXPECT_EQ(used, (std::vector<int32_t>{21, 21, 11}));
}

TEST_F(SidePanelTest, ADeadHeroClicksNothingButStillReadsDescriptions) {
    Arrange();
    Hero.HP = 0;
    for (int32_t button : {kLeftButton, kRightButton}) {
        SlotMouseDown(21, button);
        SlotMouseDown(1, button);
    }
    EXPECT_EQ(SelItemNo, 0);
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(Hero.ItemSlots[1].Name, "木剑");
    PointAtSlot(21);
    EXPECT_TRUE(Shown("PItemInf"));
}

TEST_F(SidePanelTest, WhileTransformedTheHandKeepsItsItem) {
    Arrange();
    BodyLook = 104;
    // An open Psell otherwise makes a click start from an empty hand, as a table row shows; here
    // the hold of 22 must survive it.
    Get("Psell").Visible = true;
    SelItemNo = 22;
    SlotMouseDown(6, kLeftButton);  // no change of equipment, and the hold stays
    EXPECT_EQ(SelItemNo, 22);
    EXPECT_TRUE(Hero.ItemSlots[6].Empty());
    SlotMouseDown(1, kRightButton);  // the hold ends, nothing is taken off
    // The first right click is spent on the hold, so this second one is the one that would take
    // the sword off.
    SlotMouseDown(1, kRightButton);
    EXPECT_EQ(Hero.ItemSlots[1].Name, "木剑");
}

TEST_F(SidePanelTest, PointingDescribesWornAndBagItemsButNotTheBelt) {
    Arrange();
    PointAtSlot(1);
    EXPECT_TRUE(Shown("PItemInf"));
    EXPECT_EQ(Get("PItemInf").Top, 80);
    EXPECT_EQ(Get("PItemInf").Left, 38);
    EXPECT_EQ(Get("ItemInf", 1).Caption, "木剑『 』重量：2 Lv：0");
    EXPECT_EQ(Get("ItemInf", 2).Caption, "攻击 1-3 ");

    PointAtSlot(21);
    EXPECT_EQ(Get("PItemInf").Top, 280);
    EXPECT_EQ(Get("ItemInf", 1).Caption, "金创药小『 』重量：1");

    PointAtSlot(11);  // the belt: the box stays as it is
    EXPECT_TRUE(Shown("PItemInf"));
    EXPECT_EQ(Get("ItemInf", 1).Caption, "金创药小『 』重量：1");

    PointAtSlot(30);  // an empty slot hides it
    EXPECT_FALSE(Shown("PItemInf"));
    // The belt leaves the box alone both ways: shown after slot 21, hidden after the empty slot
    // 30.
    PointAtSlot(11);
    EXPECT_FALSE(Shown("PItemInf"));

    PointAtSlot(22);
    InputMouseMove(*form_, 0, Get("PItemInf").Left + 5, Get("PItemInf").Top + 5);
    EXPECT_FALSE(Shown("PItemInf"));  // the box never stays under the pointer
}

// Sends the mouse events to the controls themselves, so the wiring from picture to click rule is
// covered too.
TEST_F(SidePanelTest, TheMouseOnThePicturesReachesTheRules) {
    Arrange();
    Get("Psys2").Visible = true;
    ClickControl(Get("Iitem", 21));
    EXPECT_EQ(SelItemNo, 21);
    EXPECT_TRUE(Shown("ShItem"));
    EXPECT_EQ(std::pair(Get("ShItem").Left, Get("ShItem").Top),
              std::pair(Get("Iitem", 21).Left, Get("Iitem", 21).Top));
    // A right click on the side panel's background ends the hold.
    const Rect side = Get("Psys2").FormRect();
    InputMouseDown(*form_, kRightButton, 0, side.x + 3, side.y + side.h - 3);
    InputMouseUp(*form_, kRightButton, 0, side.x + 3, side.y + side.h - 3);
    EXPECT_EQ(SelItemNo, 0);
    EXPECT_FALSE(Shown("ShItem"));

    Get("PBkDown1").Visible = true;
    ClickControl(Get("Iitem", 11), kRightButton);  // the belt lies on the toolbar
    EXPECT_EQ(used, std::vector<int32_t>{11});
}

TEST_F(SidePanelTest, TheBeltsNumberLabelsLetTheMouseThroughToTheBelt) {
    Arrange();
    Get("PBkDown1").Visible = true;
    const Rect icon = Get("Iitem", 11).FormRect();
    const Rect number = Get("LBelt", 1).FormRect();
    const int32_t x = number.x + 2, y = number.y + 2;  // the label over the icon's foot
    ASSERT_TRUE(icon.Contains(x, y));
    InputMouseMove(*form_, 0, x, y);
    InputMouseDown(*form_, kLeftButton, 0, x, y);
    InputMouseUp(*form_, kLeftButton, 0, x, y);
    // The belt's potion went back into the first empty bag slot.
    EXPECT_TRUE(Hero.ItemSlots[11].Empty());
    EXPECT_EQ(Hero.ItemSlots[23].Name, "魔法药小");
}

TEST_F(SidePanelTest, TheHeldSlotsFrameIsTwoPixelsWide) {
    Arrange();
    Get("Psys2").Visible = true;
    ClickControl(Get("Iitem", 21));
    ASSERT_TRUE(Shown("ShItem"));
    const Surface shot = CaptureForm(*form_);
    const Rect frame = Get("ShItem").FormRect();
    ASSERT_EQ(frame, Get("Iitem", 21).FormRect());  // the frame marks the slot's picture
    // Across the middle of each side, from the outside in.
    const Color yellow = Get("ShItem").BorderColor;
    auto run = [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        int32_t n = 0;
        while (shot.Pixel(x + n * dx, y + n * dy) == yellow) ++n;
        return n;
    };
    const int32_t mid_x = frame.x + frame.w / 2, mid_y = frame.y + frame.h / 2;
    EXPECT_EQ(run(frame.x, mid_y, 1, 0), 2);
    EXPECT_EQ(run(frame.right() - 1, mid_y, -1, 0), 2);
    EXPECT_EQ(run(mid_x, frame.y, 0, 1), 2);
    EXPECT_EQ(run(mid_x, frame.bottom() - 1, 0, -1), 2);
}

TEST_F(SidePanelTest, AHeldSlotFromOutsideTheItemSlotsIndexesNothing) {
    Arrange();
    // The numbers lie outside the item slots on both sides. SelItemNo is set again before each
    // click, since a click may end the hold, and the three targets are a bag, a worn and a belt
    // slot.
    for (int32_t held : {57, 121, -4, 200}) {
        SelItemNo = held;
        SlotMouseDown(30, kLeftButton);
        SelItemNo = held;
        SlotMouseDown(6, kLeftButton);
        SelItemNo = held;
        SlotMouseDown(12, kLeftButton);
    }
    EXPECT_TRUE(Hero.ItemSlots[30].Empty());
    EXPECT_TRUE(Hero.ItemSlots[6].Empty());
    EXPECT_TRUE(Hero.ItemSlots[12].Empty());
    SelItemNo = 500;
    ShowForgeNeeds();  // nothing to show, nothing read
}

}  // namespace
}  // namespace kz::test

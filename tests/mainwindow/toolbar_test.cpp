#include "mainwindow/toolbar.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw2d/picture.h"
#include "platform/ui/keys.h"
#include "platform/ui/tooltip.h"
#include "side_panel_fixture.h"

namespace kz::test {
namespace {

class ToolbarTest : public SidePanelTest {
protected:
    // Sends only the button-down half of a click, at the control's centre in form coordinates. The
    // control stays held until Release, which lets a test look at the pressed state in between.
    void Press(const char* name) {
        Control& c = Get(name);
        const Rect r = c.FormRect();
        InputMouseDown(*form_, vk::kLeftButton, 0, r.x + r.w / 2, r.y + r.h / 2);
    }
    // Must follow Press on the same name, because a Click needs both halves on one control.
    void Release(const char* name) {
        const Rect r = Get(name).FormRect();
        InputMouseUp(*form_, vk::kLeftButton, 0, r.x + r.w / 2, r.y + r.h / 2);
    }
    void ClickButton(const char* name) {
        Press(name);
        Release(name);
    }
    // A picture that cannot be loaded gives a default Color instead of failing here; two missing
    // files then compare equal, which the caller's check for different colours catches.
    Color FilePixel(const std::string& file) {
        const std::optional<Surface> picture = LoadPicture(root_ / "date" / "button" / file);
        return picture ? picture->Pixel(3, 3) : Color{};
    }
};

TEST_F(ToolbarTest, TheSystemMenuPausesAndADeadHeroOnlyClosesIt) {
    Get("PBkDown1").Visible = true;
    ClickButton("SysB1");
    EXPECT_TRUE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 1);
    ClickButton("SysB1");
    EXPECT_FALSE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"按键2", "按键2"}));

    // With HP at 0 a closed menu must stay closed. The menu is then opened by hand with the pause
    // set, and the same call has to hide it and also lift the pause.
    Hero.HP = 0;
    SystemMenuClick();
    EXPECT_FALSE(Shown("Psys1"));
    Get("Psys1").Visible = true;
    GamePause = 1;
    SystemMenuClick();
    EXPECT_FALSE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 0);
}

TEST_F(ToolbarTest, TheAttributeAndBagButtonsTellTheirKeysWhenThePointerRestsOnThem) {
    Get("PBkDown1").Visible = true;
    // An empty tip stands for no tooltip at all. SysB1 comes last, so a tip left over from SysB3
    // would fail its row.
    for (auto [button, tip] : {std::pair{"SysB2", "快捷键（U）"}, std::pair{"SysB3", "快捷键（I）"},
                               std::pair{"SysB1", ""}}) {
        const Rect r = Get(button).FormRect();
        InputMouseMove(*form_, 0, r.x + r.w / 2, r.y + r.h / 2);
        // The rest time is simulated by moving the clock by exactly the delay and pumping once.
        clock.Advance(kToolTipDelayMs);
        DoEvents();
        const std::optional<ShownToolTip> shown = FormToolTip(*form_);
        EXPECT_EQ(shown ? shown->text : "", tip) << button;
    }
}

TEST_F(ToolbarTest, TheAttributeAndBagButtonsOpenThePanelAndEitherClosesIt) {
    AttributePageClick();
    EXPECT_TRUE(Shown("Psys2"));
    EXPECT_TRUE(Shown("Psx"));
    Get("Psx").Visible = false;
    AttributePageClick();  // open, attribute page hidden or not: closes
    EXPECT_FALSE(Shown("Psys2"));

    Get("Psx").Visible = true;
    Get("Pmc").Visible = true;
    BagPageClick();
    EXPECT_TRUE(Shown("Psys2"));
    EXPECT_FALSE(Shown("Pmc"));  // the bag in view
    EXPECT_TRUE(Shown("Psx"));   // the attribute page keeps its state
    // Sets up an item in hand with its information box open, so that closing the panel has to drop
    // the hold and hide both pictures as well as the pages.
    SelItemNo = 25;
    Get("ShItem").Visible = true;
    Get("PItemInf").Visible = true;
    BagPageClick();
    for (const char* name : {"Psys2", "Psx", "Pmc", "PItemInf", "ShItem"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    EXPECT_EQ(SelItemNo, 0);

    Hero.HP = 0;  // a dead hero only closes the panel
    AttributePageClick();
    BagPageClick();
    EXPECT_FALSE(Shown("Psys2"));
}

TEST_F(ToolbarTest, TheTabsSwitchThePagesAndTheCloseButtonEndsTheHold) {
    Get("Psys2").Visible = true;
    struct Tab {
        const char* button;
        const char* page;
        bool shown;
    };
    for (const Tab& t : {Tab{"Sys2B2", "Psx", true}, Tab{"Sys2b1", "Psx", false},
                         Tab{"Sys2b4", "Pmc", true}, Tab{"Sys2B3", "Pmc", false}}) {
        ClickButton(t.button);
        EXPECT_EQ(Shown(t.page), t.shown) << t.button;
    }
    EXPECT_EQ(sounds.size(), 4u);
    // No two tabs read alike, so that a newcomer can tell which page each one opens or closes.
    std::vector<std::string> captions;
    for (const char* tab : {"Sys2b1", "Sys2B2", "Sys2B3", "Sys2b4", "Sys2b5"}) {
        captions.push_back(Get(tab).Caption);
    }
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(std::adjacent_find(captions.begin(), captions.end()), captions.end());
    SelItemNo = 30;
    Get("ShItem").Visible = true;
    ClickButton("Sys2b5");
    EXPECT_FALSE(Shown("Psys2"));
    EXPECT_FALSE(Shown("ShItem"));
    EXPECT_EQ(SelItemNo, 0);
}

// Whatever the side panel shows takes the mouse where it is shown, with the minimap box in
// view or tucked away in the corner; with the side panel closed the minimap's corner button
// takes it.
TEST_F(ToolbarTest, WhatTheSidePanelShowsIsReachedWithTheMinimapShown) {
    Control& minimap = Get("Pminimap");
    Get("Psys2").Visible = true;
    for (const bool attributes : {true, false}) {
        Get("Psx").Visible = attributes;
        // What each control's middle reaches with the minimap away.
        minimap.Visible = false;
        std::vector<std::pair<Control*, std::pair<int32_t, int32_t>>> reached;
        std::function<void(Control&)> collect = [&](Control& c) {
            for (const auto& child : c.children()) {
                if (!child->ShownOnForm()) continue;
                const Rect r = child->FormRect();
                const std::pair middle{r.x + r.w / 2, r.y + r.h / 2};
                if (form_->HitTest(middle.first, middle.second) == child.get()) {
                    reached.emplace_back(child.get(), middle);
                }
                collect(*child);
            }
        };
        collect(Get("Psys2"));
        std::vector<std::string> names;
        for (const auto& [c, middle] : reached) names.push_back(c->name);
        for (const char* name : attributes ? std::vector<const char*>{"LDcAdd", "LMcAdd", "LDfAdd",
                                                                      "LMfAdd", "Sys2b1", "Sys2b5"}
                                           : std::vector<const char*>{"Iitem", "Sys2b1"}) {
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
        minimap.Visible = true;
        for (const int32_t shown : {1, 0}) {
            Get("LlistMinMap").SetValue(shown);  // in view, then tucked in the corner
            for (const auto& [c, middle] : reached) {
                EXPECT_EQ(form_->HitTest(middle.first, middle.second), c)
                    << c->name << " " << c->index << (shown ? " in view" : " tucked")
                    << (attributes ? " with the attribute page" : "");
            }
        }
    }
    Get("Psys2").Visible = false;
    for (const int32_t shown : {1, 0}) {
        Get("LlistMinMap").SetValue(shown);
        const Rect corner = Get("Image1").FormRect();
        EXPECT_EQ(form_->HitTest(corner.x + 7, corner.y + 7), &Get("Image1")) << shown;
    }
    // Tucked away, the box reaches into the window's frame at the top right: the frame lies
    // over it, whole.
    for (const char* strip : {"PbkUp", "PbkRight"}) Get(strip).Visible = true;
    EXPECT_EQ(form_->HitTest(710, 2), &Get("PbkUp"));
    EXPECT_EQ(form_->HitTest(719, 12), &Get("PbkRight"));
}

TEST_F(ToolbarTest, ButtonsShowTheirPressedPictureWhileHeld) {
    Get("PBkDown1").Visible = true;
    Get("Psys2").Visible = true;
    for (int32_t k = 1; k <= kPanelButtonCount; ++k) {
        const char* name = PanelButtonName(k);
        const std::string stem = "bt" + std::to_string(k);
        ASSERT_NE(Get(name).Picture, nullptr) << name;
        // The number in the stem is followed by 1 for the normal picture and 2 for the pressed
        // one: button 3 uses bt31.dat and bt32.dat.
        const Color normal = FilePixel(stem + "1.dat"), pressed = FilePixel(stem + "2.dat");
        // Without two different pixels the checks below would pass even if the picture never
        // changed.
        ASSERT_NE(normal, pressed);
        EXPECT_EQ(Get(name).Picture->Pixel(3, 3), normal) << name;
        Press(name);
        EXPECT_EQ(Get(name).Picture->Pixel(3, 3), pressed) << name;
        Release(name);
        // A click may hide its own button, as the close button does, so the return to the normal
        // picture is checked only on a button still in view.
        if (Control* b = form_->Find(name); b && b->ShownOnForm()) {
            EXPECT_EQ(b->Picture->Pixel(3, 3), normal) << name;
        }
        Get("Psys2").Visible = true;  // the close button closed it
    }
}

TEST_F(ToolbarTest, KeysIUOAndPClickTheButtons) {
    Key('I');
    EXPECT_TRUE(Shown("Psys2"));
    EXPECT_FALSE(Shown("Pmc"));
    Key('I');
    EXPECT_FALSE(Shown("Psys2"));
    Key('U');
    EXPECT_TRUE(Shown("Psx"));
    Key('U');
    EXPECT_FALSE(Shown("Psys2"));
    Key('O');
    EXPECT_TRUE(Shown("Psys2"));
    EXPECT_TRUE(Shown("Pmc"));
    Key('O');
    EXPECT_FALSE(Shown("Psys2"));
    Key('P');
    EXPECT_TRUE(Shown("Psys1"));
    EXPECT_EQ(GamePause, 1);
    Key('I');  // paused: the bag key does nothing
    EXPECT_FALSE(Shown("Psys2"));
    Key('P');
    EXPECT_FALSE(Shown("Psys1"));
}

// A level point spent on one "+" label and what it must raise.
struct PointCase {
    // Serves both as the control's name and as the test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* label;
    // Increases over the earlier values, not totals: the LDfAdd row expects DfMax +1, Heavy +3 and
    // HpMax +5.
    int32_t dc_max, mc_max, df_max, mf_max, heavy, hp_max, mp_max;
};

class LevelPointTable : public ToolbarTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(LevelPointTable, RaisesTheMaximaOnly) {
    const PointCase& c = GetParam();
    Hero.LevelPoint = 1;
    // Current HP and Mp get distinctive values so that a refill along with the raised maxima would
    // show.
    Hero.HP = 20;
    Hero.Mp = 7;
    HeroRec before = Hero;
    Get("Psys2").Visible = true;
    Get("Psx").Visible = true;
    ClickControl(Get(c.label));
    EXPECT_EQ(Hero.LevelPoint, 0);
    EXPECT_EQ(Hero.DcMax - before.DcMax, c.dc_max);
    EXPECT_EQ(Hero.McMax - before.McMax, c.mc_max);
    EXPECT_EQ(Hero.DfMax - before.DfMax, c.df_max);
    EXPECT_EQ(Hero.MfMax - before.MfMax, c.mf_max);
    EXPECT_EQ(Hero.Heavy - before.Heavy, c.heavy);
    EXPECT_EQ(Hero.HpMax - before.HpMax, c.hp_max);
    EXPECT_EQ(Hero.MpMax - before.MpMax, c.mp_max);
    EXPECT_EQ(Hero.HP, 20);
    EXPECT_EQ(Hero.Mp, 7);
    // The labels must be refreshed by the same click: no points left, and the new HpMax.
    EXPECT_EQ(Get("Lspot").Caption, "0");
    EXPECT_EQ(Get("Lhp").Caption, std::to_string(Hero.HpMax));

    before = Hero;
    ClickControl(Get(c.label));  // no point left
    EXPECT_EQ(Hero.HpMax, before.HpMax);
    EXPECT_EQ(Hero.Heavy, before.Heavy);
    EXPECT_EQ(Hero.LevelPoint, 0);
}

INSTANTIATE_TEST_SUITE_P(Labels, LevelPointTable,
                         ::testing::Values(PointCase{"LDcAdd", 1, 0, 0, 0, 1, 3, 0},
                                           PointCase{"LMcAdd", 0, 1, 0, 0, 0, 0, 6},
                                           PointCase{"LDfAdd", 0, 0, 1, 0, 3, 5, 0},
                                           PointCase{"LMfAdd", 0, 0, 0, 1, 2, 2, 5}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ToolbarTest, NoPointIsSpentWhileTransformedOrBelowOne) {
    // The negative count shows that the test is for less than one point, not just for zero.
    for (int32_t points : {0, -3}) {
        Hero.LevelPoint = points;
        SpendLevelPoint(2);
        EXPECT_EQ(Hero.LevelPoint, points);
        EXPECT_EQ(Hero.DfMax, 0);
    }
    Hero.LevelPoint = 1;
    // A refused spend must keep the point, so it can still be used once BodyLook is back to 1.
    BodyLook = 101;
    SpendLevelPoint(2);
    EXPECT_EQ(Hero.LevelPoint, 1);
    BodyLook = 1;
    SpendLevelPoint(2);
    SpendLevelPoint(2);  // one point: once
    EXPECT_EQ(Hero.DfMax, 1);
    // The 5 HP that one DfMax point brings, added once to a starting 50; a second spend would have
    // given 60.
    EXPECT_EQ(Hero.HpMax, 55);
}

}  // namespace
}  // namespace kz::test

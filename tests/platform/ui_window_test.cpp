// The window layer headless: drawn windows captured, the game view presented into its
// control, modal boxes drawn inside the window and answered, re-entrant pumping, and
// tooltips shown near the pointer when it rests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/draw2d/font.h"
#include "platform/draw2d/surface.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"
#include "platform/ui/window_display.h"
#include "platform/ui/window_paint.h"

namespace kz {
namespace {

class UiWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(InitUi(&error)) << error;
        DestroyAllForms();
        ResetEvents();
    }
    void TearDown() override {
        DestroyAllForms();
        ResetEvents();
        DoEvents();
    }
};

int32_t CountColour(const Surface& s, const Rect& r, Color c) {
    int32_t n = 0;
    for (int32_t y = r.y; y < r.bottom(); ++y) {
        for (int32_t x = r.x; x < r.right(); ++x) n += s.Pixel(x, y) == c;
    }
    return n;
}

TEST_F(UiWindow, CapturesTheDrawnTreeAndThePresentedView) {
    Form& f = CreateForm("Form1", "KZVelden SORVO模式", 740, 480);
    f.BackColor = Rgb(224, 224, 224);
    Control& screen = f.Add(ControlType::PictureBox, "GameScreen", {4, 4, 722, 450});
    Control& button = f.Add(ControlType::CommandButton, "Command1", {10, 456, 73, 20}, "登记");
    button.BackColor = Rgb(214, 142, 66);
    Control& label = screen.Add(ControlType::Label, "Tip", {700, 10, 100, 20}, "提示");
    label.BackColor = Rgb(0, 0, 255);
    f.Show();
    DoEvents();

    // The composition buffer: margins of 96 and 64 around the view; the view is green with
    // a red mark at its top-left pixel.
    Surface back(912, 576, Rgb(255, 0, 255));
    FillRect(back, {96, 64, 720, 448}, Rgb(0, 255, 0));
    back.SetPixel(96, 64, Rgb(255, 0, 0));
    Present(back, {96, 64, 720, 448}, screen);

    const Surface shot = CaptureForm(f);
    ASSERT_EQ(shot.width(), 740);
    EXPECT_EQ(shot.Pixel(5, 5), Rgb(255, 0, 0));  // inside the 1-pixel border
    EXPECT_EQ(shot.Pixel(4 + 720, 4 + 448), Rgb(0, 255, 0));
    EXPECT_EQ(CountColour(shot, {4, 4, 722, 450}, Rgb(255, 0, 255)), 0);  // no margin shows
    EXPECT_EQ(shot.Pixel(0, 0), Rgb(224, 224, 224));
    EXPECT_EQ(shot.Pixel(20, 460), Rgb(214, 142, 66));  // the button's face
    // The label sticks out of GameScreen: it is cut at the container's inside.
    EXPECT_EQ(CountColour(shot, {5 + 700, 5 + 10, 20, 20}, Rgb(0, 0, 255)) > 0, true);
    EXPECT_EQ(CountColour(shot, {726, 0, 14, 480}, Rgb(0, 0, 255)), 0);
    // The caption was drawn in black over the face.
    EXPECT_GT(CountColour(shot, {10, 456, 73, 20}, Rgb(214, 142, 66)), 0);
    EXPECT_LT(CountColour(shot, {12, 458, 69, 16}, Rgb(214, 142, 66)), 69 * 16);

    const Surface part = CaptureControl(button);
    EXPECT_EQ(part.width(), 73);
    EXPECT_EQ(part.Pixel(10, 4), Rgb(214, 142, 66));
}

// A picture box whose view covers the whole form leaves out what lies under it; the painter
// must still show all that a smaller box or a smaller view leaves uncovered.
TEST_F(UiWindow, WhatACoveringViewHidesIsLeftOutAndWhatItLeavesShows) {
    constexpr Color kForm = Rgb(224, 224, 224), kUnder = Rgb(0, 0, 255), kView = Rgb(0, 200, 0);
    constexpr Color kBox = Rgb(200, 0, 0), kOver = Rgb(214, 142, 66);
    Form& f = CreateForm("Form1", "", 100, 80);
    f.BackColor = kForm;
    f.Add(ControlType::Label, "Under1", {2, 2, 10, 10}, "").BackColor = kUnder;
    f.Add(ControlType::CommandButton, "Under2", {20, 2, 10, 10}).BackColor = kUnder;
    Control& box = f.Add(ControlType::PictureBox, "GameScreen", {0, 0, 100, 80});
    box.BorderStyle = 1;
    box.BackColor = kBox;
    box.Add(ControlType::CommandButton, "Over", {40, 40, 10, 10}).BackColor = kOver;
    Surface view(98, 78, kView);

    Present(view, view.bounds(), box);
    Surface shot = CaptureForm(f);
    EXPECT_EQ(CountColour(shot, shot.bounds(), kView), 98 * 78 - 10 * 10);
    EXPECT_EQ(shot.Pixel(0, 0), Rgb(64, 64, 64)) << "the box's border";
    EXPECT_EQ(shot.Pixel(45, 45), kOver) << "a control inside the box is drawn over its view";

    box.Move({0, 0, 100, 79});
    Present(view, view.bounds(), box);
    shot = CaptureForm(f);
    EXPECT_EQ(CountColour(shot, {0, 79, 100, 1}, kForm), 100) << "the form below a lower box";

    box.Move({0, 0, 100, 80});
    box.Presented = std::make_shared<Surface>(97, 78, kView);
    shot = CaptureForm(f);
    EXPECT_EQ(CountColour(shot, {98, 1, 1, 78}, kBox), 78) << "the box beside a narrower view";
}

TEST_F(UiWindow, AMultiLineBoxScrollsToItsEndAndBackWithTheWheel) {
    Form& f = CreateForm("Form2", "Velden - 装备交易系统", 420, 200);
    Control& log = f.Add(ControlType::TextBox, "T", {10, 10, 391, 132});
    log.MultiLine = true;
    log.Locked = true;
    std::string text = "line 1";
    for (int i = 2; i <= 30; ++i) text += "\r\nline " + std::to_string(i);
    log.Text = text;
    ScrollTextToEnd(log);
    EXPECT_EQ(log.SelStart, Len(text));
    const int32_t rows = log.VisibleRows();
    ASSERT_GT(rows, 3);
    EXPECT_EQ(log.TopIndex, 30 - rows);
    InputMouseWheel(f, 50, 50, -3);
    EXPECT_EQ(log.TopIndex, 30 - rows - 3);
    InputMouseWheel(f, 50, 50, 100);
    EXPECT_EQ(log.TopIndex, 30 - rows) << "the wheel stops at the end";
    // A press on the bar's upper arrow goes one line back.
    InputMouseDown(f, vk::kLeftButton, 0, 10 + 391 - 8, 14);
    InputMouseUp(f, vk::kLeftButton, 0, 10 + 391 - 8, 14);
    EXPECT_EQ(log.TopIndex, 30 - rows - 1);
    const Surface shot = CaptureControl(log);
    EXPECT_EQ(shot.Pixel(391 - 8, 60), Rgb(230, 230, 230)) << "the scroll bar's track";
}

TEST_F(UiWindow, AGraphicalCheckBoxLooksPressedWhileChecked) {
    Form& f = CreateForm("Form2", "", 200, 60);
    Control& box = f.Add(ControlType::CheckBox, "CMY", {10, 10, 85, 17}, "交易");
    box.Graphical = true;
    box.BackColor = Rgb(157, 125, 83);
    const Surface up = CaptureControl(box);
    box.SetValue(1);
    const Surface down = CaptureControl(box);
    EXPECT_EQ(up.Pixel(0, 0), Rgb(255, 255, 255)) << "raised: a light top edge";
    EXPECT_EQ(down.Pixel(0, 0), Rgb(64, 64, 64)) << "pressed in: a dark top edge";
    EXPECT_EQ(down.Pixel(3, 8), Rgb(157, 125, 83)) << "no check mark, the button's face";
}

// SDL asks to quit only when the display went away (its signal handlers are off, and the
// last window's close does not quit): the program ends at once.
TEST_F(UiWindow, ADisplayThatGoesAwayEndsTheProgram) {
    struct Lost {
        std::string why;
    };
    SetDisplayLostEnd([](const char* why) { throw Lost{why}; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    try {
        DoEvents();
        ADD_FAILURE() << "the pump went on";
    } catch (const Lost& lost) {
        EXPECT_FALSE(lost.why.empty());
    }
    SetDisplayLostEnd({});
}

TEST_F(UiWindow, AShapesOutlineIsItsBorderStyleInPixelsWide) {
    Form& f = CreateForm("Form1", "Shapes", 100, 60);
    f.BackColor = Rgb(0, 0, 0);
    const Color yellow = Rgb(255, 255, 0);
    for (int32_t width = 1; width <= 3; ++width) {
        Control& mark =
            f.Add(ControlType::Shape, "ShItem", {30 * width - 20, 10, 30, 27}, {}, width);
        mark.BorderColor = yellow;
        mark.BorderStyle = width;
    }
    const Surface shot = CaptureForm(f);
    for (int32_t width = 1; width <= 3; ++width) {
        const int32_t left = 30 * width - 20;
        // Across the middle of each side: `width` yellow pixels, then the inside.
        EXPECT_EQ(CountColour(shot, {left, 23, 15, 1}, yellow), width) << width;
        EXPECT_EQ(CountColour(shot, {left + 15, 23, 15, 1}, yellow), width) << width;
        EXPECT_EQ(CountColour(shot, {left + 15, 10, 1, 13}, yellow), width) << width;
        EXPECT_EQ(CountColour(shot, {left + 15, 24, 1, 13}, yellow), width) << width;
    }
}

TEST_F(UiWindow, AnUnderlinedLabelDrawsALineUnderItsText) {
    if (TextWidth("关闭") == 0) GTEST_SKIP() << "no font";
    Form& f = CreateForm("Form1", "Labels", 100, 60);
    f.BackColor = Rgb(0, 0, 0);
    const Color yellow = Rgb(255, 255, 0);
    for (int32_t i = 0; i < 2; ++i) {
        // The second box is lower than a line: its underline still shows.
        Control& label =
            f.Add(ControlType::Label, "L", {4, 4 + 28 * i, 90, i == 0 ? 24 : 10}, "关闭", i);
        label.Transparent = true;
        label.ForeColor = yellow;
        label.FontUnderline = i == 1;
    }
    f.Show();
    DoEvents();
    const Surface shot = CaptureForm(f);
    // The widest yellow row of each label: a line as wide as the text only under the second.
    auto widest = [&](int32_t top) {
        int32_t best = 0;
        for (int32_t y = top; y < top + 24; ++y) {
            best = std::max(best, CountColour(shot, {4, y, 90, 1}, yellow));
        }
        return best;
    };
    EXPECT_LT(widest(4), TextWidth("关闭") - 2);
    EXPECT_EQ(widest(32), TextWidth("关闭"));
}

TEST(TextFit, WrappedCaptionsAreKeptUpToTheirSize) {
    // A dialogue text that grows at every change, each version wrapped once: some 4 kB a
    // version, four hundred versions.
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text = std::to_string(i) + "：";
        for (int k = 0; k < 600; ++k) text += "江";
        const std::vector<std::string>& lines = WrapCaption(text, 253, {});
        ASSERT_GT(lines.size(), 20u);
        EXPECT_LE(WrappedCaptionBytes(), kWrappedCaptionBytes + 2 * text.size());
    }
    // The last one is still kept: asked again, the same lines.
    const std::vector<std::string>* last = &WrapCaption(text, 253, {});
    EXPECT_EQ(&WrapCaption(text, 253, {}), last);
}

TEST_F(UiWindow, ModalBoxIsDrawnInsideTheWindowAndPumpsUntilAnswered) {
    SetAppTitle("KZVelden SORVO模式");
    Form& f = CreateForm("Form1", "KZVelden SORVO模式", 500, 300);
    Control& behind = f.Add(ControlType::CommandButton, "Behind", {0, 0, 500, 300}, "");
    int behind_clicks = 0;
    behind.Click = [&] { ++behind_clicks; };
    Control& timer = f.Add(ControlType::Timer, "Answer", {});
    timer.Interval = 1;
    bool seen_box = false;
    timer.Timer = [&] {
        Control* ok = f.Find("kzModalBox1Button", 0);
        if (!ok) return;
        ClickControl(behind);  // input outside the box goes nowhere
        const Surface shot = CaptureForm(f);
        const Rect box = f.Get("kzModalBox1").FormRect();
        seen_box = shot.Pixel(box.x + 3, box.y + 3) == Rgb(10, 36, 106);  // the title bar
        ClickControl(*f.Find("kzModalBox1Button", 1));                    // 取消
    };
    f.Show();
    EXPECT_EQ(MsgBox("确实要退出游戏吗？", MsgBoxButtons::OkCancel), kMsgCancel);
    EXPECT_TRUE(seen_box);
    EXPECT_EQ(behind_clicks, 0);
    EXPECT_EQ(f.Find("kzModalBox1"), nullptr);  // removed again
    ClickControl(behind);
    EXPECT_EQ(behind_clicks, 1);

    // Enter answers an input box with the typed text.
    timer.Timer = [&] {
        if (!f.Find("kzModalBox1Input")) return;
        TypeText(f, "张三");
        PressKey(f, vk::kReturn);
    };
    EXPECT_EQ(InputBox("名字"), "张三");
}

TEST_F(UiWindow, KeyStateAndBusyFilterThroughThePump) {
    Form& f = CreateForm("F", "t", 100, 100);
    f.Show();
    DoEvents();
    InputKeyDown(f, vk::kEscape, 0);
    EXPECT_TRUE(IsKeyDown(vk::kEscape));
    InputFocusLost(f);  // a hidden window sees no key-up: focus loss forgets held keys
    EXPECT_FALSE(IsKeyDown(vk::kEscape));
    EXPECT_STREQ(KeyStateSource(), "events");  // the headless driver has no X server
    f.Hide();
    DoEvents();
    f.Show();
    DoEvents();
    EXPECT_TRUE(f.Visible);
}

constexpr Color kTipBack = Rgb(255, 255, 225);

// A window with a button that has a tooltip and one that has none.
class ToolTips : public UiWindow {
protected:
    void SetUp() override {
        UiWindow::SetUp();
        form = &CreateForm("Form1", "KZVelden SORVO模式", 400, 300);
        hint = &form->Add(ControlType::CommandButton, "SysB2", {20, 200, 33, 33}, "属性");
        hint->ToolTipText = "快捷键（U）";
        plain = &form->Add(ControlType::CommandButton, "SysB1", {100, 200, 33, 33}, "系统");
        form->Show();
        DoEvents();
    }
    // The pointer moves to (x, y), then rests `ms` with the pump running.
    void Rest(int32_t x, int32_t y, uint64_t ms) {
        InputMouseMove(*form, 0, x, y);
        clock.Advance(ms);
        DoEvents();
    }
    std::string Shown() const {
        const std::optional<ShownToolTip> tip = FormToolTip(*form);
        return tip ? tip->text : "";
    }

    ManualClock clock;
    Form* form = nullptr;
    Control* hint = nullptr;
    Control* plain = nullptr;
};

TEST_F(ToolTips, ShowAfterTheRestBelowThePointerAndStayWhileItMovesOverTheControl) {
    Rest(30, 210, kToolTipDelayMs - 1);
    EXPECT_EQ(Shown(), "");
    Rest(31, 211, kToolTipDelayMs - 1);  // a move starts the rest again
    EXPECT_EQ(Shown(), "");
    clock.Advance(1);
    DoEvents();
    EXPECT_EQ(Shown(), "快捷键（U）");

    const Rect box = ToolTipBox(*form);
    EXPECT_EQ(box.x, 31);
    EXPECT_GT(box.y, 211);  // below the pointer's arrow
    EXPECT_LT(box.y, 211 + 32);
    const Surface shot = CaptureForm(*form);
    EXPECT_EQ(shot.Pixel(box.x, box.y), Rgb(0, 0, 0));  // its border
    EXPECT_EQ(shot.Pixel(box.x + 1, box.y + 1), kTipBack);
    int32_t text = 0;
    for (int32_t y = box.y + 1; y < box.bottom() - 1; ++y) {
        for (int32_t x = box.x + 1; x < box.right() - 1; ++x) text += shot.Pixel(x, y) != kTipBack;
    }
    EXPECT_GT(text, 20) << "the text is drawn in the box";

    Rest(45, 225, 10);  // over the same button: the box stays where it came up
    EXPECT_EQ(Shown(), "快捷键（U）");
    EXPECT_EQ(ToolTipBox(*form).x, 31);
}

TEST_F(ToolTips, GoWhenThePointerLeavesTheControlOrTheWindowAndComeBackAfterARest) {
    Rest(30, 210, kToolTipDelayMs);
    ASSERT_EQ(Shown(), "快捷键（U）");
    const Rect box = ToolTipBox(*form);
    const int32_t x = box.right() - 2, y = box.bottom() - 2;  // right of the button, below it
    ASSERT_EQ(CaptureForm(*form).Pixel(x, y), kTipBack);
    Rest(110, 210, kToolTipDelayMs);  // a button without a tooltip
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(ToolTipBox(*form).empty());
    EXPECT_EQ(CaptureForm(*form).Pixel(x, y), form->BackColor);

    Rest(30, 210, kToolTipDelayMs);
    EXPECT_EQ(Shown(), "快捷键（U）");
    InputMouseLeave(*form);
    EXPECT_EQ(Shown(), "");
    Rest(30, 210, kToolTipDelayMs);
    EXPECT_EQ(Shown(), "快捷键（U）");
}

TEST_F(ToolTips, APressOrAKeyTakesThemDownUntilThePointerComesBackFromAnotherControl) {
    int clicks = 0;
    hint->Click = [&] { ++clicks; };
    Rest(30, 210, kToolTipDelayMs);
    ASSERT_EQ(Shown(), "快捷键（U）");
    InputMouseDown(*form, vk::kLeftButton, 0, 30, 210);
    EXPECT_EQ(Shown(), "");
    clock.Advance(kToolTipDelayMs);
    DoEvents();  // held: nothing shows
    EXPECT_EQ(Shown(), "");
    InputMouseUp(*form, vk::kLeftButton, 0, 30, 210);
    EXPECT_EQ(clicks, 1);
    Rest(32, 212, kToolTipDelayMs * 4);
    EXPECT_EQ(Shown(), "") << "not again over the control just clicked";

    Rest(110, 210, 10);
    Rest(30, 210, kToolTipDelayMs);
    EXPECT_EQ(Shown(), "快捷键（U）");
    PressKey(*form, 'U');
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToolTips, StayInsideTheWindowAtItsEdges) {
    Control& corner = form->Add(ControlType::Label, "Lsplynm", {330, 270, 70, 30}, "学习");
    corner.ToolTipText = "一个很长的提示文字在窗口的角上";
    Rest(395, 295, kToolTipDelayMs);
    ASSERT_EQ(Shown(), corner.ToolTipText);
    const Rect box = ToolTipBox(*form);
    EXPECT_LE(box.right(), form->Width);
    EXPECT_LE(box.bottom(), 295) << "above the pointer near the bottom";
    EXPECT_GE(box.x, 0);
    EXPECT_GT(box.w, 100);
}

TEST_F(ToolTips, NoneForHiddenDisabledEmptyOrRemovedControls) {
    hint->Enabled = false;
    Rest(30, 210, kToolTipDelayMs);
    EXPECT_EQ(Shown(), "");
    hint->Enabled = true;
    Rest(110, 210, 10);
    Rest(30, 210, kToolTipDelayMs);
    ASSERT_EQ(Shown(), "快捷键（U）");
    hint->Visible = false;
    EXPECT_EQ(Shown(), "");
    hint->Visible = true;
    EXPECT_EQ(Shown(), "快捷键（U）");
    hint->ToolTipText.clear();
    EXPECT_EQ(Shown(), "");
    hint->ToolTipText = "快捷键（I）";  // the text as it is now
    EXPECT_EQ(Shown(), "快捷键（I）");

    form->Remove(*hint);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(form->tooltip.control, nullptr);
    CaptureForm(*form);
    form->Hide();
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace kz

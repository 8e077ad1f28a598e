// The control tree without a window: lookup, mouse and key dispatch, capture, key preview,
// timers, text boxes, message-box hooks and the busy filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"

namespace kz {
namespace {

// Forms and input state are global, so they are cleared on both sides of a test; nothing held,
// focused or pending carries over. The manual clock makes timer tests exact.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        DestroyAllForms();
        ResetEvents();
    }
    void TearDown() override {
        DestroyAllForms();
        ResetEvents();
    }
    ManualClock clock;
    std::vector<std::string> log;
};

TEST_F(Controls, FindsControlsAndArraysByNameAndIndexWithTwipGeometry) {
    Form& f = CreateForm("Form1", "KZVelden SORVO模式", 800, 600);
    // The border shifts the children too: a child at (40, 96) lands at 160 + 1 + 40 = 201 and 40 +
    // 1 + 96 = 137 in the form.
    Control& menu = f.Add(ControlType::PictureBox, "MainMeun", {160, 40, 400, 300});
    // Fifteen twips make one pixel: 600, 1440, 4785 and 1500 become 40, 96, 319 and 100.
    Control& list = menu.Add(ControlType::ListBox, "IdList", Twips(600, 1440, 4785, 1500));
    // Six labels share one name and are told apart by index alone, so adding index 2 again below
    // must throw.
    for (int i = 1; i <= 6; ++i) f.Add(ControlType::Label, "Lb", {i * 10, 0, 8, 8}, "", i);
    EXPECT_EQ(&f.Get("IdList"), &list);
    EXPECT_EQ(f.Find("Lb", 3)->Left, 30);
    EXPECT_EQ(f.Find("Lb"), nullptr);  // an array member needs its index
    EXPECT_EQ(f.Members("Lb").size(), 6u);
    EXPECT_THROW(f.Get("Nope"), std::out_of_range);
    EXPECT_THROW(f.Add(ControlType::Label, "Lb", {}, "", 2), std::invalid_argument);
    EXPECT_EQ(list.rect(), (Rect{40, 96, 319, 100}));
    EXPECT_EQ(list.WidthTwips(), 4785);
    // In the form: the container's place and its 1-pixel border.
    EXPECT_EQ(list.FormRect(), (Rect{201, 137, 319, 100}));
    EXPECT_EQ(FindForm("Form1"), &f);
}

TEST_F(Controls, ClicksGoToTheTopmostVisibleEnabledControl) {
    Form& f = CreateForm("F", "", 200, 100);
    // Both buttons cover the same rectangle, so only visibility, the enabled state and the
    // stacking order decide who gets a click.
    Control& under = f.Add(ControlType::CommandButton, "Under", {0, 0, 100, 50}, "a");
    Control& over = f.Add(ControlType::CommandButton, "Over", {0, 0, 100, 50}, "b");
    f.Add(ControlType::Label, "Tip", {0, 0, 100, 50}, "label");  // windowless: drawn below
    under.Click = [&] { log.push_back("under"); };
    over.Click = [&] { log.push_back("over"); };
    ClickControl(over);
    over.Visible = false;
    ClickControl(under);
    under.Enabled = false;
    ClickControl(under);  // disabled: nothing
    over.Visible = true;
    // Sends Over to the back: it is visible again, yet the next click must reach Under.
    over.ZOrder(1);
    under.Enabled = true;
    ClickControl(under);
    EXPECT_EQ(log, (std::vector<std::string>{"over", "under", "under"}));
    EXPECT_TRUE(under.HasFocus());
}

TEST_F(Controls, ReleaseGoesToTheControlThatGotThePress) {
    Form& f = CreateForm("F", "", 200, 100);
    Control& pad = f.Add(ControlType::PictureBox, "GameScreen", {10, 10, 50, 50});
    Control& other = f.Add(ControlType::PictureBox, "Other", {100, 10, 50, 50});
    pad.MouseDown = [&](int b, int, int x, int y) {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    pad.MouseMove = [&](int b, int, int x, int) {
        log.push_back("move " + std::to_string(b) + " " + std::to_string(x));
    };
    pad.MouseUp = [&](int b, int, int x, int) {
        log.push_back("up " + std::to_string(b) + " " + std::to_string(x));
    };
    pad.Click = [&] { log.push_back("click"); };
    other.MouseUp = [&](int, int, int, int) { log.push_back("other up"); };
    // The press makes the pad the receiver of the mouse until the release. The move to x = 120
    // lies over Other, but the pad still gets it as 120 - 10 - 1 = 109, along with the held
    // button, which the move call itself does not pass.
    InputMouseDown(f, vk::kRightButton, 0, 21, 31);
    InputMouseMove(f, 0, 120, 31);
    InputMouseUp(f, vk::kRightButton, 0, 120, 31);
    // After the release the pad no longer has the mouse, so this move adds nothing to its log.
    InputMouseMove(f, 0, 120, 31);
    // x and y are inside the border: (21, 31) on a box at (10, 10) with a border is (10, 20).
    EXPECT_EQ(log, (std::vector<std::string>{"down 2 10,20", "move 2 109", "up 2 109"}));
    log.clear();
    InputMouseDown(f, vk::kLeftButton, 0, 20, 20);
    InputMouseUp(f, vk::kLeftButton, 0, 120, 20);  // released elsewhere: no Click
    // Press and release on the same control: 20 - 10 - 1 = 9 on both axes, and Click comes after
    // MouseUp. The right button above raised no Click.
    InputMouseDown(f, vk::kLeftButton, 0, 20, 20);
    InputMouseUp(f, vk::kLeftButton, 0, 20, 20);
    EXPECT_EQ(
        log, (std::vector<std::string>{"down 1 9,9", "up 1 109", "down 1 9,9", "up 1 9", "click"}));
    EXPECT_FALSE(IsMouseButtonDown(vk::kLeftButton));
}

TEST_F(Controls, ALabelWithoutHandlersLetsTheMouseThroughToWhatLiesUnder) {
    Form& f = CreateForm("F", "", 200, 100);
    Control& icon = f.Add(ControlType::Image, "McI", {10, 10, 27, 27});
    Control& key = f.Add(ControlType::Label, "Lsp", {10, 28, 27, 12}, "F1");  // its lower third
    icon.MouseDown = [&](int b, int, int, int y) {
        log.push_back("icon down " + std::to_string(b) + " at " + std::to_string(y));
    };
    icon.MouseMove = [&](int, int, int, int) { log.push_back("icon move"); };
    icon.Click = [&] { log.push_back("icon click"); };
    InputMouseMove(f, 0, 20, 32);
    InputMouseDown(f, vk::kLeftButton, 0, 20, 32);
    InputMouseUp(f, vk::kLeftButton, 0, 20, 32);
    InputMouseDown(f, vk::kRightButton, 0, 20, 32);
    InputMouseUp(f, vk::kRightButton, 0, 20, 32);
    EXPECT_EQ(f.HitTest(20, 32), &icon);
    // Below the icon the label lies over the form alone: the form gets nothing to do.
    EXPECT_EQ(f.HitTest(20, 39), &f);
    EXPECT_EQ(log, (std::vector<std::string>{"icon move", "icon down 1 at 22", "icon click",
                                             "icon down 2 at 22"}));

    // A label with a handler of its own, or a tooltip to show, keeps the mouse.
    for (int32_t kind = 0; kind < 3; ++kind) {
        key.Click = kind == 0 ? std::function<void()>([] {}) : nullptr;
        key.MouseMove = kind == 1 ? Control::MouseHandler([](int, int, int, int) {}) : nullptr;
        key.ToolTipText = kind == 2 ? "F1" : "";
        EXPECT_EQ(f.HitTest(20, 32), &key) << kind;
    }
}

TEST_F(Controls, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    Form& f = CreateForm("F", "", 200, 100);
    Control& box = f.Add(ControlType::TextBox, "GmCmd", {0, 0, 100, 20});
    f.KeyDown = [&](int& key, int) {
        log.push_back("form " + std::to_string(key));
        // The key is passed by reference, and setting it to 0 swallows it: the box then gets
        // neither KeyDown nor KeyPress for F12.
        if (key == vk::kF12) key = 0;
    };
    box.KeyDown = [&](int& key, int) { log.push_back("box " + std::to_string(key)); };
    box.KeyPress = [&](int& ch) { log.push_back("press " + std::to_string(ch)); };
    box.SetFocus();
    // The form's handler is already set, but without KeyPreview the key goes straight to the box.
    PressKey(f, vk::kReturn);
    f.KeyPreview = true;
    PressKey(f, vk::kReturn);
    PressKey(f, vk::kF12);
    EXPECT_EQ(log, (std::vector<std::string>{"box 13", "press 13", "form 13", "box 13", "press 13",
                                             "form 123"}));
    // Two separate records are kept for a key: whether it is down now, which ends with the
    // release, and whether it was pressed, which outlasts the release until someone takes it.
    InputKeyDown(f, vk::kGrave, 0);
    EXPECT_TRUE(IsKeyDown(vk::kGrave));
    InputKeyUp(f, vk::kGrave, 0);
    EXPECT_FALSE(IsKeyDown(vk::kGrave));
    // The press itself is kept until it is taken, once.
    EXPECT_TRUE(TakeKeyPress(vk::kGrave));
    EXPECT_FALSE(TakeKeyPress(vk::kGrave));
}

TEST_F(Controls, TimersFireOnlyInsideDoEventsAndNotReentrantly) {
    Form& f = CreateForm("F", "", 10, 10);
    Control& t = f.Add(ControlType::Timer, "Timer1", {});
    t.Interval = 1000;
    int fired = 0;
    t.Timer = [&] {
        ++fired;
        DoEvents();  // a handler that pumps does not run itself again
    };
    f.LoadForm();
    // Five intervals go by at once, but the pump below fires the timer a single time; missed ticks
    // are not made up.
    clock.Advance(5000);
    EXPECT_EQ(fired, 0);  // time passing alone fires nothing
    DoEvents();
    EXPECT_EQ(fired, 1);
    // The next interval runs from the last firing, so 999 ms is still too early and one more
    // millisecond is enough.
    clock.Advance(999);
    DoEvents();
    EXPECT_EQ(fired, 1);
    clock.Advance(1);
    DoEvents();
    EXPECT_EQ(fired, 2);
    t.Enabled = false;
    clock.Advance(3000);
    DoEvents();
    t.Enabled = true;  // switched on again: a full interval from now
    DoEvents();
    EXPECT_EQ(fired, 2);
    // The timer falls due while busy. The tick is only put off, and the first pump after the scope
    // ends delivers it.
    clock.Advance(1000);
    {
        BusyScope busy;  // a long load: no timers
        DoEvents();
        EXPECT_EQ(fired, 2);
    }
    DoEvents();
    EXPECT_EQ(fired, 3);
}

TEST_F(Controls, TextBoxLimitsTypingToMaxLengthCharacters) {
    Form& f = CreateForm("F", "", 200, 100);
    Control& id = f.Add(ControlType::TextBox, "ID", {0, 0, 65, 18});
    // The limit counts characters, not UTF-8 bytes: four of the six typed characters fit, and
    // Change is raised once for each accepted one.
    id.MaxLength = 4;
    int changes = 0;
    id.Change = [&] { ++changes; };
    id.SetFocus();
    TypeText(f, "张三李四王五");
    EXPECT_EQ(id.Text, "张三李四");
    EXPECT_EQ(changes, 4);
    PressKey(f, vk::kBack);
    EXPECT_EQ(id.Text, "张三李");
    // Moves the caret to the front, so the next letter is inserted there and the caret ends up
    // behind it, at 1.
    PressKey(f, vk::kHome);
    TypeText(f, "a");
    EXPECT_EQ(id.Text, "a张三李");
    EXPECT_EQ(id.SelStart, 1);
    // Text still being composed by an input method is kept apart from Text, so it shows even in a
    // full box. The commit that follows ends the composition although its letter is refused.
    InputTextEditing(f, "zhang");
    EXPECT_EQ(id.Composition, "zhang");
    TypeText(f, "x");  // full again
    EXPECT_EQ(id.Text, "a张三李");
    EXPECT_TRUE(id.Composition.empty());
}

TEST_F(Controls, TypingReplacesASelectedTextAndCaretKeysEndTheSelection) {
    Form& f = CreateForm("F", "", 200, 100);
    Control& ip = f.Add(ControlType::TextBox, "DIP", {0, 0, 105, 18}, "0.0.0.0");
    ip.SetFocus();
    ip.SelectAll();
    TypeText(f, "127.0.0.2");
    EXPECT_EQ(ip.Text, "127.0.0.2");
    EXPECT_EQ(ip.SelLength, 0);
    ip.SelStart = 4;
    ip.SelLength = 5;
    PressKey(f, vk::kBack);
    EXPECT_EQ(ip.Text, "127.");
    ip.SelectAll();
    // End drops the selection, so the next letter is appended; with the selection still there it
    // would have replaced the whole text.
    PressKey(f, vk::kEnd);
    EXPECT_EQ(ip.SelLength, 0);
    TypeText(f, "1");
    EXPECT_EQ(ip.Text, "127.1");
}

TEST_F(Controls, EnterPressesTheDefaultButtonUnlessAButtonHasTheFocus) {
    Form& f = CreateForm("F", "", 200, 100);
    Control& say = f.Add(ControlType::TextBox, "Tsay", {0, 0, 100, 20});
    Control& send = f.Add(ControlType::CommandButton, "Command1", {0, 30, 60, 20}, "发送");
    Control& other = f.Add(ControlType::CommandButton, "Command3", {70, 30, 60, 20}, "帮助");
    f.DefaultButton = &send;
    std::vector<std::string> pressed;
    send.Click = [&] { pressed.push_back("send"); };
    other.Click = [&] { pressed.push_back("other"); };
    int32_t typed = 0;
    say.KeyPress = [&](int32_t& key) { typed = key; };
    say.SetFocus();
    PressKey(f, vk::kReturn);
    EXPECT_EQ(pressed, std::vector<std::string>{"send"});
    EXPECT_EQ(typed, 0) << "the Enter went to the button, not into the box";
    // A focused button takes Enter itself, ahead of the form's default button.
    other.SetFocus();
    PressKey(f, vk::kReturn);
    EXPECT_EQ(pressed, (std::vector<std::string>{"send", "other"}));
    // A disabled default button is not pressed, and Enter does not pass on to another button
    // instead.
    send.Enabled = false;
    say.SetFocus();
    PressKey(f, vk::kReturn);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Controls, EventSourcesArePolledByThePumpUntilRemoved) {
    int polls = 0, id = 0;
    // The lambda holds id by reference, since the number is known only after AddEventSource
    // returns; the first poll comes later, inside DoEvents. The second poll removes the source, so
    // the last of the pumps below must not reach it.
    id = AddEventSource([&] {
        if (++polls == 2) RemoveEventSource(id);  // a source may remove itself
    });
    DoEvents();
    EXPECT_EQ(polls, 1);
    {
        BusyScope busy;  // like the timers, not while a long load runs
        DoEvents();
    }
    EXPECT_EQ(polls, 1);
    DoEvents();
    DoEvents();
    EXPECT_EQ(polls, 2);
}

TEST_F(Controls, ListsCombosChecksAndOptions) {
    Form& f = CreateForm("F", "", 300, 200);
    Control& list = f.Add(ControlType::ListBox, "IdList", {0, 0, 100, 45});
    for (const char* e : {"张三", "李四", "王五", "赵六", "钱七"}) list.AddItem(e);
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    const int row = list.RowHeight();
    // The middle of the second row: 1 pixel of border, one full row and half of the next.
    InputMouseDown(f, vk::kLeftButton, 0, 10, 1 + row + row / 2);
    InputMouseUp(f, vk::kLeftButton, 0, 10, 1 + row + row / 2);
    EXPECT_EQ(list.SelectedText(), "李四");
    EXPECT_EQ(clicks, 1);
    list.SetListIndex(4);  // scrolled into view
    // Scrolls no further than needed: the last of the five entries sits in the bottom visible row.
    EXPECT_EQ(list.TopIndex, 5 - list.VisibleRows());
    // Removing the selected entry leaves no selection, rather than moving it to a neighbour.
    list.RemoveItem(4);
    EXPECT_EQ(list.ListIndex(), -1);

    Control& cb = f.Add(ControlType::ComboBox, "Cb", {150, 0, 48, 20}, "选择");
    for (const char* e : {"战士", "道士", "法师"}) cb.AddItem(e);
    ClickControl(cb);
    ASSERT_EQ(f.open_combo, &cb);
    const Rect r = cb.FormRect();
    // The dropped list hangs below the closed box, outside its rectangle. Two rows down from its
    // top edge is the third entry, and choosing it closes the list.
    InputMouseDown(f, vk::kLeftButton, 0, r.x + 5, r.bottom() + 2 + cb.RowHeight() * 2);
    InputMouseUp(f, vk::kLeftButton, 0, r.x + 5, r.bottom() + 2 + cb.RowHeight() * 2);
    EXPECT_EQ(cb.Text, "法师");
    EXPECT_EQ(f.open_combo, nullptr);

    Control& o1 = f.Add(ControlType::OptionButton, "O1", {0, 100, 100, 12}, "KELM模式");
    Control& o2 = f.Add(ControlType::OptionButton, "O2", {0, 120, 100, 12}, "SORVO模式");
    Control& check = f.Add(ControlType::CheckBox, "C1", {0, 140, 100, 12}, "音效");
    // Options in the same container exclude each other, so clicking O2 clears O1; the check box
    // changes on its own.
    o1.SetValue(1);
    ClickControl(o2);
    ClickControl(check);
    EXPECT_EQ(o1.Value(), 0);
    EXPECT_EQ(o2.Value(), 1);
    EXPECT_EQ(check.Value(), 1);
}

TEST_F(Controls, MessageBoxHookAnswersAndSeesTheTitle) {
    SetAppTitle("KZVelden SORVO模式");
    std::vector<MsgBoxRequest> asked;
    // The hook answers in place of a real box. A call that gives no title must arrive here with
    // the application title.
    SetMessageBoxHook([&](const MsgBoxRequest& r) {
        asked.push_back(r);
        return r.buttons == MsgBoxButtons::OkCancel ? kMsgCancel : kMsgOk;
    });
    EXPECT_EQ(MsgBox("确实要退出游戏吗？", MsgBoxButtons::OkCancel), kMsgCancel);
    EXPECT_EQ(MsgBox("角色名称不能为空！"), kMsgOk);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "确实要退出游戏吗？");
    EXPECT_EQ(asked[0].title, "KZVelden SORVO模式");
    // Here the hook returns the default text with a mark added, which proves that the third
    // argument reached it and that its answer comes back.
    SetInputBoxHook(
        [](const InputBoxRequest& r) { return std::optional<std::string>(r.default_text + "!"); });
    EXPECT_EQ(InputBox("名字", "", "张三"), "张三!");
}

TEST_F(Controls, UnloadCanBeCancelledAndBusyDropsInput) {
    Form& f = CreateForm("F", "", 100, 100);
    Control& b = f.Add(ControlType::CommandButton, "Go", {0, 0, 50, 20}, "Go");
    int loads = 0, runs = 0;
    bool keep = true;
    f.Load = [&] { ++loads; };
    // The handler refuses through the reference: while keep is true a close request leaves the
    // form visible.
    f.Unload = [&](bool& cancel) { cancel = keep; };
    b.Click = [&] { ++runs; };
    // Load runs once for a form that stays loaded, so the second Show must not raise it again.
    f.Show();
    f.Show();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ActiveForm(), &f);
    InputCloseRequest(f);
    EXPECT_TRUE(f.Visible);
    keep = false;
    // Closing unloads and hides the form but does not destroy it, which is why its button can
    // still be clicked below.
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.Visible);
    EXPECT_FALSE(f.loaded());
    {
        // Input that arrives while busy is dropped, not queued: the count is still 0 after the
        // scope ends, and a single later click makes it 1.
        BusyScope busy;
        ClickControl(b);
        PressKey(f, vk::kReturn);
    }
    EXPECT_EQ(runs, 0);
    ClickControl(b);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kz

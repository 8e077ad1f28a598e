// Message and input boxes: built from controls over the active form and answered in a modal
// loop that keeps pumping events; or answered at once by the test hook.
#include <algorithm>

#include "platform/text/text.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/tooltip.h"

namespace kz {
namespace {

struct BoxState {
    std::string app_title;
    std::function<int32_t(const MsgBoxRequest&)> msg_hook;
    std::function<std::optional<std::string>(const InputBoxRequest&)> input_hook;
    // Counts nested boxes as well; it also numbers their control names.
    int32_t open = 0;        // modal boxes waiting for their answer
    // Only goes up, so each temporary form gets a new name.
    int32_t temp_forms = 0;  // names for the windows of boxes shown with no form up
};

// The program's title, the hooks and the open boxes.
BoxState& Box() {
    static BoxState state;
    return state;
}

constexpr int32_t kPad = 12;
constexpr int32_t kTitleHeight = 20;
constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 23;
constexpr int32_t kTextBoxHeight = 22;

// A width guess for laying out the box (the painter measures exactly when it draws).
int32_t GuessWidth(std::string_view line) {
    int32_t w = 0;
    const int32_t n = Len(line);
    // Codes below 128 count 7, others 12: two Latin letters and one Chinese character make 26.
    for (int32_t i = 1; i <= n; ++i) w += AscW(Mid(line, i, 1)) < 128 ? 7 : 12;
    return w;
}

// Written by the button and key handlers that RunBox installs, and watched by its waiting loop.
struct Answer {
    bool done = false;
    int32_t button = 0;
};

// Order matters in a list of these: the first is the default answer, the last the one Escape
// gives.
struct ButtonSpec {
    const char* caption;
    int32_t answer;
};

// Runs one box: lays out prompt, optional text box and buttons on `owner` (or on a small
// form of its own), pumps until answered, removes it. Returns the answer and the text.
std::pair<int32_t, std::string> RunBox(std::string_view text, std::string_view title,
                                       std::vector<ButtonSpec> buttons, bool with_input,
                                       std::string_view default_text) {
    BoxState& st = Box();
    // Lines as given (CR LF, CR or LF), each wrapped at the box's width.
    std::string normalized = Replace(Replace(text, "\r\n", "\n"), "\r", "\n");
    const std::vector<std::string> lines = Split(normalized, "\n");
    int32_t widest = 0;
    for (const auto& line : lines) widest = std::max(widest, GuessWidth(line));
    const int32_t buttons_w = static_cast<int32_t>(buttons.size()) * (kButtonWidth + 8);
    // Two buttons need 166, so a short prompt gets the minimum of 220. A line of 900 is held to
    // 600 and wraps.
    int32_t inner_w = std::clamp(std::max(widest, buttons_w), 220, 600);
    if (with_input) inner_w = std::max(inner_w, 300);
    int32_t rows = 0;
    // Rounds up, so 601 in a width of 600 takes 2 rows; an empty line still takes one.
    for (const auto& line : lines) rows += std::max(1, (GuessWidth(line) + inner_w - 1) / inner_w);
    const int32_t row_h = 15;
    const int32_t text_h = rows * row_h;
    const int32_t box_w = inner_w + 2 * kPad + 2;
    const int32_t box_h = kTitleHeight + kPad + text_h + kPad +
                          (with_input ? kTextBoxHeight + kPad : 0) + kButtonHeight + kPad + 2;

    Form* owner = ActiveForm();
    Form* temp = nullptr;
    if (!owner || owner->Width < box_w || owner->Height < box_h) {
        if (!owner) {
            temp = &CreateForm("kzBox" + std::to_string(++st.temp_forms), std::string(title), box_w,
                               box_h);
            temp->Show();
            owner = temp;
        }
    }
    // An owner smaller than the box would give a negative margin, so the box then starts at 0.
    const int32_t bx = std::max(0, (owner->Width - box_w) / 2);
    const int32_t by = std::max(0, (owner->Height - box_h) / 2);
    // A box opened while another waits on the same form gets a different name.
    const std::string id = "kzModalBox" + std::to_string(st.open + 1);
    Control& box = owner->Add(ControlType::PictureBox, id, {bx, by, box_w, box_h});
    box.BackColor = Rgb(212, 208, 200);
    Control& bar = box.Add(ControlType::Label, id + "Title", {0, 0, box_w - 2, kTitleHeight},
                           "  " + std::string(title));
    bar.BackColor = Rgb(10, 36, 106);
    bar.ForeColor = Rgb(255, 255, 255);
    bar.FontBold = true;
    Control& prompt = box.Add(ControlType::Label, id + "Text",
                              {kPad, kTitleHeight + kPad, inner_w, text_h}, normalized);
    prompt.Transparent = true;
    prompt.WordWrap = true;
    Control* input = nullptr;
    if (with_input) {
        input = &box.Add(ControlType::TextBox, id + "Input",
                         {kPad, kTitleHeight + kPad + text_h + kPad, inner_w, kTextBoxHeight},
                         std::string(default_text));
    }
    Answer answer;
    const int32_t buttons_y = box_h - 2 - kPad - kButtonHeight;
    // The gap after the last button does not count: two buttons take 158, and in a box 246 wide
    // they start at 43.
    int32_t x = (box_w - 2 - (static_cast<int32_t>(buttons.size()) * (kButtonWidth + 8) - 8)) / 2;
    std::vector<Control*> made;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Control& b = box.Add(ControlType::CommandButton, id + "Button",
                             {x, buttons_y, kButtonWidth, kButtonHeight}, buttons[i].caption,
                             static_cast<int32_t>(i));
        const int32_t value = buttons[i].answer;
        // Holds a reference to the local `answer`, so the box must be removed before RunBox
        // returns; `value` is copied because it ends with each turn of the loop.
        b.Click = [&answer, value] { answer = {true, value}; };
        made.push_back(&b);
        x += kButtonWidth + 8;
    }
    const int32_t first = buttons.front().answer, last = buttons.back().answer;
    // InputKeyDown calls this before the focused control. Setting the key to 0 keeps Enter from
    // also clicking the focused button.
    box.KeyDown = [&answer, first, last, &made, owner](int32_t& key, int32_t) {
        if (key == vk::kReturn) {
            // Enter presses the focused button, or the first one.
            int32_t value = first;
            for (size_t i = 0; i < made.size(); ++i) {
                // Any button but the first gives the last answer, which fits rows of one or two
                // buttons. With the focus in the text box `value` stays `first`, so Enter
                // confirms.
                if (owner->focus() == made[i]) value = i == 0 ? first : last;
            }
            answer = {true, value};
            key = 0;
        } else if (key == vk::kEscape) {
            answer = {true, last};
            key = 0;
        }
    };
    // The owner may already show a box, whose root must be back in place when this one closes.
    Control* saved_root = owner->modal_root;
    Control* saved_focus = owner->focus();
    owner->modal_root = &box;
    // An open drop-down list would swallow the first press, and a captured control would draw the
    // presses away from the box.
    owner->open_combo = nullptr;
    owner->capture = nullptr;
    DismissToolTip(*owner);
    (input ? input : made.front())->SetFocus();
    ++st.open;
    while (!answer.done) {
        // The handlers run inside this call, so `answer` can change only here.
        WaitEvents(10);
        // If the pump is taken away during the wait, no click or key can come, so the first answer
        // ends the loop.
        if (!HasEventPump()) answer = {true, first};
    }
    --st.open;
    // Read before the box and its text box are removed.
    std::string typed = input ? input->Text : std::string();
    owner->Remove(box);
    owner->modal_root = saved_root;
    if (saved_focus && saved_focus->form() == owner) {
        saved_focus->SetFocus();
    }
    if (temp) {
        temp->Hide();
        DestroyForm(*temp);
        DoEvents();
    }
    return {answer.button, typed};
}

}  // namespace

void SetAppTitle(std::string title) {
    Box().app_title = std::move(title);
}
const std::string& AppTitle() {
    return Box().app_title;
}

int32_t MsgBox(std::string_view text, MsgBoxButtons buttons, std::string_view title) {
    BoxState& st = Box();
    // An empty title falls back to the program's title.
    MsgBoxRequest request{std::string(text), std::string(title.empty() ? st.app_title : title),
                          buttons};
    std::vector<ButtonSpec> specs;
    switch (buttons) {
        case MsgBoxButtons::Ok:
            specs = {{"确定", kMsgOk}};
            break;
        case MsgBoxButtons::OkCancel:
            specs = {{"确定", kMsgOk}, {"取消", kMsgCancel}};
            break;
        case MsgBoxButtons::YesNo:
            specs = {{"是", kMsgYes}, {"否", kMsgNo}};
            break;
    }
    // The hook comes before the pump test, so it answers with or without a window.
    if (st.msg_hook) return st.msg_hook(request);
    // With no pump nobody could answer, so the default button is assumed: YesNo gives kMsgYes.
    if (!HasEventPump()) return specs.front().answer;
    return RunBox(request.text, request.title, specs, false, {}).first;
}

std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view default_text) {
    BoxState& st = Box();
    InputBoxRequest request{std::string(prompt), std::string(title.empty() ? st.app_title : title),
                            std::string(default_text)};
    if (st.input_hook) return st.input_hook(request);
    // Acts as if the default text had been confirmed.
    if (!HasEventPump()) return request.default_text;
    auto [button, typed] = RunBox(request.prompt, request.title,
                                  {{"确定", kMsgOk}, {"取消", kMsgCancel}}, true, default_text);
    // Cancel gives no value, which callers can tell from an empty text confirmed with OK.
    if (button != kMsgOk) return std::nullopt;
    return typed;
}

void SetMessageBoxHook(std::function<int32_t(const MsgBoxRequest&)> hook) {
    Box().msg_hook = std::move(hook);
}

void SetInputBoxHook(std::function<std::optional<std::string>(const InputBoxRequest&)> hook) {
    Box().input_hook = std::move(hook);
}

bool ModalBoxOpen() {
    // InputCloseRequest asks this and ignores a close while a box waits.
    return Box().open > 0;
}

// Only the hooks go; the program title and the box counters stay.
void ResetMessageBoxes() {
    Box().msg_hook = nullptr;
    Box().input_hook = nullptr;
}

}  // namespace kz

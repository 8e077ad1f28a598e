// Input dispatch into the control tree (hit test, capture, focus, key preview), timers, the
// key and mouse state and the busy filter.
#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/clock.h"
#include "platform/text/text.h"
#include "platform/ui/events.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/tooltip.h"

namespace kz {

// ResetEvents calls this, so one reset also drops the message box and input box hooks.
void ResetMessageBoxes();  // controls_msgbox.cpp

namespace {

// The press that the next release belongs to.
struct Press {
    // Compared by address only with the control of a later press or release; it is not read
    // through here.
    Control* target = nullptr;
    int32_t button = 0;
    // Keeps the release of a double click from raising another Click: the order is press, release,
    // Click, press, DblClick, release.
    bool second_of_double = false;
};

// One instance is shared by all functions here. ResetEvents clears it except for the pump, the two
// pollers and last_source_id.
struct EventState {
    std::function<void(int32_t)> pump;
    std::function<std::optional<bool>(int32_t)> key_poller;
    std::function<std::optional<bool>(int32_t)> mouse_poller;
    std::array<bool, vk::kKeyCount> keys{};     // held keys seen as events
    // Mouse buttons are stored here too, under their button number, so TakeKeyPress answers for
    // both.
    std::array<bool, vk::kKeyCount> pressed{};  // presses not yet taken by TakeKeyPress
    int32_t mouse_buttons = 0;                  // held buttons seen as events (mask)
    // Number of BusyScope objects alive; they may nest.
    int32_t busy_depth = 0;
    Press press;
    // Timers whose handler is still on the stack. A handler that pumps events gets back into
    // FireDueTimers and must not start itself again.
    std::unordered_set<const Control*> running_timers;
    // What FireDueTimers saw at its last look, kept so that it can notice a timer going from off
    // to on.
    std::unordered_map<const Control*, bool> timer_was_enabled;
    std::vector<std::pair<int32_t, std::function<void()>>> sources;  // outside event sources
    // Survives ResetEvents, so an id handed out before a reset does not match a source added after
    // it.
    int32_t last_source_id = 0;
};

// The module's state: installed pumps and pollers, held keys, the press in progress.
EventState& St() {
    static EventState state;
    return state;
}

// Compares addresses without touching the form, so it can be asked about a form that a handler has
// just destroyed.
bool FormExists(const Form* form) {
    const auto forms = Forms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// True when the control and all its containers are enabled.
bool Usable(const Control& c) {
    for (const Control* p = &c; p; p = p->parent()) {
        if (!p->Enabled) return false;
    }
    return true;
}

// A form with a modal box still takes input while busy; otherwise a box opened during busy work
// could not be answered.
bool InputBlocked(const Form& form) {
    return IsBusy() && !form.modal_root;
}

// The point (x, y) of the form in the control's own inside coordinates.
void ToLocal(const Control& c, int32_t& x, int32_t& y) {
    // Only controls other than the form have their border taken off. A control at x 100 with a
    // border of 1 turns form point 105 into 4.
    const Rect r = c.FormRect();
    x -= r.x + (c.type == ControlType::Form ? 0 : c.BorderWidth());
    y -= r.y + (c.type == ControlType::Form ? 0 : c.BorderWidth());
}

// Visits a parent before its children. The callback must not add or remove controls, because the
// loop is walking the child list.
void ForEachControl(Control& c, const std::function<void(Control&)>& fn) {
    fn(c);
    for (auto& child : c.children()) ForEachControl(*child, fn);
}

// The control that takes keys now: the focus, when it can still take it.
Control* KeyTarget(Form& form) {
    Control* f = form.focus();
    if (!f || !f->ShownOnForm() || !Usable(*f)) return nullptr;
    // Under a modal box the focus counts only when it is the box itself or lies inside it, so keys
    // cannot reach the controls behind.
    if (form.modal_root) {
        for (const Control* p = f; p; p = p->parent()) {
            if (p == form.modal_root) return f;
        }
        return nullptr;
    }
    return f;
}

// Removes the selected characters (nothing when none are); true when some were.
bool TextBoxCutSelection(Control& box) {
    const int32_t len = Len(box.Text);
    // SelStart and SelLength can be out of step with the text, so both are clamped. With 5
    // characters, start 3 and length 10 this gives from 3, count 2.
    const int32_t from = std::clamp(box.SelStart, 0, len);
    const int32_t count = std::clamp(box.SelLength, 0, len - from);
    box.SelLength = 0;
    if (count == 0) return false;
    // SelStart counts from 0 but Mid from 1. Cutting 3 characters at 2 from "abcdef" joins "ab"
    // with Mid from 6, "f".
    box.Text = Left(box.Text, from) + Mid(box.Text, from + count + 1);
    box.SelStart = from;
    return true;
}

void TextBoxInsert(Control& box, std::string_view ch) {
    if (box.Locked) return;
    // The selection goes before the length check, so a full box still accepts a character that
    // replaces selected ones.
    const bool cut = TextBoxCutSelection(box);
    const int32_t len = Len(box.Text);
    if (box.MaxLength > 0 && len >= box.MaxLength) {
        // The text is still at the limit, so the character is dropped, but a removed selection is
        // a change that must be reported.
        if (cut && box.Change) box.Change();
        return;
    }
    const int32_t at = std::clamp(box.SelStart, 0, len);
    std::string text = Left(box.Text, at);
    text.append(ch);
    // With the caret at 2 in "abcd" the new text is "ab", the character, then Mid from 3, "cd".
    // The caret moves on by one, so `ch` must be a single character.
    text += Mid(box.Text, at + 1);
    box.Text = std::move(text);
    box.SelStart = at + 1;
    if (box.Change) box.Change();
}

// Deletes the selection, or else the character at `at`.
void TextBoxDelete(Control& box, int32_t at) {
    if (box.Locked) return;
    if (TextBoxCutSelection(box)) {
        if (box.Change) box.Change();
        return;
    }
    const int32_t len = Len(box.Text);
    // Backspace at the start of the text passes -1 and Delete at its end passes the length; both
    // end here without a Change.
    if (at < 0 || at >= len) return;
    // Deleting at 1 in "abc" joins "a" with Mid from 3, "c".
    box.Text = Left(box.Text, at) + Mid(box.Text, at + 2);
    box.SelStart = at;
    if (box.Change) box.Change();
}

// A left press on the scroll bar of a multi-line text box: a line at the arrows, half a
// box elsewhere. True when the press hit the bar.
bool PressOnTextScrollBar(Control& box, int32_t x, int32_t y) {
    if (!box.MultiLine || TextMaxTopIndex(box) == 0) return false;
    const Rect inside = box.ClientRect();
    // ToLocal took the border off, while the bar is measured from the client rectangle, so the
    // border is added back.
    const int32_t bx = x + box.BorderWidth(), by = y + box.BorderWidth();
    const Rect bar{inside.right() - kScrollBarWidth, inside.y, kScrollBarWidth, inside.h};
    if (!bar.Contains(bx, by)) return false;
    // Ten visible rows give a step of 5; the minimum of 1 keeps a very low box scrolling.
    const int32_t page = std::max(1, box.VisibleRows() / 2);
    // The arrow zones are tested before the halves, since each arrow also lies in one of the
    // halves.
    const int32_t step = by < bar.y + kScrollBarWidth           ? -1
                         : by >= bar.bottom() - kScrollBarWidth ? 1
                         : by < bar.y + bar.h / 2               ? -page
                                                                : page;
    box.TopIndex = std::clamp(box.TopIndex + step, 0, TextMaxTopIndex(box));
    return true;
}

// One typed character through KeyPress (form first with KeyPreview) into the focus.
void DeliverKeyPress(Form& form, int32_t code) {
    if (form.KeyPreview && !form.modal_root && form.KeyPress) {
        form.KeyPress(code);
        // The handler can change the code: 0 swallows the character, another value takes its place
        // from here on.
        if (code == 0) return;
    }
    // Looked up after the form's handler, which may have moved the focus or disabled the control.
    Control* target = KeyTarget(form);
    if (!target) {
        // With no control to take it, the character goes to the form even without KeyPreview. A
        // form with KeyPreview has already had it above and must not get it twice.
        if (!form.KeyPreview && !form.modal_root && form.KeyPress) form.KeyPress(code);
        return;
    }
    if (target->KeyPress) {
        target->KeyPress(code);
        if (code == 0) return;
    }
    if (target->type != ControlType::TextBox) return;
    // Code 8 is backspace. Other codes below 32, such as the 13 of Enter, reach the handlers but
    // insert nothing.
    if (code == 8) {
        TextBoxDelete(*target, target->SelStart - 1);
    } else if (code >= 32) {
        TextBoxInsert(*target, ChrW(static_cast<uint32_t>(code)));
    }
}

// Keys a focused control handles itself after its KeyDown.
void BuiltInKey(Control& c, int32_t key) {
    switch (c.type) {
        case ControlType::TextBox: {
            const int32_t len = Len(c.Text);
            const bool moves =
                key == vk::kLeft || key == vk::kRight || key == vk::kHome || key == vk::kEnd;
            // The caret keys drop the selection without deleting it and move from its start: with
            // SelStart 4 and SelLength 2, Left leads to 3.
            if (moves) c.SelLength = 0;
            if (key == vk::kLeft) c.SelStart = std::max(0, c.SelStart - 1);
            if (key == vk::kRight) c.SelStart = std::min(len, c.SelStart + 1);
            if (key == vk::kHome) c.SelStart = 0;
            if (key == vk::kEnd) c.SelStart = len;
            if (key == vk::kDelete) TextBoxDelete(c, c.SelStart);
            break;
        }
        case ControlType::ListBox:
        case ControlType::ComboBox:
            // The index stops at both ends and does not wrap. From -1, Down goes to 0 and Up does
            // nothing.
            if (key == vk::kUp && c.ListIndex() > 0) c.SetListIndex(c.ListIndex() - 1);
            if (key == vk::kDown && c.ListIndex() + 1 < c.ListCount()) {
                c.SetListIndex(c.ListIndex() + 1);
            }
            break;
        case ControlType::CommandButton:
            if ((key == vk::kReturn || key == vk::kSpace) && c.Click) c.Click();
            break;
        case ControlType::CheckBox:
            if (key == vk::kSpace) c.SetValue(c.Value() ? 0 : 1);
            break;
        case ControlType::OptionButton:
            // Space only switches an option on; it never switches it off.
            if (key == vk::kSpace) c.SetValue(1);
            break;
        default:
            break;
    }
}

// A press on the open drop-down list of a combo box: choose the entry and close.
void PressOnDropDown(Form& form, int32_t x, int32_t y) {
    Control* combo = form.open_combo;
    // Cleared first, so a press beside the list closes it too and the handlers below run with the
    // list already closed.
    form.open_combo = nullptr;
    const Rect drop = ComboDropRect(*combo);
    if (!drop.Contains(x, y)) return;
    // The 1 skips the top edge that ComboDropRect allows for. With the list at y 100 and rows of
    // 15, a press at 131 is row 2.
    const int32_t row = (y - drop.y - 1) / combo->RowHeight();
    // The row counts from the first entry shown: with top 3, row 2 is entry 5.
    const int32_t entry = ComboDropTop(*combo) + row;
    if (entry < 0 || entry >= combo->ListCount()) return;
    if (entry != combo->ListIndex()) {
        combo->SetListIndex(entry);
    } else if (combo->Click) {
        combo->Click();
    }
}

// What a left press does inside a list box before its MouseDown.
void PressOnList(Control& list, int32_t x, int32_t y) {
    if (ListHasScrollBar(list)) {
        const Rect bar = ListScrollBarRect(list);
        const int32_t bx = x + list.BorderWidth(), by = y + list.BorderWidth();
        if (bar.Contains(bx, by)) {
            // One row less than fits, so a row of the old view stays visible: 8 visible rows move
            // by 7.
            const int32_t page = std::max(1, list.VisibleRows() - 1);
            const int32_t step = by < bar.y + kScrollBarWidth           ? -1
                                 : by >= bar.bottom() - kScrollBarWidth ? 1
                                 : by < bar.y + bar.h / 2               ? -page
                                                                        : page;
            list.TopIndex = std::clamp(list.TopIndex + step, 0, ListMaxTopIndex(list));
            // A press on the bar only scrolls; the entry beside it is not selected.
            return;
        }
    }
    // With TopIndex 4 and rows of 15, a press at y 37 falls on entry 4 + 2 = 6.
    const int32_t entry = list.TopIndex + y / list.RowHeight();
    // Division rounds toward zero, so a small negative y would pass for the top row without this
    // test.
    if (y < 0 || entry >= list.ListCount()) return;
    if (entry != list.ListIndex()) {
        list.SetListIndex(entry);
    } else if (list.Click) {
        list.Click();
    }
}

}  // namespace

// ---- pump and timers ----

void SetEventPump(std::function<void(int32_t)> pump) {
    St().pump = std::move(pump);
}

// One pass that asks for no waiting.
void DoEvents() {
    WaitEvents(0);
}

void WaitEvents(int32_t wait_ms) {
    // A socket cannot wake the window's wait, so its polls must come often enough.
    if (!St().sources.empty()) wait_ms = std::min(wait_ms, kEventSourceWaitMs);
    if (St().pump) {
        // An installed pump takes over the whole pass; timers, tooltips and sources are then not
        // handled by this function.
        St().pump(wait_ms);
        return;
    }
    // The sleep is cut to 10 ms so that timers and sources are looked at often. A wait of 50
    // sleeps 10, so a caller that wants the full time must loop.
    if (wait_ms > 0) SleepMs(static_cast<uint32_t>(std::min(wait_ms, 10)));
    FireDueTimers();
    ShowDueToolTips();
    PollEventSources();
}

bool HasEventPump() {
    return static_cast<bool>(St().pump);
}

// Works in two steps, collecting the due timers first and then calling them, because a handler may
// change the forms and controls that the first step walks through.
void FireDueTimers() {
    // Nothing is recorded while busy, so a timer that falls due meanwhile fires at the first look
    // afterwards.
    if (IsBusy()) return;
    EventState& st = St();
    std::vector<std::pair<Form*, Control*>> due;
    const uint64_t now = TickCount();
    for (Form* form : Forms()) {
        if (!form->loaded()) continue;
        ForEachControl(*form, [&](Control& c) {
            if (c.type != ControlType::Timer) return;
            const bool on = c.Enabled && c.Interval > 0;
            // try_emplace stores a value only for a timer not seen before; `first_look` is then
            // true and its timer_start is left as it stands.
            auto [seen, first_look] = st.timer_was_enabled.try_emplace(&c, on);
            // Switched on since the last look: the interval starts now.
            if (on && !first_look && !seen->second) c.timer_start = now;
            seen->second = on;
            // An Interval of 100 started at 1000 is due from 1100. At 1350 it is still entered
            // once, so missed intervals are not made up.
            if (on && now - c.timer_start >= static_cast<uint64_t>(c.Interval) &&
                !st.running_timers.count(&c)) {
                due.emplace_back(form, &c);
            }
        });
    }
    for (auto [form, timer] : due) {
        // An earlier handler may have removed the form.
        if (!FormExists(form) || !timer->Enabled) continue;
        // The next interval runs from this call, not from the planned time: due at 1100 but fired
        // at 1130, an Interval of 100 is next due at 1230. It is set before the handler, so the
        // handler's own running time counts too.
        timer->timer_start = TickCount();
        if (!timer->Timer) continue;
        st.running_timers.insert(timer);
        timer->Timer();
        st.running_timers.erase(timer);
    }
}

// Returns the id that RemoveEventSource needs; the first one is 1.
int32_t AddEventSource(std::function<void()> poll) {
    EventState& st = St();
    st.sources.emplace_back(++st.last_source_id, std::move(poll));
    return st.last_source_id;
}

void RemoveEventSource(int32_t id) {
    auto& sources = St().sources;
    // An unknown id removes nothing.
    std::erase_if(sources, [id](const auto& s) { return s.first == id; });
}

void PollEventSources() {
    if (IsBusy()) return;
    // A poll may add or remove sources; each runs only while it is still installed.
    std::vector<int32_t> ids;
    // Sources added by a poll are not in this list and wait for the next pass.
    for (const auto& s : St().sources) ids.push_back(s.first);
    for (int32_t id : ids) {
        // Searched afresh for each id, since the poll before may have moved or erased the vector's
        // elements.
        auto& sources = St().sources;
        auto it = std::find_if(sources.begin(), sources.end(),
                               [id](const auto& s) { return s.first == id; });
        if (it == sources.end()) continue;
        std::function<void()> poll = it->second;  // a copy: the poll may remove itself
        if (poll) poll();
    }
}

// ---- mouse ----

void InputMouseDown(Form& form, int32_t button, int32_t shift, int32_t x, int32_t y,
                    int32_t clicks) {
    // Recorded before the busy test, so the button state stays true to the mouse even when the
    // press itself is dropped.
    St().mouse_buttons |= button;
    if (button > 0 && button < vk::kKeyCount) St().pressed[static_cast<size_t>(button)] = true;
    DismissToolTip(form);
    if (InputBlocked(form)) return;
    if (form.open_combo) {
        // An open list takes the press whatever the button and wherever it lands; the control
        // underneath does not see it.
        PressOnDropDown(form, x, y);
        return;
    }
    // While a button is held, further presses go to the control that took the first one.
    Control* target = form.capture ? form.capture : form.HitTest(x, y);
    if (!target || !Usable(*target)) return;
    form.capture = target;
    if (target->CanFocus()) target->SetFocus();
    int32_t lx = x, ly = y;
    ToLocal(*target, lx, ly);
    // The press before must have hit the same control, so two quick clicks on neighbours are not a
    // double click.
    const bool second = clicks >= 2 && St().press.target == target;
    St().press = {target, button, second};
    if (button == vk::kLeftButton) {
        if (target->type == ControlType::ListBox) PressOnList(*target, lx, ly);
        // The press only opens the list; the next press goes through PressOnDropDown and chooses.
        if (target->type == ControlType::ComboBox) form.open_combo = target;
        // A press in the text puts the caret at the end, wherever it landed; one on the scroll bar
        // leaves caret and selection alone.
        if (target->type == ControlType::TextBox && !PressOnTextScrollBar(*target, lx, ly)) {
            target->SelStart = Len(target->Text);
            target->SelLength = 0;
        }
    }
    if (target->MouseDown) target->MouseDown(button, shift, lx, ly);
    // The MouseDown handler may have removed the form, so this is checked before the target is
    // used again.
    if (second && button == vk::kLeftButton && FormExists(&form) && target->DblClick) {
        target->DblClick();
    }
}

void InputMouseUp(Form& form, int32_t button, int32_t shift, int32_t x, int32_t y) {
    EventState& st = St();
    st.mouse_buttons &= ~button;
    Control* target = form.capture ? form.capture : form.HitTest(x, y);
    // Capture ends with the last button: with mask 3, releasing button 1 leaves 2 and the control
    // stays captured.
    if (st.mouse_buttons == 0) form.capture = nullptr;
    // Comes after the mask and capture are updated, so a release while busy does not leave the
    // control captured.
    if (InputBlocked(form) || !target || !Usable(*target)) return;
    // Copied because the MouseUp handler may pump events and so start another press.
    const Press press = st.press;
    int32_t lx = x, ly = y;
    ToLocal(*target, lx, ly);
    if (target->MouseUp) target->MouseUp(button, shift, lx, ly);
    if (!FormExists(&form)) return;
    // A click needs the left button pressed and released on the same control, with the pointer
    // still over it, and not as the second press of a double click.
    const bool click = button == vk::kLeftButton && press.target == target &&
                       press.button == button && !press.second_of_double &&
                       target->FormRect().Contains(x, y);
    // The target stays so that the next press can be recognised as the second of a double click;
    // button 0 keeps this press from giving a second Click.
    st.press = {target, 0, false};
    if (!click) return;
    switch (target->type) {
        case ControlType::ListBox:
        case ControlType::ComboBox:
            break;  // their Click came with the press
        case ControlType::CheckBox:
            // Any value other than 0 goes to 0, so 2 does not step to 1.
            target->SetValue(target->Value() ? 0 : 1);
            break;
        case ControlType::OptionButton:
            target->SetValue(1);
            break;
        default:
            if (target->Click) target->Click();
            break;
    }
}

void InputMouseMove(Form& form, int32_t shift, int32_t x, int32_t y) {
    if (InputBlocked(form)) return;
    Control* target = form.capture ? form.capture : form.HitTest(x, y);
    // Set even for a disabled control, while the tooltip below is offered usable controls only.
    form.hover = target;
    ToolTipPointerMoved(form, target && Usable(*target) ? target : nullptr, x, y);
    if (!target || !Usable(*target) || !target->MouseMove) return;
    int32_t lx = x, ly = y;
    ToLocal(*target, lx, ly);
    target->MouseMove(St().mouse_buttons, shift, lx, ly);
}

void InputMouseLeave(Form& form) {
    form.hover = nullptr;
    ToolTipPointerMoved(form, nullptr, 0, 0);
}

void InputMouseWheel(Form& form, int32_t x, int32_t y, int32_t lines_down) {
    if (InputBlocked(form)) return;
    // The nearest list or multi-line text box from the pointer outwards takes the wheel, even when
    // it cannot scroll further. Negative `lines_down` scrolls up.
    for (Control* c = form.HitTest(x, y); c; c = c->parent()) {
        if (c->type == ControlType::ListBox) {
            c->TopIndex = std::clamp(c->TopIndex + lines_down, 0, ListMaxTopIndex(*c));
            return;
        }
        if (c->type == ControlType::TextBox && c->MultiLine) {
            c->TopIndex = std::clamp(c->TopIndex + lines_down, 0, TextMaxTopIndex(*c));
            return;
        }
    }
}

// ---- keys and text ----

void InputKeyDown(Form& form, int32_t key_code, int32_t shift) {
    if (key_code >= 0 && key_code < vk::kKeyCount) {
        // Recorded before the busy test, so IsKeyDown and TakeKeyPress also know of keys pressed
        // while busy.
        St().keys[static_cast<size_t>(key_code)] = true;
        St().pressed[static_cast<size_t>(key_code)] = true;
    }
    DismissToolTip(form);
    if (InputBlocked(form)) return;
    if (form.open_combo) {
        // Enter and Escape only close the list and go no further; other keys carry on to the
        // focused control with the list still open.
        if (key_code == vk::kEscape || key_code == vk::kReturn) {
            form.open_combo = nullptr;
            return;
        }
    }
    int32_t key = key_code;
    if (form.modal_root) {
        // A modal box sees its keys first (Enter, Escape), as a form with KeyPreview would.
        if (form.modal_root->KeyDown) form.modal_root->KeyDown(key, shift);
        if (key == 0 || !FormExists(&form)) return;
    } else if (form.KeyPreview && form.KeyDown) {
        form.KeyDown(key, shift);
        // A handler swallows the key by setting it to 0, and it may also have removed the form;
        // either ends the handling here.
        if (key == 0 || !FormExists(&form)) return;
    }
    Control* target = KeyTarget(form);
    if (target) {
        if (target->KeyDown) target->KeyDown(key, shift);
        if (key == 0 || !FormExists(&form)) return;
        // Gets the key as the handlers left it, so a replaced key acts as the new one.
        BuiltInKey(*target, key);
    } else if (!form.KeyPreview && !form.modal_root && form.KeyDown) {
        form.KeyDown(key, shift);
        if (key == 0 || !FormExists(&form)) return;
    }
    // Enter presses the default button unless the focus is on a button, which takes it.
    Control* default_button = form.DefaultButton;
    if (key == vk::kReturn && !form.modal_root && default_button &&
        (!target || target->type != ControlType::CommandButton) && default_button->ShownOnForm() &&
        Usable(*default_button)) {
        if (default_button->Click) default_button->Click();
        // An Enter that pressed the default button gives no KeyPress.
        return;
    }
    // InputText passes on only codes from 32 up, so these three get their KeyPress here.
    if (key == vk::kReturn || key == vk::kBack || key == vk::kEscape) {
        DeliverKeyPress(form, key);
    }
}

void InputKeyUp(Form& form, int32_t key_code, int32_t shift) {
    // Noted even while busy; otherwise a key released then would seem held afterwards.
    if (key_code >= 0 && key_code < vk::kKeyCount) St().keys[static_cast<size_t>(key_code)] = false;
    if (InputBlocked(form)) return;
    int32_t key = key_code;
    if (form.KeyPreview && !form.modal_root && form.KeyUp) {
        form.KeyUp(key, shift);
        if (key == 0 || !FormExists(&form)) return;
    }
    Control* target = KeyTarget(form);
    if (target) {
        if (target->KeyUp) target->KeyUp(key, shift);
    } else if (!form.KeyPreview && !form.modal_root && form.KeyUp) {
        form.KeyUp(key, shift);
    }
}

void InputText(Form& form, std::string_view utf8) {
    if (InputBlocked(form)) return;
    // The finished text takes the place of the composition shown so far.
    if (Control* target = KeyTarget(form)) target->Composition.clear();
    const int32_t n = Len(utf8);
    // Each character goes through KeyPress on its own, and any handler may remove the form, so
    // that is checked before each one.
    for (int32_t i = 1; i <= n && FormExists(&form); ++i) {
        const uint32_t cp = AscW(Mid(utf8, i, 1));
        if (cp >= 32) DeliverKeyPress(form, static_cast<int32_t>(cp));
    }
}

void InputTextEditing(Form& form, std::string_view composition) {
    if (InputBlocked(form)) return;
    Control* target = KeyTarget(form);
    // Kept apart from Text, so unfinished input raises no Change and does not count toward
    // MaxLength.
    if (target && target->type == ControlType::TextBox) target->Composition = composition;
}

void InputCloseRequest(Form& form) {
    if (ModalBoxOpen()) return;  // the box must be answered first
    form.Close();
}

void InputFocusLost(Form& form) {
    // Releases made while another window has the focus may not arrive here, so held keys and
    // buttons would stay held.
    ReleaseAllKeys();
    form.capture = nullptr;
}

// ---- test helpers ----

void ClickControl(Control& control, int32_t button) {
    Form* form = control.form();
    if (!form) return;
    const Rect r = control.FormRect();
    const int32_t x = r.x + r.w / 2, y = r.y + r.h / 2;
    InputMouseMove(*form, 0, x, y);
    InputMouseDown(*form, button, 0, x, y);
    if (FormExists(form)) InputMouseUp(*form, button, 0, x, y);
}

void DblClickControl(Control& control) {
    Form* form = control.form();
    if (!form) return;
    const Rect r = control.FormRect();
    const int32_t x = r.x + r.w / 2, y = r.y + r.h / 2;
    ClickControl(control);
    if (!FormExists(form)) return;
    // The full click before made this control the last press target, so clicks 2 counts as a
    // double click.
    InputMouseDown(*form, vk::kLeftButton, 0, x, y, 2);
    if (FormExists(form)) InputMouseUp(*form, vk::kLeftButton, 0, x, y);
}

void PressKey(Form& form, int32_t key_code, int32_t shift) {
    InputKeyDown(form, key_code, shift);
    if (FormExists(&form)) InputKeyUp(form, key_code, shift);
}

void TypeText(Form& form, std::string_view utf8) {
    InputText(form, utf8);
}

// ---- key and mouse state ----

bool IsKeyDown(int32_t key_code) {
    if (key_code < 0 || key_code >= vk::kKeyCount) return false;
    if (St().keys[static_cast<size_t>(key_code)]) return true;
    // Asked only when no event says the key is held; a poller without an answer counts as not
    // held.
    if (St().key_poller) return St().key_poller(key_code).value_or(false);
    return false;
}

bool IsMouseButtonDown(int32_t button) {
    // `button` is a mask: with several bits set, one held button is enough.
    if (St().mouse_buttons & button) return true;
    if (St().mouse_poller) return St().mouse_poller(button).value_or(false);
    return false;
}

void SetKeyStatePoller(std::function<std::optional<bool>(int32_t)> poller) {
    St().key_poller = std::move(poller);
}

void SetMouseStatePoller(std::function<std::optional<bool>(int32_t)> poller) {
    St().mouse_poller = std::move(poller);
}

void ReleaseAllKeys() {
    St().keys.fill(false);
    // Presses not yet taken are dropped too, so TakeKeyPress does not report them later.
    St().pressed.fill(false);
    St().mouse_buttons = 0;
}

// Reading clears the mark, so several presses between two calls are reported once.
bool TakeKeyPress(int32_t key_code) {
    if (key_code < 0 || key_code >= vk::kKeyCount) return false;
    bool& pressed = St().pressed[static_cast<size_t>(key_code)];
    bool was = pressed;
    pressed = false;
    return was;
}

// ---- busy ----

BusyScope::BusyScope() {
    ++St().busy_depth;
}
BusyScope::~BusyScope() {
    --St().busy_depth;
}
bool IsBusy() {
    // Stays true until the outermost of nested scopes ends.
    return St().busy_depth > 0;
}

void ResetEvents() {
    EventState& st = St();
    ReleaseAllKeys();
    st.busy_depth = 0;
    st.press = {};
    st.running_timers.clear();
    st.timer_was_enabled.clear();
    st.sources.clear();
    ResetMessageBoxes();
}

}  // namespace kz

// The event pump (DoEvents), timers, input dispatch into the control tree, the key and mouse
// state, and the busy filter. SDL-free: the window layer installs the real pump.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

namespace kz {

// Processes every pending window event, fires the timers that are due, puts up the
// tooltips that are due (tooltip.h) and repaints. May be
// called from inside any handler (re-entrant). Without a window layer it fires timers only.
void DoEvents();
// Like DoEvents, but waits up to `wait_ms` for a first event (modal loops use it).
void WaitEvents(int32_t wait_ms);
// Installed by the window layer: the pump gets the wait in ms (0: do not wait).
void SetEventPump(std::function<void(int32_t wait_ms)> pump);
bool HasEventPump();

// Fires every enabled timer of every loaded form whose Interval has passed since it last
// fired (its handler does not run again while it is still running). Called by the pumps.
void FireDueTimers();

// ---- sources of events from outside the window (the trade's socket) ----
// Each pass of the pump polls every source after the timers (not while IsBusy()); while a
// source is installed the pump waits at most kEventSourceWaitMs for a window event.
inline constexpr int32_t kEventSourceWaitMs = 10;
// Installs a source; the id removes it again (also from inside its own poll).
int32_t AddEventSource(std::function<void()> poll);
void RemoveEventSource(int32_t id);
// Polls every source once (called by the pumps).
void PollEventSources();

// ---- input, in the form's client pixels ----
// The window layer turns window events into these; tests call them directly. Each returns
// nothing and never throws on a point outside every control. Input is dropped while
// IsBusy(), except for a modal box.
void InputMouseDown(Form& form, int32_t button, int32_t shift, int32_t x, int32_t y,
                    int32_t clicks = 1);
void InputMouseUp(Form& form, int32_t button, int32_t shift, int32_t x, int32_t y);
void InputMouseMove(Form& form, int32_t shift, int32_t x, int32_t y);
// The pointer left the window.
void InputMouseLeave(Form& form);
void InputMouseWheel(Form& form, int32_t x, int32_t y, int32_t lines_down);
// Key down: the form first when it has KeyPreview, then the focused control; Enter (13),
// Backspace (8) and Escape (27) also give a KeyPress.
void InputKeyDown(Form& form, int32_t key_code, int32_t shift);
void InputKeyUp(Form& form, int32_t key_code, int32_t shift);
// Typed text (one KeyPress per character, then into the focused text box).
void InputText(Form& form, std::string_view utf8);
// Text the input method is still composing.
void InputTextEditing(Form& form, std::string_view composition);
// The window's close box: Close() on the form.
void InputCloseRequest(Form& form);
// The window lost the keyboard: every key counts as released.
void InputFocusLost(Form& form);

// ---- test helpers over the input above ----
// A left click in the middle of the control (whatever is on top there gets it).
void ClickControl(Control& control, int32_t button = vk::kLeftButton);
void DblClickControl(Control& control);
// Key down then key up on the form.
void PressKey(Form& form, int32_t key_code, int32_t shift = 0);
void TypeText(Form& form, std::string_view utf8);

// ---- key and mouse state, as of now ----
// Readable while the window is hidden: the window layer adds a poll of the real keyboard.
bool IsKeyDown(int32_t key_code);
bool IsMouseButtonDown(int32_t button);
// True once for each press of a key or mouse button (Windows codes, buttons 1 and 2) since
// the last call for it: a press and release inside one event pass is not missed.
bool TakeKeyPress(int32_t key_code);
// Installed by the window layer: the real state of a key or button (nothing: unknown).
void SetKeyStatePoller(std::function<std::optional<bool>(int32_t key_code)> poller);
void SetMouseStatePoller(std::function<std::optional<bool>(int32_t button)> poller);
// Forgets every key and button held (tests; focus loss).
void ReleaseAllKeys();

// ---- busy filter ----
// While one of these lives, DoEvents delivers only repaints and the close box (which can
// still ask its question): clicks, keys, text and timers are dropped, so a long load
// cannot start a second one. Nestable.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
bool IsBusy();

// Forgets every held key and button, the busy depth and the message-box hooks (tests). The
// pump and pollers of the window layer stay installed.
void ResetEvents();

}  // namespace kz

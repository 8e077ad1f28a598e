// Tooltips: a control's ToolTipText in a small box near the pointer, once the pointer has
// rested over the control for kToolTipDelayMs; the box goes when the pointer leaves the
// control or a button or key is pressed. No SDL here: the input dispatch and the pumps
// drive it, the painter draws the box inside the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/controls.h"

namespace kz {

// How long the pointer must rest over a control before its tooltip shows.
inline constexpr uint64_t kToolTipDelayMs = 500;

// The pointer moved to (x, y) of the form's client area, over `target` (nullptr: off the
// window, or over a control that takes no input). A move to another control takes the
// tooltip down and starts a new rest; a move over the same control restarts the rest
// while its tooltip is not up yet, and leaves a shown tooltip where it is.
void ToolTipPointerMoved(Form& form, Control* target, int32_t x, int32_t y);

// A button or key was pressed, or a modal box opened: the tooltip goes, and the control's
// tooltip does not come back until the pointer has been over another control.
void DismissToolTip(Form& form);

// Puts up the tooltip of every form whose pointer has rested long enough over a shown
// control with a ToolTipText, while no button is held. Called by the pumps, with the timers.
void ShowDueToolTips();

// The tooltip a form shows now: its text and the pointer's place when it came up.
struct ShownToolTip {
    std::string text;
    int32_t x = 0, y = 0;
};
std::optional<ShownToolTip> FormToolTip(const Form& form);

}  // namespace kz

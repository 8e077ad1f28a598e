// The pointer's rest over a control and the tooltip it puts up.
#include "platform/ui/tooltip.h"

#include "platform/core/clock.h"

namespace kz {
namespace {

// Walks from the control up its parents to the form's modal root; while such a root is set, a
// control outside its subtree gets no tooltip. The root itself counts as inside.
bool CanShow(const Form& form, const Control& c) {
    if (!form.Visible || !c.ShownOnForm() || c.ToolTipText.empty()) return false;
    if (!form.modal_root) return true;
    for (const Control* p = &c; p; p = p->parent()) {
        if (p == form.modal_root) return true;
    }
    return false;
}

}  // namespace

void ToolTipPointerMoved(Form& form, Control* target, int32_t x, int32_t y) {
    ToolTipRest& tip = form.tooltip;
    if (target != tip.control) {
        // The fresh record also clears `dismissed`, so a change of target, even to nullptr, is
        // what lets a dismissed tooltip come back.
        tip = ToolTipRest{target, x, y, TickCount(), false, false};
        return;
    }
    if (tip.shown) return;
    tip.x = x;
    tip.y = y;
    tip.since = TickCount();
}

void DismissToolTip(Form& form) {
    form.tooltip.shown = false;
    form.tooltip.dismissed = form.tooltip.control != nullptr;
}

void ShowDueToolTips() {
    const uint64_t now = TickCount();
    for (Form* form : Forms()) {
        ToolTipRest& tip = form->tooltip;
        if (!tip.control || tip.shown || tip.dismissed || form->capture) continue;
        if (now - tip.since >= kToolTipDelayMs && CanShow(*form, *tip.control)) tip.shown = true;
    }
}

std::optional<ShownToolTip> FormToolTip(const Form& form) {
    const ToolTipRest& tip = form.tooltip;
    // Checked again because the control may have been hidden or its text emptied since the tooltip
    // came up; `shown` stays set meanwhile.
    if (!tip.shown || !tip.control || !CanShow(form, *tip.control)) return std::nullopt;
    return ShownToolTip{tip.control->ToolTipText, tip.x, tip.y};
}

}  // namespace kz

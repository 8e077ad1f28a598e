// Drawing of a form's control tree into a surface (used by the window layer).
#pragma once

#include "platform/draw2d/surface.h"
#include "platform/ui/controls.h"

namespace kz {

// What the painter needs to know beyond the tree itself.
struct PaintState {
    const Control* pressed = nullptr;  // a button held down under the pointer
};

// The wrapped lines a multi-line text box shows its text in.
int32_t TextBoxLineCount(const Control& box);

// Draws the whole form (the canvas takes the form's client size).
void PaintForm(const Form& form, Surface& canvas, const PaintState& state = {});

}  // namespace kz

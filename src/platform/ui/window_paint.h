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

// Where the form's tooltip box lies now, in client pixels: below the pointer (above it near
// the bottom edge), kept inside the form; empty when no tooltip is up.
Rect ToolTipBox(const Form& form);

// Draws the whole form (the canvas takes the form's client size), its tooltip on top.
void PaintForm(const Form& form, Surface& canvas, const PaintState& state = {});

}  // namespace kz

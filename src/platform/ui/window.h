// The SDL window layer: a window for each shown form, the drawn control tree, the event
// pump, the game view's presentation and captures of what a window shows.
#pragma once

#include <string>

#include "platform/draw2d/surface.h"
#include "platform/ui/controls.h"

namespace kz {

// Starts SDL's video (SDL_VIDEODRIVER=dummy runs headless) and installs the event pump,
// the key-state poll and the modal boxes. False, with the reason, when SDL cannot start.
// Calling it again does nothing.
bool InitUi(std::string* error = nullptr);
// Closes every window and SDL's video; the control tree stays.
void ShutdownUi();
bool UiStarted();

// Shows `src_rect` of `composition` in the inside of `target` (scaled when the sizes
// differ) and puts the window on the screen at once, with every control drawn over it as
// usual. The view is kept in target.Presented until the next Present.
void Present(const Surface& composition, const Rect& src_rect, Control& target);
// The view kept in target.Presented, made the size of the inside (what it held stays while
// the size does). A caller that draws its view straight into it shows it with
// ShowPresented, sparing Present's copy.
Surface& PresentedView(Control& target);
// Puts the window of `target` on the screen at once with the view it holds now.
void ShowPresented(Control& target);

// Redraws a shown form's window now.
void Repaint(Form& form);

// What the form's client area shows now (drawn afresh; also for a hidden form), and the
// part of it covered by one control.
Surface CaptureForm(Form& form);
Surface CaptureControl(Control& control);

// Where a shown form's client area lies on the screen (0, 0 and its size when unknown).
Rect FormScreenRect(const Form& form);

// How the key state is read while the window is hidden: "x11" (the X server's keyboard is
// polled) or "events" (key events only).
const char* KeyStateSource();

}  // namespace kz

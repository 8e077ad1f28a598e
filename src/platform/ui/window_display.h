// The displays the window layer runs on, and the end of the program when its display goes
// away (the X server ends, the compositor quits): nothing can be shown or asked any more.
#pragma once

#include <functional>

namespace kz {

// SDL's video drivers that show a window to someone, tried in this order when the
// environment (SDL_VIDEODRIVER) names none. Left to itself SDL falls back on its offscreen
// driver when no display can be reached, and a program started just as its X server ended
// would run on unseen, waiting for a key that never comes.
inline constexpr const char* kDisplayDrivers = "x11,wayland,KMSDRM";

// The exit status of a program whose display went away.
inline constexpr int kDisplayLostStatus = 1;

// Offers SDL the drivers above, unless the environment names its own. Before SDL's video
// starts.
void ChooseDisplayDrivers();

// Once SDL's video runs: a lost connection to the X server ends the program through
// DisplayLost (Xlib's own end runs the program's static destructors, which may wait on the
// dead connection).
void WatchForDisplayLoss();

// Ends the program at once: a line naming the program and `why` on standard error, then
// the exit status kDisplayLostStatus, without destructors, saves or questions (quitting
// never saves). Also called by the pump when SDL reports the display gone.
[[noreturn]] void DisplayLost(const char* why);

// Tests: replaces the end of DisplayLost (a replacement that returns ends the process all
// the same). An empty function restores the real end.
void SetDisplayLostEnd(std::function<void(const char* why)> end);

}  // namespace kz

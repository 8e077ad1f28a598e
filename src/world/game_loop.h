// The main loop: frame pacing, the order of the per-frame steps, and the waits of the
// full-screen pictures.
#pragma once

#include <cstdint>

namespace kz {

// Windows key codes the loop and the screens test.
constexpr int kVkLButton = 1, kVkRButton = 2, kVkReturn = 13, kVkSpace = 32, kVkTilde = 192;

// Runs frames until the process ends; never returns while `Running` is set.
void GameLoop();

// One pass of the loop: a frame when one is due, else the tilde-key test; then the
// window's pending events. Returns true when it ran a frame.
bool LoopPass();

// One frame of the rules and the drawing, in their fixed order.
void RunFrame();

// At the start of each idle cycle of the hero: a measured rate above 34 fps lengthens the
// interval by 2 ms, one below 25 returns it to 25 ms.
void AdaptFrameInterval();

// The frame-rate timer's work: `Fps` becomes the frames counted since its last call.
void CountFrameRate();

// Returns as soon as Enter, Space, or the left or right mouse button is down.
void WaitForKey();

}  // namespace kz

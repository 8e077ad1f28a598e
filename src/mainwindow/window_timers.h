// The main window's three timers, running from the window's start on the window thread,
// while the game is paused too: the frame rate, the animation phase of the non-player
// characters and the mana upkeep of a summoned spirit.
#pragma once

#include <cstdint>

namespace kz {

class Form;

constexpr int32_t kFrameRateMs = 1000;
constexpr int32_t kNpcFrameMs = 400;

// Creates `TimerFps`, `TimerNPC` and `BBTimer`.
void CreateWindowTimers(Form& form);

// `NpcFrame` steps 0, 1, 2, 3 and back to 0.
void StepNpcFrame();

// While a spirit is summoned and the hero has magic, he pays one point of it.
void PaySpiritUpkeep();

}  // namespace kz

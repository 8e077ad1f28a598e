// The main window's attribute page, money and weight labels and skill page in line with the
// hero, and the copy of his own attributes kept during a transformation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"

namespace kz {

// A control of the main window `Form1` by name; nullptr when the window or the control is
// not there (the rules run without a window in tests and tools).
Control* MainControl(std::string_view name, int32_t index = kNoIndex);

// The experience label's text: the percent of the way to the next level and "%".
std::string ExpPercentText(int32_t ex, int32_t level);
// The words for dodge and accuracy; "" for a negative value (the label keeps its text).
std::string DodgeWord(int32_t nb);
std::string AccuracyWord(int32_t acc);

// Brings every label of the attribute page, the side panel's money and weight and the skill
// page in line with `Hero`.
void ShowStats();

// Keeps a copy of the whole hero in `BaseHero` and takes his magic away (a shape cannot cast).
void BackupBaseStats();
// Gives the hero back his own fighting attributes from `BaseHero`.
void RestoreBaseStats();

}  // namespace kz

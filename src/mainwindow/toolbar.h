// The toolbar's three buttons (system menu, attribute page, bag), the side panel's five tab
// buttons, the press pictures of all eight, and the four "+" labels that spend level points.
#pragma once

#include <cstdint>

namespace kz {

class Form;

// The eight buttons by their picture number: the toolbar's `SysB1` to `SysB3` (1 to 3),
// the side panel's `Sys2b1`, `Sys2B2`, `Sys2B3`, `Sys2b4` (4 to 7) and `Sys2b5` (8).
constexpr int32_t kPanelButtonCount = 8;
const char* PanelButtonName(int32_t k);

// Gives the eight buttons their pictures and clicks, and the "+" labels theirs.
void WireToolbar(Form& form);

// "Sound\按键2.wav" while sound effects are on.
void PlayPanelSound();

// `SysB1`: opens the system menu and pauses, or closes it and runs again (always closes
// while the hero is dead).
void SystemMenuClick();
// `SysB2` and `SysB3`: the side panel with its attribute page, or with the bag; either
// closes an open side panel.
void AttributePageClick();
void BagPageClick();
// `Sys2b5`: hides the side panel with both pages and the description box and ends the
// hold on an item.
void CloseSidePanel();

// One level point into attack (0), magic (1), defence (2) or magic defence (3): only while
// the hero has a point and is not transformed.
void SpendLevelPoint(int32_t which);

}  // namespace kz

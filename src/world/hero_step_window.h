// Showing, hiding and testing the main window's controls that the hero's rules touch; a
// control that does not exist is neither shown nor changed.
#pragma once

#include <string_view>

namespace kz {

// True when the control exists and is visible.
bool MainControlShown(std::string_view name);
// Shows or hides the control when it exists.
void ShowMainControl(std::string_view name, bool shown);

}  // namespace kz

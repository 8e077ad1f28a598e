/*
 * Both functions look the control up by name on every call and keep no pointer to it.
 */
#include "world/hero_step_window.h"

#include "world/attribute_panel.h"

namespace kz {

bool MainControlShown(std::string_view name) {
    Control* c = MainControl(name);
    return c != nullptr && c->Visible;
}

void ShowMainControl(std::string_view name, bool shown) {
    if (Control* c = MainControl(name)) c->Visible = shown;
}

}  // namespace kz

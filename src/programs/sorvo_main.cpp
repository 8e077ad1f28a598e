// The Sorvo game program: for now its window, the display and the start-up screens up to
// the title screen; the main window's start-up takes this over.
#include <cstdio>
#include <string>

#include "display/display.h"
#include "display/screens.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/window.h"
#include "world/hooks.h"

int main() {
    std::string error;
    if (!kz::InitUi(&error)) {
        std::fprintf(stderr, "Sorvo: %s\n", error.c_str());
        return 1;
    }
    kz::Hooks& h = kz::hooks();
    h.DoEvents = [] { kz::DoEvents(); };
    h.WaitForEvents = [](uint32_t ms) { kz::WaitEvents(static_cast<int32_t>(ms)); };
    h.KeyDown = [](int vk) {
        return vk == kz::vk::kLeftButton || vk == kz::vk::kRightButton ? kz::IsMouseButtonDown(vk)
                                                                       : kz::IsKeyDown(vk);
    };
    kz::Form& form = kz::CreateForm("Form1", "KZVelden SORVO模式", 722, 450);
    form.Show();
    kz::OpenDisplay(form);
    kz::ShowSplash();
    kz::LoadStartResources();
    while (form.loaded()) kz::WaitEvents(50);
    kz::CloseDisplay();
}

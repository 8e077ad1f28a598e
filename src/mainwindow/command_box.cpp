#include "mainwindow/command_box.h"

#include "mainwindow/key_handler.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "script/script_runner.h"
#include "world/attribute_panel.h"

namespace kz {

void CreateCommandBox(Form& form) {
    Control& box = form.Add(ControlType::TextBox, "GmCmd", Rect{216, 416, 253, 22});
    box.Visible = false;
    box.Enabled = false;
    box.BorderStyle = 1;
    box.BackColor = Rgb(255, 255, 255);
    box.KeyPress = [](int32_t& key_ascii) {
        if (key_ascii == vk::kReturn) {
            // The key code is passed by reference; setting it to 0 uses up the Enter before the
            // script runs.
            key_ascii = 0;
            RunCommandBox();
        }
    };
    box.DblClick = [] {
        if (Control* c = MainControl("GmCmd")) c->Visible = false;
    };
    if (Control* strip = form.Find("PbkUp")) {
        strip->Click = [] {
            if (Control* c = MainControl("GmCmd")) c->Enabled = true;
        };
    }
}

bool CommandBoxShown() {
    const Control* box = MainControl("GmCmd");
    return box && box->Visible;
}

void ToggleCommandBox() {
    Control* box = MainControl("GmCmd");
    if (!box) return;
    box->Visible = !box->Visible;
    if (box->Visible && box->Enabled) {
        box->SetFocus();
        // The line kept from the last Enter is selected: Enter runs it again, and what is
        // typed takes its place instead of joining it.
        box->SelectAll();
    } else if (!box->Visible) {
        if (Control* screen = MainControl("GameScreen")) screen->SetFocus();
    }
}

void RunCommandBox() {
    const Control* box = MainControl("GmCmd");
    if (!box || !GameRunning()) return;
    RunScript(box->Text, 1);
}

}  // namespace kz

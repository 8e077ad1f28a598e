#include "mainwindow/system_menu.h"

#include <string>
#include <string_view>

#include "mainwindow/dialogue_box.h"
#include "mainwindow/service_panels.h"
#include "platform/files/paths.h"
#include "platform/shell/help_page.h"
#include "platform/ui/controls.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/save_file.h"
#include "world/settings_file.h"
#include "world/state.h"

namespace kz {
namespace {

// MinimapCornerClick takes the box to be in view only at exactly this position, so it must agree
// with where PlaceMinimapBox puts it.
constexpr int32_t kMinimapInViewLeft = 9210;  // twips

}  // namespace

void CreateSystemMenu(Form& form) {
    Control& menu = AddHiddenPanel(form, "Psys1", Twips(3840, 2040, 2400, 2895));
    AddChoiceLabel(menu, "Label2", Twips(315, 240, 900, 225), "继续游戏", ContinueClick);
    AddChoiceLabel(menu, "Label4", Twips(1365, 240, 900, 225), "游戏存档", SaveClick);
    AddChoiceLabel(menu, "Label3", Twips(315, 2475, 900, 225), "游戏帮助", HelpClick);
    AddChoiceLabel(menu, "Label1", Twips(1365, 2480, 900, 225), "放弃退出", QuitWithoutSavingClick);
    struct Box {
        const char* name;
        int32_t top;
        int32_t value;
    };
    static constexpr Box kBoxes[] = {
        {"LGameMusic", 580, 1},  {"LMgcLock", 840, 0}, {"LlistMinMap", 1100, 0},
        {"LActNumber", 1350, 1}, {"LFullHP", 1610, 0}, {"LFullItem", 1860, 0},
        {"LAutoItem", 2120, 0},
    };
    for (const Box& b : kBoxes) {
        // Stays empty when no settings row names this box.
        const char* caption = "";
        for (const SettingField& f : SettingFields()) {
            if (std::string_view(f.check_box) == b.name) caption = f.caption;
        }
        Control& box =
            menu.Add(ControlType::CheckBox, b.name, Twips(315, b.top, 1800, 240), caption);
        box.ForeColor = Rgb(255, 255, 255);
        box.BackColor = Rgb(72, 40, 16);
        // No Click is attached yet, so setting the starting values cannot reach SettingClicked and
        // write the file.
        box.SetValue(b.value);
    }
}

void WireSystemMenu(Form& form) {
    for (const SettingField& f : SettingFields()) {
        // The handler keeps this pointer, so the settings rows must outlive the form's controls.
        const SettingField* field = &f;
        if (Control* box = form.Find(f.check_box)) box->Click = [field] { SettingClicked(*field); };
    }
}

void SettingClicked(const SettingField& field) {
    const Control* box = MainControl(field.check_box);
    if (!box) return;
    *field.flag = box->Value() != 0 ? 1 : 0;
    // The setting is recognised by its flag's address, not by its name. The flag is already
    // updated here, and the steps below rely on its new value.
    if (field.flag == &MgcLock && MgcLock == 0) MgcLockTarget = 0;
    if (field.flag == &ShowMinMap) PlaceMinimapBox(ShowMinMap == 1);
    PlayClickSound();  // with the new value of the sound setting
    WriteConfig();
}

void ContinueClick() {
    PlayClickSound();
    ShowMainControl("Psys1", false);
    GamePause = 0;
}

void SaveClick() {
    PlayClickSound();
    ShowMainControl("Psys1", false);
    SaveGame();
    // The pause is lifted only after SaveGame returns, so the game stays halted while the save is
    // written.
    GamePause = 0;
}

void HelpClick() {
    PlayClickSound();
    // The opener gets the page's path as one argument; no shell reads it.
    ShowHelpPage(ProgramFolder());
}

void QuitWithoutSavingClick() {
    PlayClickSound();
    CallHook(hooks().CloseDisplay, ExitStatus::Quit);
}

void MinimapCornerClick() {
    const Control* box = MainControl("Pminimap");
    if (!box) return;
    // Decides by where the box stands, not by ShowMinMap, so the button still toggles after
    // position and setting have come to differ.
    PlaceMinimapBox(box->LeftTwips() != kMinimapInViewLeft);
}

}  // namespace kz

#include "mainwindow/system_menu.h"

#include "mainwindow/toolbar.h"
#include "platform/ui/controls.h"
#include "world/attribute_panel.h"
#include "world/settings_file.h"
#include "world/state.h"

namespace kz {

void WireSystemMenu(Form& form) {
    for (const SettingField& f : SettingFields()) {
        const SettingField* field = &f;
        if (Control* box = form.Find(f.check_box)) box->Click = [field] { SettingClicked(*field); };
    }
}

void SettingClicked(const SettingField& field) {
    const Control* box = MainControl(field.check_box);
    if (!box) return;
    *field.flag = box->Value() != 0 ? 1 : 0;
    if (field.flag == &ShowMinMap) PlaceMinimapBox(ShowMinMap == 1);
    PlayPanelSound();
    WriteConfig();
}

}  // namespace kz

#include "mainwindow/service_panels.h"

#include "mainwindow/bank_panel.h"
#include "mainwindow/dialogue_box.h"
#include "mainwindow/forge_panel.h"
#include "mainwindow/item_panel.h"
#include "mainwindow/shop_panel.h"
#include "mainwindow/stored_pictures.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kEntryDescriptionTop = 326;  // pixels from the window's top

}  // namespace

void CompleteServicePanels(Form& form) {
    WireDialogueBox(form);
    CompleteShopPanels(form);
    CompleteBankPanel(form);
    CompleteForgePanel(form);
    // The description box, the system menu and the death box lie over the dialogue and the
    // service panels, which the scripts made after them: a description or a choice is never
    // hidden under a panel (and the death box's choices under nothing). The minimap's corner
    // button lies over the minimap picture.
    for (const char* name : {"PItemInf", "Psys1", "PDead", "Image1"}) {
        if (Control* control = form.Find(name)) control->ZOrder(0);
    }
}

void GiveServicePanelFace(Control& panel) {
    panel.SetPicture(WoodPicture(panel.Width, panel.Height));
    panel.BackColor = Rgb(64, 44, 26);
}

Control& AddHiddenPanel(Form& form, const char* name, Rect rect) {
    Control& panel = form.Add(ControlType::PictureBox, name, rect);
    GiveServicePanelFace(panel);
    panel.Visible = false;
    return panel;
}

Control& AddChoiceLabel(Control& panel, const char* name, Rect rect, const char* caption,
                        void (*click)()) {
    Control& label = AddServiceLabel(panel, name, rect, caption);
    label.FontUnderline = true;
    label.Click = click;
    return label;
}

std::function<void()> WhileAlive(std::function<void()> click) {
    return [click = std::move(click)] {
        if (Hero.HP > 0) click();
    };
}

Control& AddServiceButton(Control& panel, const char* name, Rect rect, const char* caption,
                          std::function<void()> click) {
    Control& button = panel.Add(ControlType::CommandButton, name, rect, caption);
    button.BackColor = Rgb(214, 142, 66);
    button.Click = std::move(click);
    return button;
}

Control& AddServicePicture(Control& panel, const char* name, Rect rect) {
    Control& image = panel.Add(ControlType::Image, name, rect);
    image.Stretch = true;
    image.BorderStyle = 1;
    return image;
}

Control& AddServiceLabel(Control& panel, const char* name, Rect rect, const char* caption) {
    Control& label = panel.Add(ControlType::Label, name, rect, caption);
    label.Transparent = true;
    label.ForeColor = Rgb(255, 255, 0);
    return label;
}

void ShowEntryDescription(const ItemRec& item, const char* panel) {
    ShowItemInfo(item, kEntryDescriptionTop);
    if (Control* box = MainControl("PItemInf")) box->Tag = panel;
    ShowMainControl("Psys2", true);
    ShowMainControl("Pmc", false);
}

}  // namespace kz

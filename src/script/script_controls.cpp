#include "script/script_controls.h"

#include "script/script_state.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"

namespace kz {

namespace {

// Adds a control unless the form has one of that name and index already.
Control& Ensure(Form& form, Control& parent, ControlType type, const char* name, Rect rect,
                int32_t index = kNoIndex) {
    // An existing control keeps its type, parent and place: the arguments describe only a new one.
    // Properties the caller sets afterwards apply to both.
    if (Control* c = form.Find(name, index)) return *c;
    return parent.Add(type, name, rect, {}, index);
}

Control& Panel(Form& form, const char* name, Rect rect) {
    Control& panel = Ensure(form, form, ControlType::PictureBox, name, rect);
    // Hidden even when the panel existed already, so creating the controls again closes an open
    // panel.
    panel.Visible = false;
    return panel;
}

}  // namespace

void CreateScriptControls(Form& form) {
    // Places in twips as the dialogue layout has them; the main window lays the rest out.
    Control& spt = Panel(form, "Pspt", Twips(3045, 840, 4200, 2250));
    Control& say = Ensure(form, spt, ControlType::Label, "LSay", Twips(210, 210, 3795, 1170));
    say.WordWrap = true;
    say.Transparent = true;
    say.ForeColor = Rgb(255, 255, 255);
    // Two columns of three: links 1 to 3 on the left, 4 to 6 on the right; link 4 takes entry 3,
    // at 2100, 1470.
    static const int kLinkPlaces[kLinkCount][2] = {{210, 1470},  {210, 1680},  {210, 1890},
                                                   {2100, 1470}, {2100, 1680}, {2100, 1890}};
    for (int k = 1; k <= kLinkCount; ++k) {
        Control& link = Ensure(form, spt, ControlType::Label, "Lb",
                               Twips(kLinkPlaces[k - 1][0], kLinkPlaces[k - 1][1], 1800, 210), k);
        link.Transparent = true;
        link.ForeColor = Rgb(255, 255, 0);
    }

    Panel(form, "Psys2", Twips(7350, 840, 3600, 6600));
    Control& buy = Panel(form, "Pbuy", Twips(570, 2990, 4200, 2010));
    Ensure(form, buy, ControlType::ListBox, "BuyList", Twips(330, 270, 2010, 1470));
    Ensure(form, buy, ControlType::Image, "Ibuy", Twips(3000, 300, 600, 495)).BorderStyle = 1;
    Control& price = Ensure(form, buy, ControlType::Label, "Lbuy", Twips(2770, 840, 1065, 225));
    price.Alignment = Align::Center;
    price.ForeColor = Rgb(255, 255, 0);
    // Narrower than the shop panel but flush with its right and bottom edges: 3045 + 1725 = 570 +
    // 4200 and 3080 + 1920 = 2990 + 2010.
    Panel(form, "Psell", Twips(3045, 3080, 1725, 1920));
    Control& bank = Panel(form, "Pbank", Twips(570, 2990, 4200, 2010));
    Ensure(form, bank, ControlType::Label, "Bmoney", Twips(330, 1800, 2010, 225));
    Panel(form, "PwUP", Twips(570, 2990, 4200, 2010));
    Ensure(form, form, ControlType::Image, "McI", Twips(0, 0, 480, 480), 5);
    // Without a minimap box the picture hangs on the form itself.
    Control* minimap_box = form.Find("Pminimap");
    Ensure(form, minimap_box ? *minimap_box : form, ControlType::Image, "Iminimap",
           Twips(0, 0, 2250, 2250))
        .AutoSize = true;
}

void SetMainCaption(std::string_view name, std::string caption, int32_t index) {
    if (Control* c = MainControl(name, index)) c->Caption = std::move(caption);
}

void ClearShopPicture() {
    if (Control* c = MainControl("Ibuy")) c->SetPicture(nullptr);
    SetMainCaption("Lbuy", "");
}

void ShowServicePanelControl(std::string_view panel, bool shown) {
    ShowMainControl(panel, shown);
    Control* box = MainControl("PItemInf");
    if (!shown && box && box->Tag == panel) box->Visible = false;
}

void CloseDialogue() {
    for (const char* name : {"Psell", "Pspt", "Pbuy", "Pbank", "PwUP"})
        ShowServicePanelControl(name, false);
    ClearShopPicture();
}

}  // namespace kz

// What the shop, sell, bank and forge panels share: their completion on the panels the
// scripts made, their faces, buttons, pictures and labels, and the description of a picked
// entry; the system menu and the death box are built of the same parts.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/controls.h"
#include "world/records.h"

namespace kz {

// Completes the dialogue box and the four service panels: faces, pictures, captions,
// lists and buttons, wired; the description box, the system menu and the death box are
// brought over them, and the minimap's corner button over its picture.
void CompleteServicePanels(Form& form);

// A panel the scripts made gets the dark wooden face.
void GiveServicePanelFace(Control& panel);
// A hidden panel with that face on the form.
Control& AddHiddenPanel(Form& form, const char* name, Rect rect);
// A yellow underlined label that acts on a click, as the menus' choices are.
Control& AddChoiceLabel(Control& panel, const char* name, Rect rect, const char* caption,
                        void (*click)());
// A click of a dialogue link or of a service panel's list or action button, which does
// nothing while the hero lies dead (HP 0 or below): a panel left open when he falls must not
// trade, store, forge or save for him. Closing the panels stays open to him.
std::function<void()> WhileAlive(std::function<void()> click);
// A button of a service panel (places in twips) whose Click runs `click`.
Control& AddServiceButton(Control& panel, const char* name, Rect rect, const char* caption,
                          std::function<void()> click);
// A bordered picture of a service panel: an item's icon, stretched.
Control& AddServicePicture(Control& panel, const char* name, Rect rect);
// A yellow caption of a service panel.
Control& AddServiceLabel(Control& panel, const char* name, Rect rect, const char* caption);

// The description box at 326 pixels from the top with the item's two lines (each written
// only when it changed), and the side panel with the bag in view: what picking a shop or
// bank entry shows. The box goes when `panel`, the one the entry was picked on, is hidden.
void ShowEntryDescription(const ItemRec& item, const char* panel);

}  // namespace kz

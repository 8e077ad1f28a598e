// The controls of the main window that scripts write: the dialogue box with its text and
// links, the side panel, the shop, sell, bank and forge panels, the skill icon McI(5) and
// the minimap picture.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/controls.h"

namespace kz {

// Creates the script's controls on the main window `form` (those it already has are kept).
// The panels start hidden; the main window lays them out and wires their clicks.
void CreateScriptControls(Form& form);

// Sets a caption of the main window's control when it exists.
void SetMainCaption(std::string_view name, std::string caption, int32_t index = kNoIndex);

// Shows or hides a service panel (Pbuy, Psell, Pbank, PwUP) or the dialogue box. The
// description box PItemInf names in its Tag the panel whose entry it describes (the shop's
// or the bank's pick); it goes with that panel, so that it never stays behind describing
// what is no longer shown.
void ShowServicePanelControl(std::string_view panel, bool shown);

// The shop's item picture Ibuy shows nothing and its price Lbuy is empty.
void ClearShopPicture();

// "#OVER" and the link "OVER": the dialogue box and the sell, shop, bank and forge panels
// hidden, the shop picture and price cleared.
void CloseDialogue();

}  // namespace kz

// The mouse on the item slot pictures of the side panel and the toolbar's belt: holding an
// item, putting it down, wearing, taking off, using and dropping it; the frame that marks
// the held slot, and the description box `PItemInf` with its two lines.
#pragma once

#include <cstdint>

#include "mainwindow/item_info.h"
#include "world/records.h"

namespace kz {

class Form;

// Wires the slot pictures `Iitem`(1..16, 21..56), the side panel's background and the
// description box.
void WireItemPanel(Form& form);

// A mouse button (vk::kLeftButton, vk::kRightButton) pressed on slot i's picture.
void SlotMouseDown(int32_t slot, int32_t button);
// The pointer moved over slot i's picture: its description.
void PointAtSlot(int32_t slot);
// A button pressed on the side panel's background: the right one ends the hold.
void SidePanelMouseDown(int32_t button);

// Ends the hold on an item: nothing held, the frame `ShItem` hidden.
void DropHold();

// The description box at `top` pixels of the window's inside, shown, with two lines (each
// label is written only when its text changes): an item's, or any others.
void ShowItemInfo(const ItemRec& item, int32_t top);
void ShowInfoLines(const ItemInfoLines& lines, int32_t top);

// The service panels' pictures of the held item (`Ibank`, `Isell`, `IwUP`) emptied and
// the sell price `Lsell` cleared.
void ClearServicePictures();

}  // namespace kz

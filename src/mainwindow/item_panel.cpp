#include "mainwindow/item_panel.h"

#include <string>

#include "mainwindow/forge_panel.h"
#include "mainwindow/item_info.h"
#include "platform/core/clock.h"
#include "platform/text/numeric.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "world/attribute_panel.h"
#include "world/ground_items.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr uint64_t kRightClickUseMs = 500;  // uses by right click at most this often
constexpr int32_t kEquipInfoTop = 80, kBagInfoTop = 280;
// The forge's text while it has no weapon to tell of.
constexpr const char* kChooseWeaponFirst = "请先选择您要升级的武器";

// The panels a held bag item is shown on; while one is open a left click starts afresh.
bool ServicePanelShown() {
    return MainControlShown("Pbank") || MainControlShown("Psell") || MainControlShown("PwUP");
}

void Hold(int32_t slot) {
    SelItemNo = slot;
    ShowMainControl("ShItem", true);
}

void SetCaption(const char* name, const std::string& text) {
    if (Control* c = MainControl(name)) c->Caption = text;
}

void SetPictureOf(const char* name, std::shared_ptr<Surface> picture) {
    if (Control* c = MainControl(name)) c->SetPicture(std::move(picture));
}

// A bag item taken into the hand shows on the bank, sell and forge panels.
void ShowOnServicePanels(const ItemRec& item) {
    const std::shared_ptr<Surface> icon = ItemIcon(item.Pic1);
    for (const char* name : {"Ibank", "Isell", "IwUP"}) SetPictureOf(name, icon);
    SetCaption("Lsell", Str(item.Money));
    ShowForgeNeeds();
}

// The frame goes to the slot's picture; it shows only while a slot is held.
void MoveFrameTo(int32_t slot) {
    Control* frame = MainControl("ShItem");
    Control* image = MainControl("Iitem", slot);
    if (!frame || !image) return;
    frame->Move(Rect{image->Left, image->Top, frame->Width, frame->Height});
}

// Returns false when the click ended without the pick sound.
bool LeftClick(int32_t slot) {
    if (SelItemNo != 0 && !IsTransformed() && ServicePanelShown()) DropHold();
    if (IsEquipSlot(slot)) {
        if (SelItemNo != 0) {
            MoveItem(SelItemNo, slot);
            ClearServicePictures();
        } else if (!ServicePanelShown()) {
            Hold(slot);
        }
    } else if (IsBeltSlot(slot)) {
        if (SelItemNo != 0) {
            MoveItem(SelItemNo, slot);
            DropHold();
            return false;
        }
        // The belt item goes back into the first empty bag slot.
        if (const int32_t free_slot = FirstFreeBagSlot(); free_slot != 0) {
            MoveItem(free_slot, slot);
            return false;
        }
    } else if (IsBagSlot(slot)) {
        const bool was_holding = SelItemNo != 0;
        if (!was_holding) {
            Hold(slot);
            if (!Hero.ItemSlots[slot].Empty()) {
                ShowOnServicePanels(Hero.ItemSlots[slot]);
                return true;
            }
        }
        // A held item is put down here (an empty slot taken moves onto itself: the hold ends).
        MoveItem(SelItemNo, slot);
        DropHold();  // the move has ended the hold: the panels let go of it too
        SetPictureOf("Ibank", nullptr);
    }
    return true;
}

void RightClick(int32_t slot) {
    if (SelItemNo != 0) {
        DropHold();
        return;
    }
    SetPictureOf("Ibuy", nullptr);
    SetCaption("Lbuy", "");
    SetCaption("Lsell", "");
    if (IsEquipSlot(slot)) {
        if (!IsTransformed() && FreeBagSlots() > 0) Unequip(slot);
        return;
    }
    const uint64_t now = TickCount();
    if (now - LastUseTick <= kRightClickUseMs) return;
    LastUseTick = now;
    CallHook(hooks().UseItem, slot);
}

void SetLabel(int32_t index, const std::string& text) {
    Control* label = MainControl("ItemInf", index);
    if (label && label->Caption != text) label->Caption = text;
}

}  // namespace

void DropHold() {
    SelItemNo = 0;
    ShowMainControl("ShItem", false);
    // The sell and forge panels act on the held item and show it: with the hold it goes, so
    // that neither shows an item, a price or a forging that a click there would not act on.
    for (const char* name : {"Isell", "IwUP"}) SetPictureOf(name, nullptr);
    SetCaption("Lsell", "");
    SetCaption("LwUP", kChooseWeaponFirst);
}

void ClearServicePictures() {
    for (const char* name : {"Isell", "IwUP", "Ibank"}) SetPictureOf(name, nullptr);
    SetCaption("Lsell", "");
}

void ShowInfoLines(const ItemInfoLines& lines, int32_t top) {
    if (Control* box = MainControl("PItemInf")) {
        box->Move(Rect{box->Left, top, box->Width, box->Height});
        box->Visible = true;
        box->Tag.clear();  // no panel's entry (ShowEntryDescription names its panel)
    }
    SetLabel(1, lines.Line1);
    SetLabel(2, lines.Line2);
}

void ShowItemInfo(const ItemRec& item, int32_t top) {
    ShowInfoLines(ItemInfoText(item), top);
}

void SlotMouseDown(int32_t slot, int32_t button) {
    if (Hero.HP <= 0 || !IsItemSlot(slot)) return;
    if (IsKeyDown(vk::kControl)) {
        if (!Hero.ItemSlots[slot].Empty() && slot > kEquipLast) DropItem(slot);
        return;
    }
    MoveFrameTo(slot);
    if (button == vk::kLeftButton) {
        if (LeftClick(slot) && GameMusic == 1) CallHook(hooks().PlayWav, std::string("选取"));
    } else if (button == vk::kRightButton) {
        RightClick(slot);
    }
}

void PointAtSlot(int32_t slot) {
    if (!IsItemSlot(slot)) return;
    const ItemRec& item = Hero.ItemSlots[slot];
    if (item.Empty()) {
        ShowMainControl("PItemInf", false);
        return;
    }
    // A belt slot leaves the box where and as it is, without its own lines.
    if (IsEquipSlot(slot)) ShowItemInfo(item, kEquipInfoTop);
    if (IsBagSlot(slot)) ShowItemInfo(item, kBagInfoTop);
}

void SidePanelMouseDown(int32_t button) {
    if (button == vk::kRightButton && SelItemNo != 0) DropHold();
}

void WireItemPanel(Form& form) {
    for (int32_t slot = kEquipFirst; slot <= kBagLast; ++slot) {
        Control* image = form.Find("Iitem", slot);
        if (!image) continue;
        image->MouseDown = [slot](int32_t button, int32_t, int32_t, int32_t) {
            SlotMouseDown(slot, button);
        };
        image->MouseMove = [slot](int32_t, int32_t, int32_t, int32_t) { PointAtSlot(slot); };
    }
    if (Control* side = form.Find("Psys2")) {
        side->MouseDown = [](int32_t button, int32_t, int32_t, int32_t) {
            SidePanelMouseDown(button);
        };
    }
}

}  // namespace kz

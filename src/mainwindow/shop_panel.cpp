#include "mainwindow/shop_panel.h"

#include <string>

#include "mainwindow/dialogue_box.h"
#include "mainwindow/item_panel.h"
#include "mainwindow/service_panels.h"
#include "platform/text/numeric.h"
#include "script/script_controls.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kUnsellableType = 99;
constexpr int32_t kUnsellablePrice = -1;

// The shop's refusals are blue message lines.
void Refuse(const char* text) {
    AddMessage(text, 0, 0, 255);
}

std::string PickedEntry() {
    const Control* list = MainControl("BuyList");
    return list ? list->SelectedText() : std::string();
}

}  // namespace

void CompleteShopPanels(Form& form) {
    if (Control* buy = form.Find("Pbuy")) {
        GiveServicePanelFace(*buy);
        if (Control* icon = form.Find("Ibuy")) icon->Stretch = true;
        if (Control* price = form.Find("Lbuy")) price->Transparent = true;
        AddServiceButton(*buy, "Command12", Twips(2730, 1110, 1170, 330), "购买",
                         WhileAlive(BuyClick));
        AddServiceButton(*buy, "Command11", Twips(2730, 1420, 1170, 330), "放弃",
                         CloseDialogueClick);
        if (Control* list = form.Find("BuyList")) list->Click = WhileAlive(PickShopEntry);
    }
    if (Control* sell = form.Find("Psell")) {
        GiveServicePanelFace(*sell);
        AddServicePicture(*sell, "Isell", Twips(525, 210, 600, 495));
        AddServiceLabel(*sell, "Lsell", Twips(315, 800, 1065, 225), "").Alignment = Align::Center;
        AddServiceButton(*sell, "Command10", Twips(280, 1050, 1170, 330), "卖掉",
                         WhileAlive(SellClick));
        AddServiceButton(*sell, "Command9", Twips(280, 1365, 1170, 330), "放弃",
                         CloseDialogueClick);
        // It shares its place with the other service panels and is drawn over them.
        sell->ZOrder(0);
    }
}

void PickShopEntry() {
    const std::string entry = PickedEntry();
    if (entry.empty()) {
        if (Control* icon = MainControl("Ibuy")) icon->SetPicture(nullptr);
        ShowMainControl("PItemInf", false);
        return;
    }
    std::optional<ItemRec> row = ReadItemTableRow(entry);
    if (!row) {
        // A shop entry the item table does not know is a fault of the game data: it shows
        // nothing and sells nothing.
        ClearShopPicture();
        ShowMainControl("PItemInf", false);
        return;
    }
    if (Control* icon = MainControl("Ibuy")) icon->SetPicture(ItemIcon(row->Pic1));
    SetMainCaption("Lbuy", Str(row->Money));
    // What the shop describes is the table's row itself: no forge level, no weapon level.
    ItemRec shown = *row;
    shown.Type2 = "";
    shown.Ex = 0;
    ShowEntryDescription(shown, "Pbuy");
    PlayClickSound();
}

void BuyClick() {
    const std::string entry = PickedEntry();
    if (entry.empty()) return;
    PlayClickSound();
    std::optional<ItemRec> row = ReadItemTableRow(entry);
    // No row, or a price below 0, is a fault of the game data: nothing is bought.
    if (!row || row->Money < 0) return;
    if (static_cast<int64_t>(FreeWeight()) - row->Weight < 0) {
        Refuse("您的剩余负重力不足！");
        return;
    }
    if (FreeBagSlots() == 0) {
        Refuse("道具栏已满！");
        return;
    }
    if (static_cast<int64_t>(Hero.Money) - row->Money < 0) {
        Refuse("金币不足！");
        return;
    }
    Hero.Money -= row->Money;
    std::string name = row->Name;
    GiveItem(name);
    ShowStats();
    ShowItemIcons();
}

void SellClick() {
    PlayClickSound();
    if (SelItemNo <= kEquipLast || !IsItemSlot(SelItemNo)) return;
    const ItemRec& item = Hero.ItemSlots[SelItemNo];
    if (item.Empty() || item.Type == kUnsellableType || item.Money == kUnsellablePrice) return;
    // Gold past the 32-bit range is refused, as the bank refuses it: the item stays held
    // rather than being sold for gold that cannot be carried.
    const int64_t money = static_cast<int64_t>(Hero.Money) + item.Money;
    if (money != Saturate(money)) return;
    Hero.Money = static_cast<int32_t>(money);
    ClearSlot(SelItemNo);
    DropHold();  // the sold item's picture and price go with the hold
    ShowStats();
    ShowItemIcons();
}

}  // namespace kz

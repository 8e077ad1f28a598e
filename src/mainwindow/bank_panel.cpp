#include "mainwindow/bank_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "mainwindow/dialogue_box.h"
#include "mainwindow/item_panel.h"
#include "mainwindow/service_panels.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "script/script_controls.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kNoEntry = -1;

// The bank's refusals are red message lines.
void Refuse(const char* text) {
    AddMessage(text, 255, 0, 0);
}

Control* BankList() {
    return MainControl("BankList");
}

// Does no range check, so callers pass a row of 0 to kBankEntries - 1, as PickedEntry and
// FirstEntry return once kNoEntry is ruled out.
int32_t SlotOfEntry(int32_t entry) {
    return entry + kBankFirst;
}

bool EntryFree(int32_t entry) {
    return Hero.ItemSlots[SlotOfEntry(entry)].Empty();
}

// The picked entry, kNoEntry when none is picked.
int32_t PickedEntry() {
    // The list may be absent or report an index outside the bank; both become kNoEntry, so no slot
    // is indexed with them.
    const Control* list = BankList();
    if (!list) return kNoEntry;
    const int32_t entry = list->ListIndex();
    return entry >= 0 && entry < kBankEntries ? entry : kNoEntry;
}

// The first entry of from..to (ascending) that is free, or that holds an item; kNoEntry.
int32_t FirstEntry(int32_t from, int32_t to, bool free) {
    for (int32_t e = std::max(from, 0); e <= to && e < kBankEntries; ++e) {
        if (EntryFree(e) == free) return e;
    }
    return kNoEntry;
}

// Where a stored item goes: the picked entry when it is free, else the first free one
// after it, else the first one before it; the first free one when none is picked.
int32_t StoreTarget(int32_t picked) {
    if (picked == kNoEntry) return FirstEntry(0, kBankEntries - 1, true);
    if (EntryFree(picked)) return picked;
    // The search may start at the picked row itself, as that row is known to be taken. With row 5
    // picked and taken, free rows 2 and 8 give 8; if only row 2 is free, the second search gives
    // 2.
    const int32_t after = FirstEntry(picked, kBankEntries - 1, true);
    return after != kNoEntry ? after : FirstEntry(0, picked, true);
}

// The entry picked and shown as by a click on it.
void PickEntry(int32_t entry) {
    Control* list = BankList();
    if (!list) return;
    // Storing into the row already picked changes its content but not the index, so the row is
    // shown directly instead of relying on a change of selection.
    if (list->ListIndex() == entry) {
        ShowBankEntry();
    } else {
        list->SetListIndex(entry);  // its Click shows the entry
    }
}

void SetEntryText(int32_t entry, const std::string& text) {
    Control* list = BankList();
    if (list && entry < list->ListCount()) list->List[static_cast<size_t>(entry)] = text;
}

// A bag item is held (a held slot that has become empty holds nothing).
bool HoldsBagItem() {
    // The bounds leave out worn equipment and the bank's own slots, and the slot number is checked
    // before it is used as an index.
    return SelItemNo > kEquipLast && SelItemNo <= kBagLast && IsItemSlot(SelItemNo) &&
           !Hero.ItemSlots[SelItemNo].Empty();
}

void MoveGoldByBox(const char* prompt, const char* title, bool deposit) {
    const std::optional<std::string> answer = InputBox(prompt, title);
    const std::optional<int64_t> amount =
        GoldAnswer(answer ? std::optional<std::string_view>(*answer) : std::nullopt);
    // An answer too large to be an amount ends here; a cancelled box goes on as 0, which MoveGold
    // refuses. Neither shows a message.
    if (!amount) return;
    // One routine serves both directions with the purses swapped, so both keep the same limits.
    const bool moved = deposit ? MoveGold(*amount, Hero.Money, Hero.Bank)
                               : MoveGold(*amount, Hero.Bank, Hero.Money);
    if (!moved) return;
    SetMainCaption("Bmoney", Str(Hero.Bank));
    if (GameMusic == 1) CallHook(hooks().PlayWav, std::string("钱"));
    ShowStats();
}

}  // namespace

void CompleteBankPanel(Form& form) {
    Control* bank = form.Find("Pbank");
    if (!bank) return;
    GiveServicePanelFace(*bank);
    Control& list = bank->Add(ControlType::ListBox, "BankList", Twips(330, 250, 2010, 1110));
    for (int32_t i = 0; i < kBankEntries; ++i) list.AddItem(std::string(kEmptyBankEntry));
    list.Click = WhileAlive(ShowBankEntry);
    AddServicePicture(*bank, "Ibank", Twips(3000, 210, 600, 495));
    AddServiceButton(*bank, "Command5", Twips(2730, 810, 1170, 330), "存储道具",
                     WhileAlive(StoreItemClick));
    AddServiceButton(*bank, "Command6", Twips(2730, 1125, 1170, 330), "取出道具",
                     WhileAlive(TakeOutItemClick));
    AddServiceButton(*bank, "Command7", Twips(1785, 1530, 1170, 300), "存钱",
                     WhileAlive(DepositGoldClick));
    AddServiceButton(*bank, "Command8", Twips(2940, 1530, 1065, 300), "取钱",
                     WhileAlive(WithdrawGoldClick));
    if (Control* gold = form.Find("Bmoney")) {
        gold->MoveTwips(585, 1590, 1100, 225);
        gold->Transparent = true;
        gold->ForeColor = Rgb(255, 255, 0);
        gold->Alignment = Align::Center;
    }
    bank->MouseMove = [](int32_t, int32_t, int32_t, int32_t) {
        ShowMainControl("PItemInf", false);
    };
}

void ShowBankEntry() {
    const int32_t entry = PickedEntry();
    Control* icon = MainControl("Ibank");
    if (entry == kNoEntry || EntryFree(entry)) {
        if (icon) icon->SetPicture(nullptr);
        ShowMainControl("PItemInf", false);
        return;
    }
    const ItemRec& item = Hero.ItemSlots[SlotOfEntry(entry)];
    if (icon) icon->SetPicture(ItemIcon(item.Pic1));
    ShowEntryDescription(item, "Pbank");
}

void StoreItemClick() {
    PlayClickSound();
    if (!HoldsBagItem()) {
        Refuse("请先选择一个道具栏中的道具！");
        return;
    }
    const int32_t target = StoreTarget(PickedEntry());
    if (target == kNoEntry) {
        Refuse("次元箱已满！");
        return;
    }
    // The name and the record are read before ClearSlot empties the held slot. The new row is
    // picked last, when its slot is filled, so that ShowBankEntry finds an item to show.
    SetEntryText(target, Hero.ItemSlots[SelItemNo].Name);
    Hero.ItemSlots[SlotOfEntry(target)] = Hero.ItemSlots[SelItemNo];
    ClearSlot(SelItemNo);
    DropHold();
    PickEntry(target);
}

void TakeOutItemClick() {
    PlayClickSound();
    const int32_t entry = PickedEntry();
    if (entry == kNoEntry) {
        Refuse("请先选择一个次元箱中的道具！");
        return;
    }
    if (EntryFree(entry)) {
        Refuse("您要取出的位置是个空位！");
        return;
    }
    const int32_t slot = SlotOfEntry(entry);
    // This check comes before the copy below, which uses the result of FirstFreeBagSlot as an
    // index without testing it.
    if (FreeBagSlots() == 0) {
        Refuse("您的道具栏中没有位置了！");
        return;
    }
    // The subtraction is done in 64 bits so it cannot overflow. An item that weighs exactly the
    // free weight still fits.
    if (static_cast<int64_t>(FreeWeight()) - Hero.ItemSlots[slot].Weight < 0) {
        Refuse("您的负重力不足！");
        return;
    }
    Hero.ItemSlots[FirstFreeBagSlot()] = Hero.ItemSlots[slot];
    SetEntryText(entry, std::string(kEmptyBankEntry));
    ClearSlot(slot);
    // The slot is already cleared, so the search passes over this row to the next stored item and
    // doesn't wrap round. With items in rows 3 and 7, taking 7 leaves the selection there and only
    // clears the icon.
    const int32_t next = FirstEntry(entry, kBankEntries - 1, false);
    if (next != kNoEntry) {
        PickEntry(next);
    } else if (Control* icon = MainControl("Ibank")) {
        icon->SetPicture(nullptr);
    }
}

void DepositGoldClick() {
    MoveGoldByBox("请输入要存储的金币数：", "金币存储", true);
}

void WithdrawGoldClick() {
    MoveGoldByBox("请输入要取出的金币数：", "金币取出", false);
}

std::optional<int64_t> GoldAnswer(std::optional<std::string_view> answer) {
    if (!answer) return 0;
    const double value = Val(*answer);
    // Beyond 2^62 an answer can be no amount of gold at all.
    constexpr double kLimit = 4.6e18;
    // Written as a negated comparison so that a NaN is refused as well; the cast below is
    // undefined for values outside 64 bits.
    if (!(std::fabs(value) < kLimit)) return std::nullopt;
    // The default rounding of the floating-point unit: to the nearest, ties to the even one.
    return static_cast<int64_t>(std::nearbyint(value));
}

bool MoveGold(int64_t amount, int32_t& from, int32_t& to) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Once the amount is known to be at most `from`, the 64-bit sums below cannot overflow.
    if (amount <= 0 || amount > from) return false;
    const int64_t left = from - amount, gained = to + amount;
    // Both results are tested before either purse is written. Adding 100 to a purse of 2147483600
    // would give 2147483700, above 2147483647, so nothing moves.
    if (left < 0 || left > kMax || gained < 0 || gained > kMax) return false;
    from = static_cast<int32_t>(left);
    to = static_cast<int32_t>(gained);
    return true;
}

}  // namespace kz

#include "trade/trade_offers.h"

#include <algorithm>

#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "trade/trade_chat.h"
#include "trade/trade_texts.h"
#include "world/item_creation.h"
#include "world/item_slots.h"

namespace kz {
namespace {

constexpr int32_t kLastSkill = 15;
constexpr int32_t kLastIcon = 348;
constexpr int32_t kLastPictureSet = 99;
// The item types the item table uses.
constexpr int32_t kItemTypes[] = {0, 1, 2, 10, 11, 12, 13, 14, 15, 20, 21, 99};

int32_t FirstEmptySlot(const TradeState& t, int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
        if ((*t.Slots)[i].Empty()) return i;
    }
    return 0;
}

bool HasControlCharacter(std::string_view text) {
    return PeerText(text) != text;
}

void Changed(TradeState& t) {
    if (t.ports.Changed) t.ports.Changed();
}

bool AnyRefused(const TradeState& t) {
    return std::any_of(t.Refused.begin(), t.Refused.end(), [](int32_t r) { return r != 0; });
}

// Why my offers cannot change now ("" when they can).
std::string OffersLocked(const TradeState& t) {
    if (t.SavePending) return kSaveWaitLine;
    if (Frozen(t)) return kWaitForPeerLine;
    return "";
}

// Saves the slots; "" when saved, else why not.
std::string SaveSlots(TradeState& t) {
    return t.ports.Save ? t.ports.Save() : std::string("没有存档");
}

}  // namespace

bool TradeItemAcceptable(const ItemRec& item) {
    if (item.SP < 0 || item.SP > kLastSkill) return false;
    // The range is tested before ItemIcon is asked for the picture.
    if (item.Pic1 < 1 || item.Pic1 > kLastIcon || !ItemIcon(item.Pic1)) return false;
    if (item.Pic2 < 0 || item.Pic2 > kLastPictureSet) return false;
    if (std::find(std::begin(kItemTypes), std::end(kItemTypes), item.Type) ==
        std::end(kItemTypes)) {
        return false;
    }
    if (item.Name.empty() || HasControlCharacter(item.Name) || IsGoldName(item.Name)) return false;
    return item.Weight >= 0 && ItemTextFits(item) == ItemTextFit::kFits;
}

// The text is checked first so the player gets the precise reason; the last line covers what
// remains. The peer applies TradeItemAcceptable too and does not acknowledge an item that fails
// it, so such an item must be stopped here.
std::string OfferRefusal(const ItemRec& item) {
    switch (ItemTextFits(item)) {
        case ItemTextFit::kNameTooLong:
            return "★ 道具名称超过十个字，不能交易 ★";
        case ItemTextFit::kNameNotGbk:
            return "★ 道具名称含有无法传送的文字，不能交易 ★";
        case ItemTextFit::kValueTooWide:
            return "★ 道具的数值超出交易格式，不能交易 ★";
        case ItemTextFit::kFits:
            break;
    }
    return TradeItemAcceptable(item) ? "" : "★ 这件道具无法识别，不能交易 ★";
}

int32_t DfIm(const TradeState& t) {
    int32_t n = 0;
    for (const ItemRec& item : t.DfItems) n += item.Empty() ? 0 : 1;
    return n;
}

// My offered items have already left the bag, so the slots they freed count as room. Three free
// slots against four peer items give false.
bool RoomForPeerItems(const TradeState& t) {
    int32_t free = 0;
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) free += (*t.Slots)[i].Empty() ? 1 : 0;
    return free >= DfIm(t);
}

void OfferItem(TradeState& t, int32_t slot) {
    if (!t.Linked || !IsBagSlot(slot)) return;
    const ItemRec item = (*t.Slots)[slot];
    if (item.Empty()) return;
    if (item.dzlevel > 0) {
        AddLog(t, kForgedItemLine);
        Changed(t);
        return;
    }
    std::string refusal = OffersLocked(t);
    if (refusal.empty()) refusal = OfferRefusal(item);
    if (!refusal.empty()) {
        AddLog(t, refusal);
        Changed(t);
        return;
    }
    int32_t k = 1;
    while (k <= kOfferSlotCount && !t.MyItems[k].Empty()) ++k;
    if (k > kOfferSlotCount) return;
    t.CDF = 0;
    ClearMyConfirm(t);
    t.MyItems[k] = item;
    (*t.Slots)[slot] = ItemRec{};
    QueueMessage(t, "WC" + ItemText(k, item) + "*", k);
    Changed(t);
}

void TakeBackOffer(TradeState& t, int32_t k) {
    if (!t.Linked || k < 1 || k > kOfferSlotCount) return;
    if (const std::string locked = OffersLocked(t); !locked.empty()) {
        AddLog(t, locked);
        Changed(t);
        return;
    }
    const int32_t bag = FirstEmptySlot(t, kBagFirst, kBagLast);
    if (bag == 0) return;
    (*t.Slots)[bag] = t.MyItems[k];
    t.MyItems[k] = ItemRec{};
    QueueMessage(t, "WC0" + ZeroPad(k, 2) + "*", k);
    t.CDF = 0;
    ClearMyConfirm(t);
    Changed(t);
}

void DiscardItem(TradeState& t, int32_t slot) {
    // Needs no link and sends nothing, since an offered item is no longer in the bag.
    if (!IsBagSlot(slot)) return;
    (*t.Slots)[slot] = ItemRec{};
    Changed(t);
}

void ClickConfirm(TradeState& t, int32_t wanted) {
    if (wanted == t.CMY) return;
    // A "1" that has not left yet can still be taken back: the peer never saw it. Once it
    // has left, the peer may complete on it at any moment (its player checking its box), and
    // a "0" behind it would come too late: the box stays until the peer changes something
    // or completes.
    const bool confirm_only_queued = t.CMY == 1 && !Frozen(t);
    if (!t.Linked) {
        AddLog(t, kNoLinkLine);
    } else if (t.SavePending) {
        AddLog(t, kSaveWaitLine);
    } else if (wanted == 0 && !confirm_only_queued) {
        AddLog(t, kWaitForPeerLine);
    } else if (t.SendList.size() >= kQueueBusy || (wanted == 1 && OfferPending(t))) {
        AddLog(t, TradeVariant().confirm_busy);
    } else if (wanted == 1 && Frozen(t)) {
        AddLog(t, kWaitForPeerLine);
    } else if (wanted == 1 && AnyRefused(t)) {
        AddLog(t, kPeerItemRefusedLine);
    } else if (wanted == 1 && !RoomForPeerItems(t)) {
        AddLog(t, kNoRoomLine);
    } else if (wanted == 1 && t.Me.CDF == 1 && t.Peer.CMY == 0) {
        // The peer's "1" I hold left before the peer took a change of mine, which cleared
        // its box: my "1" would complete here and not there. Its "0" is on its way.
        AddLog(t, TradeVariant().confirm_busy);
    } else {
        t.CMY = wanted;
        QueueMessage(t, wanted == 1 ? "JY1*" : "JY0*", kConfirmTopic);
    }
    Changed(t);
}

void ClearMyConfirm(TradeState& t) {
    if (t.CMY == 0) return;
    t.CMY = 0;
    // The peer must learn it whatever waits in the queue, or it would complete on my
    // earlier "1".
    QueueMessage(t, "JY0*", kConfirmTopic);
}

bool MayLeave(const TradeState& t, const TradeEntry& head) {
    if (BoxEventOf(head.text) != BoxEvent::kConfirm) return true;
    if (AnyRefused(t)) return false;
    // With the peer's "1" in my model my "1" completes as it leaves, and the peer's model
    // must complete on it too: the peer's box must still stand when it takes my "1". It
    // does when no change of mine reaches the peer first (its own changes clear its box in
    // my model as they arrive).
    return t.Me.CDF == 0 || (t.Peer.CMY == 1 && !OfferPending(t));
}

void ReceiveOffer(TradeState& t, const TradeMessage& m) {
    ClearMyConfirm(t);
    t.Refused[m.slot] = 0;
    if (m.kind == TradeKind::kWithdrawal) {
        t.DfItems[m.slot] = ItemRec{};
    } else {
        t.DfItems[m.slot] = m.item;
    }
    Changed(t);
}

void RefuseOffer(TradeState& t, int32_t slot) {
    ClearMyConfirm(t);
    t.Refused[slot] = 1;
    t.DfItems[slot] = ItemRec{};
    Changed(t);
}

std::string SaveRetryLine(const std::string& reason) {
    return "■ 交易已经完成 但没能存档（" + reason + "） 请腾出磁盘空间或让存档可以写入 正在重试 ■";
}

std::string UnsavedText(const std::string& reason) {
    return "交易已经完成，但没能写入存档（" + reason + "）！";
}

void 完成交易(TradeState& t) {
    for (int32_t k = 1; k <= kOfferSlotCount; ++k) {
        if (t.DfItems[k].Empty()) continue;
        // The room test ran when my box was checked; a peer that completed on a stale "1"
        // of mine may offer more than that, and its items go to the bank then.
        int32_t slot = FirstEmptySlot(t, kBagFirst, kBagLast);
        if (slot == 0) slot = FirstEmptySlot(t, kBankFirst, kBankLast);
        if (slot == 0) break;
        (*t.Slots)[slot] = t.DfItems[k];
        t.DfItems[k] = ItemRec{};
    }
    for (ItemRec& item : t.MyItems) item = ItemRec{};
    for (int32_t& refused : t.Refused) refused = 0;
    // The "0" always goes, box checked or not: it tells the peer that a "1" of mine after
    // it is a new one, not a copy of the one this completion used up.
    t.CMY = 0;
    QueueMessage(t, "JY0*", kConfirmTopic);
    t.CDF = 0;
    // The peer has completed (or completes on what it has already taken of mine): the
    // exchange stands whatever the save does. A failed save is tried again until it works.
    const std::string failure = SaveSlots(t);
    t.SavePending = !failure.empty();
    AddLog(t, failure.empty() ? kTradeDoneLine : SaveRetryLine(failure));
    Changed(t);
}

void RetrySave(TradeState& t) {
    if (!t.SavePending) return;
    if (!SaveSlots(t).empty()) return;
    t.SavePending = false;
    AddLog(t, kTradeDoneLine);
    Changed(t);
}

std::string FinalSave(TradeState& t) {
    if (!t.SavePending) return "";
    const std::string failure = SaveSlots(t);
    t.SavePending = !failure.empty();
    return failure.empty() ? "" : UnsavedText(failure);
}

}  // namespace kz

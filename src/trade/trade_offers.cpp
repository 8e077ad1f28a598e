/*
 * Moves items between the bag and the offer slots, and swaps the two offers once both sides have
 * confirmed. An offered item leaves the bag at once and is announced under its slot number as
 * topic. A change of offer on either side drops both confirmations, so an agreement covers the
 * items as they now stand. Completion waits until the peer's "1" counts and my own is
 * acknowledged; the swap is then saved, or undone as a whole.
 */
#include "trade/trade_offers.h"

#include <algorithm>

#include "platform/text/numeric.h"
#include "platform/text/text.h"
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

int32_t FirstEmptyBagSlot(const TradeState& t) {
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if ((*t.Slots)[i].Empty()) return i;
    }
    // 0 can mean "none" because the bag's slots start above it.
    return 0;
}

bool HasControlCharacter(std::string_view text) {
    const int32_t n = Len(text);
    for (int32_t i = 1; i <= n; ++i) {
        const uint32_t c = AscW(Mid(text, i, 1));
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    }
    return false;
}

void Changed(TradeState& t) {
    if (t.ports.Changed) t.ports.Changed();
}

// While my confirmation "1" is on its way, nothing of mine may change: the peer may be
// completing on it.
bool MyConfirmationTravels(const TradeState& t) {
    // Both tests matter: ConfirmValue is the last value queued, so a "0" still on its way does not
    // block changes.
    return t.ConfirmValue == 1 && ConfirmPending(t);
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
    // A copy, because the bag slot is emptied before the item's text is built.
    const ItemRec item = (*t.Slots)[slot];
    if (item.Empty()) return;
    if (item.dzlevel > 0) {
        AddLog(t, kForgedItemLine);
        Changed(t);
        return;
    }
    const std::string refusal =
        MyConfirmationTravels(t) ? TradeVariant().confirm_busy : OfferRefusal(item);
    if (!refusal.empty()) {
        AddLog(t, refusal);
        Changed(t);
        return;
    }
    int32_t k = 1;
    while (k <= kOfferSlotCount && !t.MyItems[k].Empty()) ++k;
    if (k > kOfferSlotCount) return;
    t.CDF = 0;
    // Queued ahead of the offer, so the peer learns that my confirmation is gone before it sees
    // the new item.
    ClearMyConfirm(t);
    t.MyItems[k] = item;
    (*t.Slots)[slot] = ItemRec{};
    // The slot number is the topic, so this replaces a message about the same slot that is still
    // waiting.
    QueueMessage(t, "WC" + ItemText(k, item) + "*", k);
    Changed(t);
}

void TakeBackOffer(TradeState& t, int32_t k) {
    if (!t.Linked || k < 1 || k > kOfferSlotCount) return;
    if (MyConfirmationTravels(t)) {
        AddLog(t, TradeVariant().confirm_busy);
        Changed(t);
        return;
    }
    const int32_t bag = FirstEmptyBagSlot(t);
    // With a full bag the item stays on offer and the peer is told nothing.
    if (bag == 0) return;
    (*t.Slots)[bag] = t.MyItems[k];
    t.MyItems[k] = ItemRec{};
    // Slot 3 is withdrawn with "WC003*". An offer of that slot still in the queue is dropped in
    // its favour.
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
    if (!t.Linked) {
        AddLog(t, kNoLinkLine);
    } else if (t.SendList.size() >= kQueueBusy || ConfirmPending(t) ||
               (wanted == 1 && OfferPending(t))) {
        AddLog(t, TradeVariant().confirm_busy);
    } else if (wanted == 1 && !RoomForPeerItems(t)) {
        AddLog(t, kNoRoomLine);
    } else {
        t.CMY = wanted;
        // Queuing also records the new ConfirmValue and clears ConfirmAcked, so a completion has
        // to wait for the peer's answer to this very message.
        QueueMessage(t, wanted == 1 ? "JY1*" : "JY0*", kConfirmTopic);
        if (wanted == 1) TryComplete(t);
    }
    // Also reached after a refusal: CMY is unchanged then, and the notice lets the box be shown as
    // it was.
    Changed(t);
}

void ClearMyConfirm(TradeState& t) {
    if (t.CMY == 0) return;
    t.CMY = 0;
    // The peer must learn it whatever waits in the queue, or it would complete on my
    // earlier "1".
    QueueMessage(t, "JY0*", kConfirmTopic);
}

void ReceiveOffer(TradeState& t, const TradeMessage& m) {
    ClearMyConfirm(t);
    t.CDF = 0;
    if (m.kind == TradeKind::kWithdrawal) {
        t.DfItems[m.slot] = ItemRec{};
    } else {
        t.DfItems[m.slot] = m.item;
    }
    Changed(t);
}

void ReceiveConfirm(TradeState& t, const TradeMessage& m) {
    if (m.confirmed == 0) {
        // Answered without holding back, since a "0" agrees to nothing. On failure the trade has
        // already been ended by SendNow.
        if (!SendNow(t, AckText(m.digit))) return;
        t.CDF = 0;
        Changed(t);
        return;
    }
    // A "1" that crossed one of my offers or withdrawals agreed to what the peer saw before
    // it: it does not count.
    const bool counts = !OfferPending(t);
    if (counts) t.CDF = 1;
    if (counts && t.CMY == 1 && !RoomForPeerItems(t)) {
        ClearMyConfirm(t);
        AddLog(t, kNoRoomLine);
    }
    if (!SendOrHoldAck(t, m.digit)) return;
    // Runs after the acknowledgement. Completing first would queue "JY0*" through ClearMyConfirm
    // and hold back the answer the peer is waiting for.
    if (counts) TryComplete(t);
    Changed(t);
}

void TryComplete(TradeState& t) {
    // CMY alone is not enough: the peer must have acknowledged my "1" before the items change
    // hands.
    if (t.Ended || t.CMY != 1 || t.CDF != 1 || t.ConfirmValue != 1 || !t.ConfirmAcked) return;
    if (OfferPending(t) || !RoomForPeerItems(t)) return;
    完成交易(t);
}

void 完成交易(TradeState& t) {
    // Full copies taken before the first change, so a failed save can restore the bag and both
    // offers.
    const CheckedArray<ItemRec, 1, kItemSlotCount> slots_before = *t.Slots;
    const CheckedArray<ItemRec, 1, 10> my_before = t.MyItems;
    const CheckedArray<ItemRec, 1, 10> df_before = t.DfItems;
    for (int32_t k = 1; k <= kOfferSlotCount; ++k) {
        if (t.DfItems[k].Empty()) continue;
        const int32_t bag = FirstEmptyBagSlot(t);
        if (bag == 0) break;  // the room test ran before
        (*t.Slots)[bag] = t.DfItems[k];
        t.DfItems[k] = ItemRec{};
    }
    // My items left the bag when they were offered, so emptying the offer slots is what gives them
    // away. It precedes Save so that the saved state is the finished trade.
    for (ItemRec& item : t.MyItems) item = ItemRec{};
    // A missing Save port counts as a failed save and undoes the swap.
    if (!t.ports.Save || !t.ports.Save()) {
        *t.Slots = slots_before;
        t.MyItems = my_before;
        t.DfItems = df_before;
        AddLog(t, kSaveFailedLine);
    } else {
        AddLog(t, kTradeDoneLine);
    }
    // Both boxes are cleared after success and failure alike, so another exchange needs fresh
    // confirmations.
    ClearMyConfirm(t);
    t.CDF = 0;
    Changed(t);
}

}  // namespace kz

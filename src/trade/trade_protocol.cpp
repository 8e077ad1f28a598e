#include "trade/trade_protocol.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/text/text.h"
#include "trade/trade_chat.h"
#include "trade/trade_offers.h"

namespace kz {
namespace {

constexpr const char* kSameNameText = "双方的角色名重复，不能进行交易！";
constexpr const char* kLinkedLine = "■ 连接成功 可以进行交易 ■ ";
constexpr const char* kPeerLeftText = "对方已断开连接，交易结束。";
constexpr const char* kCongestedText = "网络不通畅，连接被迫断开";
constexpr const char* kLinkLostText = "连接已断开";

bool IsOfferTopic(int32_t topic) {
    return topic >= 1 && topic <= kOfferSlotCount;
}

bool InFlight(const TradeState& t, int32_t d) {
    return t.YzTime[d] != 0;
}

// An acknowledgement must not overtake what I have queued that undoes a confirmation of
// the peer's: an offer, a withdrawal, or my confirmation withdrawn. The peer would take it
// as my agreement to a state of the trade that my queued messages are about to change.
bool AcksHeldBack(const TradeState& t) {
    return std::any_of(t.SendList.begin(), t.SendList.end(), [](const TradeEntry& e) {
        return IsOfferTopic(e.topic) || (e.topic == kConfirmTopic && e.text == "JY0*");
    });
}

void SendOwedAcks(TradeState& t) {
    if (t.OwedAcks.empty() || AcksHeldBack(t)) return;
    std::vector<int32_t> owed;
    owed.swap(t.OwedAcks);
    for (int32_t d : owed) {
        if (!SendNow(t, AckText(d))) return;
    }
}

// The acknowledgement of digit d: the digit is free again, and the message is delivered: a
// copy of it still waiting goes. The peer answers in the order the messages left, but for
// a confirmation "1", whose answer it may hold back: so every digit that left before d
// will never be answered either (the peer dropped it) and is free too, unless it carries a
// "1" of another message.
void ReceiveAck(TradeState& t, int32_t d) {
    if (!InFlight(t, d)) {
        t.YzTime[d] = 0;
        return;
    }
    const TradeEntry acked = t.YzList[d];
    const int64_t order = t.YzOrder[d];
    for (int32_t i = 1; i <= kTradeDigitCount; ++i) {
        if (!InFlight(t, i) || t.YzOrder[i] > order) continue;
        if (t.YzList[i].serial != acked.serial && t.YzList[i].text == "JY1*") continue;
        t.YzTime[i] = 0;
        t.YzList[i] = TradeEntry{};
        t.YzResent[i] = 0;
    }
    std::erase_if(t.SendList, [&](const TradeEntry& e) { return e.serial == acked.serial; });
    if (acked.serial == t.Latest[kConfirmTopic] && t.ConfirmValue == 1 && !t.ConfirmAcked) {
        t.ConfirmAcked = true;
        TryComplete(t);
    }
    SendOwedAcks(t);
}

// Messages unacknowledged for longer than kResendAfterMs leave again, unless a newer one
// of their topic has replaced them. The digit stays taken until its own acknowledgement or
// a later one (ReceiveAck).
void ResendOld(TradeState& t) {
    const uint64_t now = TickCount();
    for (int32_t d = 1; d <= kTradeDigitCount && !t.Ended; ++d) {
        if (!InFlight(t, d) || t.YzResent[d] || now - t.YzTime[d] <= kResendAfterMs) continue;
        t.YzResent[d] = 1;
        const TradeEntry entry = t.YzList[d];
        if (entry.topic != kChatTopic && entry.serial != t.Latest[entry.topic]) continue;
        const bool queued =
            std::any_of(t.SendList.begin(), t.SendList.end(),
                        [&](const TradeEntry& e) { return e.serial == entry.serial; });
        if (!queued) t.SendList.push_back(entry);
    }
}

}  // namespace

void ResetTrade(TradeState& t) {
    TradePorts ports = std::move(t.ports);
    CheckedArray<ItemRec, 1, kItemSlotCount>* slots = t.Slots;
    t = TradeState{};
    t.ports = std::move(ports);
    t.Slots = slots;
}

void AddLog(TradeState& t, std::string_view line) {
    t.Log += "\r\n";
    t.Log += line;
    // Characters never outnumber bytes: most logs need no count.
    if (t.Log.size() > static_cast<size_t>(kLogLimit) && Len(t.Log) > kLogLimit) {
        t.Log = Right(t.Log, kLogKeep);
    }
}

void QueueMessage(TradeState& t, std::string text, int32_t topic) {
    const int64_t serial = ++t.LastSerial;
    if (topic != kChatTopic) {
        std::erase_if(t.SendList, [topic](const TradeEntry& e) { return e.topic == topic; });
        t.Latest[topic] = serial;
    }
    if (topic == kConfirmTopic) {
        t.ConfirmValue = text == "JY1*" ? 1 : 0;
        t.ConfirmAcked = false;
    }
    t.SendList.push_back(TradeEntry{std::move(text), topic, serial});
}

bool SendNow(TradeState& t, const std::string& text) {
    if (t.ports.Send && t.ports.Send(text)) return true;
    LinkLost(t);
    return false;
}

void LinkLost(TradeState& t) {
    EndTrade(t, kLinkLostText, true);
}

void EndTrade(TradeState& t, const std::string& box, bool close_socket_first) {
    if (t.Ended) return;
    t.Ended = true;
    t.Linked = false;
    if (t.ports.StopTimers) t.ports.StopTimers();
    if (close_socket_first && t.ports.CloseSocket) t.ports.CloseSocket();
    if (t.ports.Box) t.ports.Box(box);
    if (t.ports.Close) t.ports.Close();
}

bool OfferPending(const TradeState& t) {
    for (int32_t d = 1; d <= kTradeDigitCount; ++d) {
        if (InFlight(t, d) && IsOfferTopic(t.YzList[d].topic)) return true;
    }
    return std::any_of(t.SendList.begin(), t.SendList.end(),
                       [](const TradeEntry& e) { return IsOfferTopic(e.topic); });
}

bool ConfirmPending(const TradeState& t) {
    const int64_t latest = t.Latest[kConfirmTopic];
    if (latest == 0) return false;
    for (int32_t d = 1; d <= kTradeDigitCount; ++d) {
        if (InFlight(t, d) && t.YzList[d].serial == latest) return true;
    }
    return std::any_of(t.SendList.begin(), t.SendList.end(),
                       [latest](const TradeEntry& e) { return e.serial == latest; });
}

void SendTick(TradeState& t) {
    if (t.Ended || !t.Linked) return;
    SendOwedAcks(t);
    if (t.Ended || t.SendList.empty()) return;
    int32_t d = 1;
    while (d <= kTradeDigitCount && InFlight(t, d)) ++d;
    if (d > kTradeDigitCount) {
        EndTrade(t, kCongestedText, false);
        return;
    }
    const TradeEntry head = t.SendList.front();
    if (!t.ports.Send || !t.ports.Send(NumberedText(head.text, d))) {
        LinkLost(t);
        return;
    }
    t.YzTime[d] = TickCount();
    t.YzList[d] = head;
    t.YzResent[d] = 0;
    t.YzOrder[d] = ++t.SentCount;
    t.SendList.erase(t.SendList.begin());
    SendOwedAcks(t);
    if (t.ports.Changed) t.ports.Changed();
}

void DataArrived(TradeState& t, std::string_view bytes) {
    for (const std::string& message : CutTradeMessages(t.Inbox, bytes)) {
        if (t.Ended) return;
        chuli(t, message);
    }
    if (!t.Ended) ResendOld(t);
}

void chuli(TradeState& t, std::string_view gbk) {
    if (t.Ended) return;
    const std::optional<TradeMessage> m = ParseTradeMessage(gbk);
    if (!m) return;  // not of the grammar: ignored and not acknowledged
    switch (m->kind) {
        case TradeKind::kGreeting:
            t.DfName = m->text;
            if (t.DfName == t.MyName) {
                EndTrade(t, kSameNameText, true);
                return;
            }
            t.Linked = true;
            if (t.ports.LinkUp) t.ports.LinkUp();
            AddLog(t, kLinkedLine);
            break;
        case TradeKind::kChat:
            if (!SendNow(t, AckText(m->digit))) return;
            ReceiveChat(t, m->text);
            break;
        case TradeKind::kOffer:
            // An item no game could have offered is not taken, nor acknowledged.
            if (!TradeItemAcceptable(m->item)) return;
            [[fallthrough]];
        case TradeKind::kWithdrawal:
            if (!SendNow(t, AckText(m->digit))) return;
            ReceiveOffer(t, *m);
            break;
        case TradeKind::kConfirm:
            ReceiveConfirm(t, *m);
            break;
        case TradeKind::kAck:
            ReceiveAck(t, m->digit);
            break;
        case TradeKind::kFarewell:
            EndTrade(t, kPeerLeftText, false);
            return;
    }
    if (!t.Ended && t.ports.Changed) t.ports.Changed();
}

bool SendOrHoldAck(TradeState& t, int32_t digit) {
    if (!AcksHeldBack(t)) return SendNow(t, AckText(digit));
    t.OwedAcks.push_back(digit);
    return true;
}

}  // namespace kz

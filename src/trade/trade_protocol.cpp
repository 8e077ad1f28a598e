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
// Added to the box that ends a trade while a completion was under way.
constexpr const char* kInDoubtText =
    "这次交易在完成的途中断开，双方的存档可能不一致，请与对方核对。";

bool IsOfferTopic(int32_t topic) {
    return topic >= 1 && topic <= kOfferSlotCount;
}

bool InFlight(const TradeState& t, int32_t d) {
    return t.YzTime[d] != 0;
}

bool Queued(const TradeState& t, int64_t serial) {
    return std::any_of(t.SendList.begin(), t.SendList.end(),
                       [serial](const TradeEntry& e) { return e.serial == serial; });
}

void FreeDigit(TradeState& t, int32_t d) {
    t.YzTime[d] = 0;
    t.YzList[d] = TradeEntry{};
    t.YzOrder[d] = 0;
    t.YzAnswered[d] = 0;
    t.YzWrite[d] = 0;
}

// A copy of the same message left after the one under digit d and is still on its way.
bool NewerCopyOnItsWay(const TradeState& t, int32_t d) {
    for (int32_t i = 1; i <= kTradeDigitCount; ++i) {
        if (i != d && InFlight(t, i) && t.YzList[i].serial == t.YzList[d].serial &&
            t.YzOrder[i] > t.YzOrder[d]) {
            return true;
        }
    }
    return false;
}

// A peer that takes every arrival for one message loses an answer of mine that arrives
// together with another write, keeps its digit, and sends the message again later: a copy
// that must not act twice. A copy is told by the peer's digits, as it takes the lowest free
// one and frees a digit only on my answer or by sending its message again:
// - a message under a digit whose last message came in the same arrival was written before
//   my answer to that one existed, so the peer freed the digit by sending that message
//   again;
// - a message under digit e shows every lower digit still taken; one whose message I
//   answered before a write of mine the peer has answered since is taken only because my
//   answer was lost, and the peer frees it by sending that message again.
// Either way the next message under that digit is the copy when it is the same (the resend
// took the digit it freed), and otherwise the copy comes later under another digit.
// A game of ours holds a digit until my answer comes and never loses one, so none of this
// ever holds for it.
//
// True when the message (its text without the digit) is such a copy.
bool PeerResent(TradeState& t, int32_t digit, const std::string& text) {
    for (int32_t c = 1; c < digit; ++c) {
        if (t.PeerAnsweredAt[c] != 0 && t.PeerAnsweredAt[c] < t.PeerTookWrite) t.PeerHolds[c] = 1;
    }
    const bool freed_by_resend = t.PeerHolds[digit] || (t.PeerAnsweredAt[digit] != 0 &&
                                                        t.PeerAnsweredIn[digit] == t.ReadCount);
    bool copy = freed_by_resend && t.PeerSent[digit] == text;
    if (!copy && freed_by_resend && t.PeerWillResend.size() < kTradeDigitCount) {
        t.PeerWillResend.push_back(t.PeerSent[digit]);
    }
    if (!copy) {
        const auto it = std::find(t.PeerWillResend.begin(), t.PeerWillResend.end(), text);
        copy = it != t.PeerWillResend.end();
        if (copy) t.PeerWillResend.erase(it);
    }
    t.PeerHolds[digit] = 0;
    t.PeerSent[digit] = text;
    t.PeerAnsweredAt[digit] = 0;
    return copy;
}

// A message that left is worth sending again while it is the newest of its topic (a chat
// line always is) and, for a "1", while my box still stands on it or the completion my
// model made on it still waits for the peer to take it: a "1" that a completion used up
// must not leave again as if the player had checked the box anew.
bool Current(const TradeState& t, const TradeEntry& e) {
    if (e.topic == kChatTopic) return true;
    if (e.serial != t.Latest[e.topic]) return false;
    return BoxEventOf(e.text) != BoxEvent::kConfirm || t.Me.CMY == 1 || t.Me.Rounds > t.Peer.Rounds;
}

// Queues again what is unanswered for longer than kResendAfterMs, each time its newest copy
// grows that old, until a copy is answered or a newer message of its topic replaces it. A
// copy keeps its digit until it is answered or shown lost (ReceiveAck): an answer that comes
// late then never frees a digit a newer message took.
void ResendOld(TradeState& t) {
    const uint64_t now = TickCount();
    bool stale_copy = false;
    for (int32_t d = 1; d <= kTradeDigitCount; ++d) {
        if (!InFlight(t, d) || now - t.YzTime[d] <= kResendAfterMs) continue;
        stale_copy = stale_copy || t.YzAnswered[d];
        const TradeEntry& e = t.YzList[d];
        if (t.YzAnswered[d] || !Current(t, e) || NewerCopyOnItsWay(t, d) || Queued(t, e.serial)) {
            continue;
        }
        // A peer that answers none of kCopiesOnTheWay copies is not reading: more copies
        // would only fill the digits. The answer to a later message shows them lost.
        const auto copies =
            std::count_if(t.YzList.begin(), t.YzList.end(),
                          [&](const TradeEntry& c) { return c.serial == e.serial; });
        if (copies >= kCopiesOnTheWay) continue;
        t.SendList.push_back(e);
    }
    // A copy of a message that has arrived (another copy was answered), itself unanswered
    // for so long, was lost on the way; its digit is freed only by the answer to a later
    // message (ReceiveAck). With nothing else to send, a "0" of my unchecked box is that
    // message: it changes nothing on either side.
    if (stale_copy && t.SendList.empty() && t.CMY == 0 && !Frozen(t)) {
        QueueMessage(t, "JY0*", kConfirmTopic);
    }
}

// My model follows the peer's when a completion of the peer's left mine behind: a peer that
// keeps the protocol to the letter can complete on a "1" of mine after my box was cleared
// (its own change, made just before my "1" reached it, made the "1" stale), and my model
// has no other way there.
void KeepRoundsTogether(TradeState& t) {
    if (t.Me.Rounds >= t.Peer.Rounds) return;
    t.Me.CMY = 0;
    t.Me.CDF = 0;
    t.Me.OwnUsed = t.Me.OtherUsed = true;
    t.Me.Rounds = t.Peer.Rounds;
}

// The peer's model completed: the peer completes (or, when it keeps the protocol to the
// letter, completed), so I complete too, whatever my own box says. My offers cannot have
// changed since my "1" (`Frozen`), so what the peer takes is what I give.
void PeerCompletes(TradeState& t) {
    完成交易(t);
    KeepRoundsTogether(t);
}

// The answer to one of the peer's numbered messages, and my taking of it: both at the
// moment the answer joins the writes, which is where the peer sees it in the order of my
// messages.
bool Answer(TradeState& t, int32_t digit, BoxEvent event) {
    if (!SendNow(t, AckText(digit), digit)) return false;
    Took(t.Me, event);
    return true;
}

// The acknowledgement of digit d. The peer answers every message it takes, at once and in
// the order they came, so every copy that left before this one and is still unanswered never
// reached it (a peer that takes each arrival for one message drops two that arrive
// together): its digit is free again, and its message is queued again while it is current.
// The acknowledged copy's message has arrived: its other copies that wait go, and those on
// their way count as answered. Then the peer's model takes the message.
void ReceiveAck(TradeState& t, int32_t d) {
    if (!InFlight(t, d)) return;
    const TradeEntry acked = t.YzList[d];
    const int64_t order = t.YzOrder[d];
    t.PeerTookWrite = std::max(t.PeerTookWrite, t.YzWrite[d]);
    for (int32_t i = 1; i <= kTradeDigitCount; ++i) {
        if (!InFlight(t, i) || t.YzOrder[i] > order || i == d) continue;
        const TradeEntry lost = t.YzList[i];
        const bool answered = t.YzAnswered[i] != 0;
        FreeDigit(t, i);
        if (answered || lost.serial == acked.serial || !Current(t, lost)) continue;
        bool newer = false;
        for (int32_t j = 1; j <= kTradeDigitCount; ++j) {
            newer = newer || (InFlight(t, j) && t.YzList[j].serial == lost.serial);
        }
        if (!newer && !Queued(t, lost.serial)) t.SendList.push_back(lost);
    }
    FreeDigit(t, d);
    std::erase_if(t.SendList, [&](const TradeEntry& e) { return e.serial == acked.serial; });
    for (int32_t i = 1; i <= kTradeDigitCount; ++i) {
        if (InFlight(t, i) && t.YzList[i].serial == acked.serial) t.YzAnswered[i] = 1;
    }
    const BoxEvent event = BoxEventOf(acked.text);
    if (Took(t.Peer, event)) PeerCompletes(t);
    // My "1" reached a peer whose box no longer stood: the completion my model made when the
    // peer's "1" crossed mine did not happen there. My box goes back, and the "0" clears
    // the peer's view of my "1", which it took after its own change.
    if (event == BoxEvent::kConfirm && t.Me.Rounds > t.Peer.Rounds) {
        t.Me.Rounds = t.Peer.Rounds;
        ClearMyConfirm(t);
    }
}

// The shown box of the peer: its "1" as my model took it, unless an offer of mine waits
// (which clears it when it leaves).
void ShowPeerBox(TradeState& t) {
    const bool offer_waits = std::any_of(t.SendList.begin(), t.SendList.end(),
                                         [](const TradeEntry& e) { return IsOfferTopic(e.topic); });
    t.CDF = t.Me.CDF == 1 && !offer_waits ? 1 : 0;
}

void Changed(TradeState& t) {
    ShowPeerBox(t);
    if (!t.Ended && t.ports.Changed) t.ports.Changed();
}

}  // namespace

BoxEvent BoxEventOf(std::string_view text) {
    if (text.size() < 2) return BoxEvent::kNone;
    const std::string_view head = text.substr(0, 2);
    if (head == "WC") return BoxEvent::kChange;
    if (head != "JY") return BoxEvent::kNone;
    // "JY1*" unnumbered, "JY51*" numbered: the content is the character before the "*".
    return text.size() >= 4 && text[text.size() - 2] == '1' ? BoxEvent::kConfirm
                                                            : BoxEvent::kUnconfirm;
}

namespace {

// A message's effect on the boxes, written by the side itself (`own`) or taken from the
// other. Both checked complete, clear both and use up both "1"s.
bool Apply(TradeBoxes& boxes, BoxEvent event, bool own) {
    int32_t& box = own ? boxes.CMY : boxes.CDF;
    bool& used = own ? boxes.OwnUsed : boxes.OtherUsed;
    switch (event) {
        case BoxEvent::kConfirm:
            if (used) return false;
            box = 1;
            break;
        case BoxEvent::kUnconfirm:
            box = 0;
            used = false;
            return false;
        case BoxEvent::kChange:
            boxes.CMY = 0;
            boxes.CDF = 0;
            boxes.OwnUsed = false;
            boxes.OtherUsed = false;
            return false;
        case BoxEvent::kNone:
            return false;
    }
    if (boxes.CMY != 1 || boxes.CDF != 1) return false;
    boxes.CMY = 0;
    boxes.CDF = 0;
    boxes.OwnUsed = true;
    boxes.OtherUsed = true;
    ++boxes.Rounds;
    return true;
}

}  // namespace

bool Wrote(TradeBoxes& boxes, BoxEvent event) {
    return Apply(boxes, event, true);
}

bool Took(TradeBoxes& boxes, BoxEvent event) {
    return Apply(boxes, event, false);
}

void ResetTrade(TradeState& t) {
    TradePorts ports = std::move(t.ports);
    CheckedArray<ItemRec, 1, kItemSlotCount>* slots = t.Slots;
    t = TradeState{};
    t.ports = std::move(ports);
    t.Slots = slots;
}

void AddLog(TradeState& t, std::string_view line) {
    // The characters are counted as lines come, so that a flood of lines costs each line's
    // own length only; the log counts anew after anything else changed it.
    if (t.LogCountedBytes != t.Log.size()) t.LogCountedChars = Len(t.Log);
    t.Log += "\r\n";
    t.Log += line;
    t.LogCountedChars += 2 + Len(line);
    if (t.LogCountedChars > kLogLimit) {
        t.Log = Right(t.Log, kLogKeep);
        t.LogCountedChars = kLogKeep;
    }
    t.LogCountedBytes = t.Log.size();
}

void QueueMessage(TradeState& t, std::string text, int32_t topic) {
    const int64_t serial = ++t.LastSerial;
    if (topic != kChatTopic) {
        std::erase_if(t.SendList, [topic](const TradeEntry& e) { return e.topic == topic; });
        t.Latest[topic] = serial;
    }
    t.SendList.push_back(TradeEntry{std::move(text), topic, serial});
}

bool SendNow(TradeState& t, const std::string& text, int32_t ack_digit) {
    if (t.Ended) return false;
    const bool waiting = ack_digit != 0 && std::any_of(t.Outbox.begin(), t.Outbox.end(),
                                                       [ack_digit](const TradeWrite& w) {
                                                           return w.ack_digit == ack_digit;
                                                       });
    if (!waiting) {
        ++t.WriteCount;
        t.Outbox.push_back(TradeWrite{text, ack_digit, 0, t.WriteCount});
        if (ack_digit != 0) {
            t.PeerAnsweredAt[ack_digit] = t.WriteCount;
            t.PeerAnsweredIn[ack_digit] = t.ReadCount;
        }
    }
    return FlushWrites(t);
}

bool FlushWrites(TradeState& t) {
    while (!t.Outbox.empty() && !t.Ended) {
        const uint64_t now = TickCount();
        if (t.LastWriteAt != 0 && now - t.LastWriteAt < kWriteGapMs) return true;
        // Nothing follows a confirmation until it is answered, or for kConfirmAloneMs: a
        // peer that takes every arrival for one message answers a "1" that came together
        // with the next write by its digit and then ignores it, as its content is no "0" or
        // "1", and I would take the answer for the peer's taking. (Not longer: the peer may
        // be holding its answer behind a confirmation of its own.) A write before a
        // confirmation does no such harm: what runs on behind it goes unanswered, and
        // leaves again.
        const int32_t awaited = t.AwaitedDigit;
        if (awaited != 0 && InFlight(t, awaited) && t.YzWrite[awaited] == t.AwaitedWrite &&
            now - t.AwaitedSince < kConfirmAloneMs) {
            return true;
        }
        t.AwaitedDigit = 0;
        const TradeWrite write = std::move(t.Outbox.front());
        t.Outbox.pop_front();
        if (!t.ports.Send || !t.ports.Send(write.text)) {
            LinkLost(t);
            return false;
        }
        t.LastWriteAt = std::max<uint64_t>(now, 1);
        if (write.confirm_digit != 0) {
            t.AwaitedDigit = write.confirm_digit;
            t.AwaitedWrite = write.number;
            t.AwaitedSince = t.LastWriteAt;
        }
    }
    return !t.Ended;
}

void FlushAllWrites(TradeState& t) {
    while (!t.Outbox.empty()) {
        const TradeWrite write = std::move(t.Outbox.front());
        t.Outbox.pop_front();
        if (!t.ports.Send || !t.ports.Send(write.text)) break;
    }
    t.Outbox.clear();
}

void LinkLost(TradeState& t) {
    EndTrade(t, kLinkLostText, true);
}

void EndTrade(TradeState& t, const std::string& box, bool close_socket_first) {
    if (t.Ended) return;
    const bool in_doubt = CompletionInDoubt(t);
    t.Ended = true;
    t.Linked = false;
    if (t.ports.StopTimers) t.ports.StopTimers();
    if (close_socket_first && t.ports.CloseSocket) t.ports.CloseSocket();
    if (t.ports.Box) t.ports.Box(in_doubt ? box + "\r\n" + kInDoubtText : box);
    if (t.ports.Close) t.ports.Close();
}

bool OfferPending(const TradeState& t) {
    for (int32_t d = 1; d <= kTradeDigitCount; ++d) {
        if (InFlight(t, d) && IsOfferTopic(t.YzList[d].topic)) return true;
    }
    return std::any_of(t.SendList.begin(), t.SendList.end(),
                       [](const TradeEntry& e) { return IsOfferTopic(e.topic); });
}

bool ConfirmOnItsWay(const TradeState& t) {
    for (int32_t d = 1; d <= kTradeDigitCount; ++d) {
        if (InFlight(t, d) && BoxEventOf(t.YzList[d].text) == BoxEvent::kConfirm) return true;
    }
    return false;
}

bool Frozen(const TradeState& t) {
    return t.Me.CMY == 1 || t.Peer.CDF == 1 || t.Me.Rounds != t.Peer.Rounds || ConfirmOnItsWay(t);
}

bool CompletionInDoubt(const TradeState& t) {
    return t.Me.Rounds != t.Peer.Rounds || (t.Peer.CMY == 1 && ConfirmOnItsWay(t));
}

void SendTick(TradeState& t) {
    if (t.Ended || !t.Linked) return;
    RetrySave(t);
    ResendOld(t);
    if (!t.SendList.empty() && MayLeave(t, t.SendList.front())) {
        const TradeEntry head = t.SendList.front();
        // The lowest free digit, as the protocol has it: the peer reads lost answers of mine
        // from that rule (PeerResent), and so does a game of ours.
        int32_t d = 1;
        while (d <= kTradeDigitCount && InFlight(t, d)) ++d;
        if (d > kTradeDigitCount) d = 0;
        if (d == 0) {
            EndTrade(t, kCongestedText, false);
            return;
        }
        t.SendList.erase(t.SendList.begin());
        t.YzTime[d] = std::max<uint64_t>(TickCount(), 1);
        t.YzList[d] = head;
        t.YzOrder[d] = ++t.SentCount;
        t.YzAnswered[d] = 0;
        t.YzWrite[d] = ++t.WriteCount;
        const bool confirmation = BoxEventOf(head.text) == BoxEvent::kConfirm ||
                                  BoxEventOf(head.text) == BoxEvent::kUnconfirm;
        t.Outbox.push_back(
            TradeWrite{NumberedText(head.text, d), 0, confirmation ? d : 0, t.WriteCount});
        // My model takes my message as it joins the writes; a completion it makes there is
        // the peer's to answer (ReceiveAck).
        Wrote(t.Me, BoxEventOf(head.text));
    }
    if (!FlushWrites(t)) return;
    Changed(t);
}

void DataArrived(TradeState& t, std::string_view bytes) {
    ++t.ReadCount;
    for (const std::string& message : CutTradeMessages(t.Inbox, bytes)) {
        if (t.Ended) return;
        chuli(t, message);
    }
    if (t.Ended) return;
    ResendOld(t);
    FlushWrites(t);
}

void chuli(TradeState& t, std::string_view gbk) {
    if (t.Ended) return;
    const std::optional<TradeMessage> m = ParseTradeMessage(gbk);
    if (!m) return;  // not of the grammar: ignored and not acknowledged
    const bool numbered = m->kind == TradeKind::kChat || m->kind == TradeKind::kOffer ||
                          m->kind == TradeKind::kWithdrawal || m->kind == TradeKind::kConfirm;
    if (numbered) {
        const std::string text = GbkToUtf8(gbk);
        if (PeerResent(t, m->digit, Left(text, 2) + Mid(text, 4))) {
            // Answered again, so that the peer's digit is free, and not taken again.
            SendNow(t, AckText(m->digit), m->digit);
            return;
        }
    }
    switch (m->kind) {
        case TradeKind::kGreeting:
            // The peer greets once; a later greeting would rename it in mid-trade.
            if (t.Greeted) return;
            t.Greeted = true;
            t.DfName = PeerText(m->text);
            if (m->text == t.MyName) {
                EndTrade(t, kSameNameText, true);
                return;
            }
            t.Linked = true;
            if (t.ports.LinkUp) t.ports.LinkUp();
            AddLog(t, kLinkedLine);
            break;
        case TradeKind::kChat:
            if (!Answer(t, m->digit, BoxEvent::kNone)) return;
            ReceiveChat(t, m->text);
            break;
        case TradeKind::kOffer:
            // An item no game could have offered is not taken, nor acknowledged; the peer
            // changed its offers all the same.
            if (!TradeItemAcceptable(m->item)) {
                Wrote(t.Peer, BoxEvent::kChange);
                RefuseOffer(t, m->slot);
                break;
            }
            [[fallthrough]];
        case TradeKind::kWithdrawal:
            if (!Answer(t, m->digit, BoxEvent::kChange)) return;
            Wrote(t.Peer, BoxEvent::kChange);
            ReceiveOffer(t, *m);
            break;
        case TradeKind::kConfirm: {
            const BoxEvent event = m->confirmed == 1 ? BoxEvent::kConfirm : BoxEvent::kUnconfirm;
            if (!SendNow(t, AckText(m->digit), m->digit)) return;
            // The peer wrote its box before I took it: its model first. A completion there
            // is the peer's; mine may follow at the same message.
            if (Wrote(t.Peer, event)) PeerCompletes(t);
            Took(t.Me, event);
            KeepRoundsTogether(t);
            break;
        }
        case TradeKind::kAck:
            ReceiveAck(t, m->digit);
            break;
        case TradeKind::kFarewell:
            EndTrade(t, kPeerLeftText, false);
            return;
    }
    Changed(t);
}

}  // namespace kz

// One side of a trade: the send queue `SendList` with its sequence digits, the
// acknowledgements and the resending of what stays unacknowledged, the offers and the two
// confirmations, the log; and the handling of every arrival, `chuli`. The trade window keeps
// one `TradeState`; tests run two against each other. Everything a side does outside itself
// goes through its `TradePorts`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/checked.h"
#include "trade/trade_wire.h"
#include "world/records.h"

namespace kz {

constexpr uint64_t kResendAfterMs = 2000;  // an unacknowledged message leaves again after this
constexpr size_t kQueueBusy = 2;           // waiting messages that make chat and clicks wait

// What a queued message is about: a newer one about the same replaces it while queued.
constexpr int32_t kChatTopic = -1;    // chat lines replace nothing
constexpr int32_t kConfirmTopic = 0;  // confirmations; offer slots are topics 1 to 10

// One message of the send queue, as its text stands without the sequence digit.
struct TradeEntry {
    std::string text;            // head of two letters, the content, "*"
    int32_t topic = kChatTopic;  // kChatTopic, kConfirmTopic or the offer slot
    int64_t serial = 0;          // which message it is; a resent copy keeps it
};

// What a side does outside itself.
struct TradePorts {
    std::function<bool(const std::string& text)> Send;  // one message now; false: the link is gone
    std::function<void(const std::string& text)> Box;   // a message box, answered before it returns
    std::function<void()> LinkUp;       // the peer greeted: `Timer1` starts, `Timer2` stops
    std::function<void()> StopTimers;   // `Timer1` and `Timer2` stop
    std::function<void()> CloseSocket;  // the socket closes
    std::function<void()> Close;        // the trade window closes (farewell, main window)
    std::function<bool()> Save;         // `SaveItems`; false when the save failed
    std::function<void()> Changed;      // the pictures, the boxes or the log changed
};

struct TradeState {
    // ---- the link ----
    std::vector<TradeEntry> SendList;         // waiting messages, oldest first
    CheckedArray<uint64_t, 1, 9> YzTime{};    // tick each digit's message left at; 0 free
    CheckedArray<TradeEntry, 1, 9> YzList{};  // the message sent under each digit
    CheckedArray<int32_t, 1, 9> YzResent{};   // 1: its message was queued again
    CheckedArray<int64_t, 1, 9> YzOrder{};    // the order in which the digits' messages left
    int64_t SentCount = 0;                    // messages sent under a digit so far
    int32_t RetryCount = 0;                   // refused connect attempts of the joiner
    std::string MyName;                       // the hero's `ID`, sent in the greeting
    std::string DfName;                       // the peer's hero name, from its greeting
    bool Linked = false;                      // the link is up (`Timer1` runs)
    bool Ended = false;                       // the window is closing: nothing more acts
    TradeReceiveBuffer Inbox;                 // arrived bytes not yet a whole message
    std::vector<int32_t> OwedAcks;            // acknowledgements held back (below)
    // ---- offers and confirmations ----
    CheckedArray<ItemRec, 1, 10> MyItems;   // my offered items, out of the bag
    CheckedArray<ItemRec, 1, 10> DfItems;   // the peer's offered items
    int32_t CMY = 0;                        // my confirmation
    int32_t CDF = 0;                        // the peer's, as its last counted message gave it
    CheckedArray<int64_t, 0, 10> Latest{};  // the newest message of each topic
    int64_t LastSerial = 0;
    int32_t ConfirmValue = 0;   // the newest confirmation: "1" or "0"
    bool ConfirmAcked = false;  // ... and the peer acknowledged it
    CheckedArray<ItemRec, 1, kItemSlotCount>* Slots = nullptr;  // the hero's item slots
    std::string Log;                                            // the trade log `T`
    TradePorts ports;
};

// The trade state as a new trade window starts it: everything empty, the ports kept.
void ResetTrade(TradeState& t);

// Appends a line to the log after a CR LF; past kLogLimit characters the log keeps its
// last kLogKeep.
void AddLog(TradeState& t, std::string_view line);

// Appends a message to `SendList`. A confirmation, or an offer or withdrawal of a slot,
// replaces an older one of the same topic still waiting.
void QueueMessage(TradeState& t, std::string text, int32_t topic);

// The send tick (`Timer1`): the head of the queue leaves under the lowest free digit.
void SendTick(TradeState& t);

// Bytes arrived: each whole message through `chuli`, then the unacknowledged ones older
// than kResendAfterMs are queued again.
void DataArrived(TradeState& t, std::string_view bytes);

// One whole message (GBK bytes): checked against the grammar, acknowledged, acted on.
void chuli(TradeState& t, std::string_view gbk);

// Sends a message at once, outside the queue; on failure the link is lost ("连接已断开").
bool SendNow(TradeState& t, const std::string& text);

// Acknowledges a confirmation "1" at once, or, while an offer, a withdrawal or my own
// withdrawn confirmation waits in the queue, right after they have left. False when the
// link was lost.
bool SendOrHoldAck(TradeState& t, int32_t digit);

// The link is lost: the timers stop, the socket closes, "连接已断开", the window closes.
void LinkLost(TradeState& t);

// Ends the trade with a message box: the timers stop (the socket first closes when asked),
// the box is shown, the window closes.
void EndTrade(TradeState& t, const std::string& box, bool close_socket_first);

// True while one of my offers or withdrawals waits or is not yet acknowledged.
bool OfferPending(const TradeState& t);
// True while my newest confirmation waits or is not yet acknowledged.
bool ConfirmPending(const TradeState& t);

}  // namespace kz

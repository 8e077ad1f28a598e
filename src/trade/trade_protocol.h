// One side of a trade: the send queue `SendList` with its sequence digits, the writes that
// leave one at a time, the acknowledgements and the resending of what stays unanswered, the
// offers and the two confirmations, the log; and the handling of every arrival, `chuli`.
// The trade window keeps one `TradeState`; tests run two against each other, or one against
// a peer that keeps the protocol to the letter. Everything a side does outside itself goes
// through its `TradePorts`.
//
// How the two sides agree on a completion. A peer that keeps the protocol to the letter
// completes the moment its two boxes are both checked: when its player checks its box while
// our "1" stands, or when our "1" arrives while its box is checked. It tells nobody, and a
// change it makes just before may cross our messages. So each side keeps two models of that
// literal rule (`TradeBoxes`): `Me`, its own boxes as the peer learns them (its messages as
// they are written, the peer's messages as it answers them), and `Peer`, the peer's boxes
// as its messages show them (in the order they arrive, ours applied when the peer answers
// them). A side completes exactly when its model of the peer does; and it refuses its
// player whatever could let the two models part (see `Frozen` and `ClickConfirm`), so that
// two games of ours always complete together.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/checked.h"
#include "trade/trade_wire.h"
#include "world/records.h"

namespace kz {

constexpr uint64_t kResendAfterMs = 2000;  // an unanswered message is queued again after this
constexpr int32_t kCopiesOnTheWay = 3;     // copies of one message on their way at most
// Writes leave at least this far apart, so that a peer which takes every arrival for one
// message (as the protocol has it) reads each alone.
constexpr uint64_t kWriteGapMs = 100;
// After a confirmation nothing is written until it is answered, or for this long.
constexpr uint64_t kConfirmAloneMs = 400;
constexpr size_t kQueueBusy = 2;  // waiting messages that make chat and clicks wait

// What a queued message is about: a newer one about the same replaces it while queued.
constexpr int32_t kChatTopic = -1;    // chat lines replace nothing
constexpr int32_t kConfirmTopic = 0;  // confirmations; offer slots are topics 1 to 10

// One message of the send queue, as its text stands without the sequence digit.
struct TradeEntry {
    std::string text;            // head of two letters, the content, "*"
    int32_t topic = kChatTopic;  // kChatTopic, kConfirmTopic or the offer slot
    int64_t serial = 0;          // which message it is; every copy of it keeps it
};

// One write waiting for its turn. An acknowledgement of a digit already waiting is not
// queued twice: the one answers every message under that digit.
struct TradeWrite {
    std::string text;           // the whole message
    int32_t ack_digit = 0;      // an acknowledgement: its digit
    int32_t confirm_digit = 0;  // a confirmation: its digit
    int64_t number = 0;         // which write it is (`WriteCount`)
};

// A side's two boxes by the protocol's literal rule, as the other side can know them.
struct TradeBoxes {
    int32_t CMY = 0;     // its own confirmation
    int32_t CDF = 0;     // the other's, as it took it
    int64_t Rounds = 0;  // the completions so far
    // A completion uses up both "1"s: a copy of one that was on its way, or sent again
    // after its answer was lost, checks no box. The side's own "0" or a change makes a new
    // "1" count again; the other's "0" or a change does the same for the other's.
    bool OwnUsed = false;
    bool OtherUsed = false;
};

// What a message does to the boxes.
enum class BoxEvent { kNone, kConfirm, kUnconfirm, kChange };
BoxEvent BoxEventOf(std::string_view text);
// The side writes a message of its own: a "1" checks its box and completes when the other's
// stands; a "0" clears it; an offer or withdrawal clears both (see `OwnUsed`). True when it
// completed.
bool Wrote(TradeBoxes& boxes, BoxEvent event);
// The side takes a message of the other's: a "1" checks the other's box and completes when
// its own stands; a "0" clears it; an offer or withdrawal clears both. True when it
// completed.
bool Took(TradeBoxes& boxes, BoxEvent event);

// What a side does outside itself.
struct TradePorts {
    std::function<bool(const std::string& text)> Send;  // one message now; false: the link is gone
    std::function<void(const std::string& text)> Box;   // a message box, answered before it returns
    std::function<void()> LinkUp;       // the peer greeted: `Timer1` starts, `Timer2` stops
    std::function<void()> StopTimers;   // `Timer1` and `Timer2` stop
    std::function<void()> CloseSocket;  // the socket closes
    std::function<void()> Close;        // the trade window closes (farewell, main window)
    // `SaveItems`; "" when it saved, else why it failed in the player's words.
    std::function<std::string()> Save;
    std::function<void()> Changed;  // the pictures, the boxes or the log changed
};

struct TradeState {
    // ---- the link ----
    std::vector<TradeEntry> SendList;          // waiting messages, oldest first
    CheckedArray<uint64_t, 1, 9> YzTime{};     // tick each digit's copy left at; 0 free
    CheckedArray<TradeEntry, 1, 9> YzList{};   // the message of the copy under each digit
    CheckedArray<int64_t, 1, 9> YzOrder{};     // the order in which the copies left
    CheckedArray<int32_t, 1, 9> YzAnswered{};  // 1: another copy of its message was answered
    int64_t SentCount = 0;                     // copies sent under a digit so far
    std::deque<TradeWrite> Outbox;             // writes waiting for their turn, oldest first
    uint64_t LastWriteAt = 0;                  // tick of the last write; 0 none yet
    int64_t WriteCount = 0;                    // writes that joined the outbox so far
    int32_t AwaitedDigit = 0;                  // a confirmation that left and waits for its answer
    int64_t AwaitedWrite = 0;                  // ... which write it was
    uint64_t AwaitedSince = 0;                 // ... and when it left
    CheckedArray<int64_t, 1, 9> YzWrite{};     // which write each digit's copy was
    int64_t PeerTookWrite = 0;                 // the last write of mine the peer answered
    int64_t ReadCount = 0;                     // arrivals taken so far
    // ---- the peer's digits: answers of mine a peer that reads to the letter lost ----
    CheckedArray<std::string, 1, 9> PeerSent{};    // its last message under each digit
    CheckedArray<int64_t, 1, 9> PeerAnsweredAt{};  // my write that answered it; 0 none
    CheckedArray<int64_t, 1, 9> PeerAnsweredIn{};  // the arrival in which it came
    CheckedArray<int32_t, 1, 9> PeerHolds{};       // 1: it never got that answer
    std::vector<std::string> PeerWillResend;       // messages it is bound to send again
    int32_t RetryCount = 0;                        // refused connect attempts of the joiner
    std::string MyName;                            // the hero's `ID`, sent in the greeting
    std::string DfName;                            // the peer's hero name, from its greeting
    bool Greeted = false;                          // the peer's greeting came (it counts once)
    bool Linked = false;                           // the link is up (`Timer1` runs)
    bool Ended = false;                            // the window is closing: nothing more acts
    TradeReceiveBuffer Inbox;                      // arrived bytes not yet a whole message
    // ---- the two models of the literal rule (above) ----
    TradeBoxes Me;
    TradeBoxes Peer;
    // ---- offers and confirmations ----
    CheckedArray<ItemRec, 1, 10> MyItems;    // my offered items, out of the bag
    CheckedArray<ItemRec, 1, 10> DfItems;    // the peer's offered items
    CheckedArray<int32_t, 1, 10> Refused{};  // 1: the peer offers an item there we refused
    int32_t CMY = 0;                         // my confirmation box
    int32_t CDF = 0;                         // the peer's box as shown
    CheckedArray<int64_t, 0, 10> Latest{};   // the newest message of each topic
    int64_t LastSerial = 0;
    bool SavePending = false;  // a completed trade is not yet in the save file
    CheckedArray<ItemRec, 1, kItemSlotCount>* Slots = nullptr;  // the hero's item slots
    std::string Log;                                            // the trade log `T`
    size_t LogCountedBytes = 0;   // the log's size when its characters were last counted
    int32_t LogCountedChars = 0;  // ... and their number then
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

// The send tick (`Timer1`): a failed save is tried again, messages unanswered for longer
// than kResendAfterMs are queued again, and the head of the queue takes the lowest free
// digit and joins the writes.
void SendTick(TradeState& t);

// Bytes arrived: each whole message through `chuli`, then the unanswered ones older than
// kResendAfterMs are queued again.
void DataArrived(TradeState& t, std::string_view bytes);

// One whole message (GBK bytes): checked against the grammar, acknowledged, acted on.
void chuli(TradeState& t, std::string_view gbk);

// A message outside the queue (the greeting, an acknowledgement): it joins the writes at
// once. False when the link was lost ("连接已断开").
bool SendNow(TradeState& t, const std::string& text, int32_t ack_digit = 0);

// Writes what waits whose turn has come (kWriteGapMs after the last). The window calls it on
// every pass of its pump; false when the link was lost.
bool FlushWrites(TradeState& t);
// Writes everything that waits at once (the window is closing).
void FlushAllWrites(TradeState& t);

// The link is lost: the timers stop, the socket closes, "连接已断开", the window closes.
void LinkLost(TradeState& t);

// Ends the trade with a message box: the timers stop (the socket first closes when asked),
// the box is shown, the window closes.
void EndTrade(TradeState& t, const std::string& box, bool close_socket_first);

// True while one of my offers or withdrawals waits, or a copy of one is on its way.
bool OfferPending(const TradeState& t);
// True while a copy of my "1" is on its way.
bool ConfirmOnItsWay(const TradeState& t);
// True while the peer may complete on my confirmation, or a completion is under way on one
// side only: nothing of mine may change then (offers, withdrawals, my box).
bool Frozen(const TradeState& t);
// True while a completion may have happened on one side and not yet on the other: the link
// ending now may leave the two saves apart.
bool CompletionInDoubt(const TradeState& t);

}  // namespace kz

// The offers, the confirmation box `CMY` and the completion `完成交易` of one side of a
// trade, the save of a completed trade, and the checks an item passes before it travels or
// is taken from a peer.
#pragma once

#include <cstdint>
#include <string>

#include "trade/trade_protocol.h"
#include "trade/trade_wire.h"

namespace kz {

// The log lines of the offers and the confirmation.
inline constexpr const char* kForgedItemLine = "★ 不能交易锻造后的装备 ★";
inline constexpr const char* kNoLinkLine = "■ 没有连接 请稍后 ■";
inline constexpr const char* kNoRoomLine = "■ 你的道具栏剩余容量不足 不能完成交易操作 ■";
inline constexpr const char* kTradeDoneLine = "※ 交易成功 ※";
// While my confirmation may be completing on the peer's side, nothing of mine changes.
inline constexpr const char* kWaitForPeerLine = "■ 你已确认交易 请等待对方确认或改动道具 ■";
// The peer offers an item this game cannot take: no confirmation until it is gone.
inline constexpr const char* kPeerItemRefusedLine =
    "■ 对方的交易栏中有无法识别的道具 不能确认交易 ■";
// While the save of a completed trade fails, no new trade starts.
inline constexpr const char* kSaveWaitLine = "■ 上次交易的存档还没有成功 请稍候再交易 ■";
// A completed trade whose save failed, with the reason: it stays completed, the player is
// told what to free, and the save is tried again.
std::string SaveRetryLine(const std::string& reason);
// The window closes while the save of a completed trade still fails.
std::string UnsavedText(const std::string& reason);

// True when an item received from a peer can be shown, kept and saved: `SP` 0 to 15,
// `Pic1` 1 to 348 with an icon, `Pic2` 0 to 99, a `Type` of the item table, a name that is
// not empty, holds no control character and does not stand for gold, `Weight` 0 or more,
// and a text that could travel again (a name of bytes that are no GBK could not).
bool TradeItemAcceptable(const ItemRec& item);

// Why an item of the bag cannot be offered ("" when it can): it does not fit its text, or
// a peer would not take it.
std::string OfferRefusal(const ItemRec& item);

// The number of the peer's offered items, and whether the bag has room for them.
int32_t DfIm(const TradeState& t);
bool RoomForPeerItems(const TradeState& t);

// A left (or middle) press on bag slot 21..56: the item goes into my first free offer slot.
void OfferItem(TradeState& t, int32_t slot);
// A press on my offer slot k: the item goes back into the first empty bag slot.
void TakeBackOffer(TradeState& t, int32_t k);
// "确认" in the discard box: the item of bag slot 21..56 is destroyed.
void DiscardItem(TradeState& t, int32_t slot);

// The player turns `CMY` to `wanted` (0 or 1). Refused, with a log line and the box as it
// was, while the link is down, two messages wait, the last trade is not saved yet, the peer
// may be completing on my confirmation (`Frozen`), or (to confirm) one of my offers is on its
// way, the peer offers an item I refused, the bag lacks room, or the peer's confirmation I
// see is older than a change of mine.
void ClickConfirm(TradeState& t, int32_t wanted);
// The program clears `CMY`; the peer is told at once when it was checked.
void ClearMyConfirm(TradeState& t);
// Whether the head of the queue may leave now: a "1" waits while the peer offers an item I
// refused, and, when the peer's "1" stands in my model (so that my "1" completes the moment
// it leaves), while my model of the peer no longer has its box checked or an offer of mine
// is still on its way.
bool MayLeave(const TradeState& t, const TradeEntry& head);

// A received offer or withdrawal, already acknowledged.
void ReceiveOffer(TradeState& t, const TradeMessage& m);
// A received offer of an item this game does not take.
void RefuseOffer(TradeState& t, int32_t slot);

// The completion: the peer's items into the first empty bag slots (past them, the bank's),
// mine gone, the slots saved. It happens when the peer completes, so it is never undone:
// a failed save is told and tried again (RetrySave) while the exchange stands.
void 完成交易(TradeState& t);
// Tries the save of a completed trade again, if one failed.
void RetrySave(TradeState& t);
// The window closes: a last try of a failed save. "" when nothing is left unsaved, else the
// text for the player.
std::string FinalSave(TradeState& t);

}  // namespace kz

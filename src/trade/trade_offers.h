// The offers, the confirmation box `CMY` and the completion `完成交易` of one side of a
// trade, and the checks an item passes before it travels or is taken from a peer.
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
inline constexpr const char* kSaveFailedLine = "■ 存档失败 交易没有完成 ■";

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

// The player turns `CMY` to `wanted` (0 or 1). Refused, with a log line and the box back
// as it was, while the link is down, two messages wait, my confirmation is not yet
// acknowledged, or (to confirm) one of my offers is not.
void ClickConfirm(TradeState& t, int32_t wanted);
// The program clears `CMY`; the peer is told at once when it was checked.
void ClearMyConfirm(TradeState& t);

// A received offer or withdrawal, already acknowledged.
void ReceiveOffer(TradeState& t, const TradeMessage& m);
// A received confirmation; it acknowledges the message itself.
void ReceiveConfirm(TradeState& t, const TradeMessage& m);
// Completes when both boxes are checked, my newest confirmation "1" is acknowledged, none
// of my offers waits and the bag has room.
void TryComplete(TradeState& t);

// The completion: the peer's items into the first empty bag slots, mine gone, the slots
// saved; a failed save keeps the slots as they were.
void 完成交易(TradeState& t);

}  // namespace kz

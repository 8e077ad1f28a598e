// The trade link's wire: the message forms, the cutting of arriving bytes into messages at
// their "*" ends, the grammar every arrival is checked against before it acts, and the
// 90-character text that carries an offered item. Pure functions over texts and bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/records.h"

namespace kz {

constexpr int32_t kTradeDigitCount = 9;  // sequence digits "1" to "9"
constexpr int32_t kOfferSlotCount = 10;  // offer slots "01" to "10"
constexpr int32_t kItemTextLength = 90;  // characters of an offered item's text
constexpr int32_t kItemNameWidth = 10;   // characters of the name field
// The longest message a peer may send, in bytes; a longer unterminated tail is dropped.
constexpr size_t kMaxTradeMessageBytes = 4096;

inline constexpr std::string_view kFarewell = "OVER*";

// What kind of message an arrival is.
enum class TradeKind { kGreeting, kChat, kOffer, kWithdrawal, kConfirm, kAck, kFarewell };

// One arrival that passed the grammar.
struct TradeMessage {
    TradeKind kind = TradeKind::kFarewell;
    int32_t digit = 0;      // chat, offer, withdrawal, confirmation and acknowledgement: 1..9
    std::string text;       // greeting: the peer's hero name; chat: the line
    int32_t slot = 0;       // offer and withdrawal: 1..10
    ItemRec item;           // offer: the item as its text describes it
    int32_t confirmed = 0;  // confirmation: 1 confirmed, 0 withdrawn
};

// What has arrived of a link and is not yet a whole message.
struct TradeReceiveBuffer {
    std::string tail;       // bytes after the last "*"
    bool skipping = false;  // a tail grew too long: bytes are dropped up to the next "*"
};

// Adds arriving bytes and cuts off every whole message (its "*" included). "*" (0x2A) never
// occurs inside a GBK character, so the bytes are cut before they are decoded. A tail that
// grows past kMaxTradeMessageBytes is dropped together with the rest of its message.
std::vector<std::string> CutTradeMessages(TradeReceiveBuffer& buffer, std::string_view bytes);

// Checks one whole message in GBK bytes against the grammar: the heads "OK", "SY", "WC",
// "JY", "YZ" and the farewell "OVER*", a sequence digit 1..9, an offer slot 01..10, an
// offer's text of exactly 90 characters with numbers where numbers stand, a withdrawal of
// exactly "0" and the slot, a confirmation of "0" or "1". Nothing for anything else.
std::optional<TradeMessage> ParseTradeMessage(std::string_view gbk);

// Why an item cannot travel in the 90 characters (kFits when it can): a name of more than
// ten characters, a name or `Type2` with a character GBK lacks or a "*", a number too wide.
enum class ItemTextFit { kFits, kNameTooLong, kNameNotGbk, kValueTooWide };
ItemTextFit ItemTextFits(const ItemRec& item);

// The offer's content: "1", the slot as two digits and the item's fields (the item must
// fit). A negative number is written within its width ("-0001").
std::string ItemText(int32_t slot, const ItemRec& item);

// Messages as their texts stand (UTF-8; the link sends them as GBK).
std::string GreetingText(std::string_view id);  // "OK" + id + "*"
std::string AckText(int32_t digit);             // "YZ" + d + "*"
// An unnumbered queued text with its sequence digit put in after the head.
std::string NumberedText(std::string_view unnumbered, int32_t digit);

}  // namespace kz

/*
 * Turns trade messages into text and back. Arriving bytes are cut at each "*" into whole messages,
 * with the rest kept in the caller's buffer, and each message is then parsed from GBK into a
 * TradeMessage or refused whole. Texts for the queue are made without a digit, which NumberedText
 * puts in after the two-letter head. Item fields are written, checked and read through the same
 * two tables, so both directions agree on order and width. ItemText checks nothing itself, so an
 * item must pass ItemTextFits first.
 */
#include "trade/trade_wire.h"

#include "platform/text/numeric.h"
#include "platform/text/text.h"

namespace kz {
namespace {

// The number fields of the item text after the name and `Type2`, in their order.
struct NumberField {
    int32_t ItemRec::*field;
    int32_t width;
};
constexpr NumberField kNumbersBeforeType2[] = {{&ItemRec::Type, 2}};
// Order and widths are the wire format, so both sides of a trade need the same table. These widths
// add up to 74; with the "1", the slot, `Type` and `Type2` that makes 80 of the 90 characters, and
// the name field takes the rest.
constexpr NumberField kNumbersAfterType2[] = {
    {&ItemRec::DcSpeed, 1}, {&ItemRec::Nb, 1},      {&ItemRec::Acc, 1},   {&ItemRec::Weight, 2},
    {&ItemRec::MaBi, 2},    {&ItemRec::XiHP, 2},    {&ItemRec::Luck, 2},  {&ItemRec::zd, 2},
    {&ItemRec::dzlevel, 2}, {&ItemRec::SP, 2},      {&ItemRec::JP, 2},    {&ItemRec::Pic1, 3},
    {&ItemRec::Pic2, 3},    {&ItemRec::Hp, 3},      {&ItemRec::Mp, 3},    {&ItemRec::Dc, 3},
    {&ItemRec::DcMax, 3},   {&ItemRec::Mc, 3},      {&ItemRec::McMax, 3}, {&ItemRec::Df, 3},
    {&ItemRec::DfMax, 3},   {&ItemRec::Mf, 3},      {&ItemRec::MfMax, 3}, {&ItemRec::NdDc, 3},
    {&ItemRec::NdMc, 3},    {&ItemRec::NdLevel, 3}, {&ItemRec::Money, 5}, {&ItemRec::Ex, 5},
};

int32_t DigitsOf(int64_t value) {
    int32_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

bool NumberFits(int32_t value, int32_t width) {
    if (value >= 0) return DigitsOf(value) <= width;
    // The sign takes one place: width 2 holds -9 to 99, and width 1 holds no negative number.
    // Widening before the negation keeps the lowest int32_t from overflowing.
    return width >= 2 && DigitsOf(-static_cast<int64_t>(value)) <= width - 1;
}

// A number within its width: zero-padded, a negative one as "-" and zeros ("-0001").
std::string Field(int32_t value, int32_t width) {
    if (value >= 0) return ZeroPad(value, width);
    return "-" + ZeroPad(-static_cast<int64_t>(value), width - 1);
}

bool AllDigits(std::string_view text) {
    // Refusing empty text also makes ReadNumber refuse a lone "-".
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A field where a number stands: digits, or "-" and digits; its value.
std::optional<int32_t> ReadNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!AllDigits(negative ? text.substr(1) : text)) return std::nullopt;
    int64_t value = 0;
    for (char c : negative ? text.substr(1) : text) value = value * 10 + (c - '0');
    // The fields read here are at most five characters wide, so the value always fits the narrower
    // type.
    return static_cast<int32_t>(negative ? -value : value);
}

TradeMessage MessageOf(TradeKind kind) {
    TradeMessage m;
    m.kind = kind;
    return m;
}

// "1" to "9" as a number, 0 for anything else.
int32_t DigitOf(std::string_view text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : 0;
}

// "01" to "10" as a number, 0 for anything else.
int32_t SlotOf(std::string_view text) {
    if (text.size() != 2 || !AllDigits(text)) return 0;
    const int32_t slot = (text[0] - '0') * 10 + (text[1] - '0');
    return slot >= 1 && slot <= kOfferSlotCount ? slot : 0;
}

// The offer's 90 characters: "1", the slot, the fields. Characters are taken one by one,
// so a field never splits a character.
std::optional<TradeMessage> ReadOffer(std::string_view content) {
    // With the total length checked here, each Mid below gets its full width. Positions count from
    // 1, so the name starts at 4, after the "1" and two slot digits.
    if (Len(content) != kItemTextLength || Left(content, 1) != "1") return std::nullopt;
    TradeMessage m = MessageOf(TradeKind::kOffer);
    m.slot = SlotOf(Mid(content, 2, 2));
    if (m.slot == 0) return std::nullopt;
    int32_t at = 4;
    // The name was padded with spaces in front to its fixed width; Trim takes them off.
    m.item.Name = Trim(Mid(content, at, kItemNameWidth));
    at += kItemNameWidth;
    auto read = [&](const NumberField& f) {
        const std::optional<int32_t> value = ReadNumber(Mid(content, at, f.width));
        at += f.width;
        if (value) m.item.*f.field = *value;
        return value.has_value();
    };
    for (const NumberField& f : kNumbersBeforeType2) {
        if (!read(f)) return std::nullopt;
    }
    m.item.Type2 = Mid(content, at, 1);
    at += 1;
    for (const NumberField& f : kNumbersAfterType2) {
        if (!read(f)) return std::nullopt;
    }
    return m;
}

}  // namespace

std::vector<std::string> CutTradeMessages(TradeReceiveBuffer& buffer, std::string_view bytes) {
    std::vector<std::string> messages;
    while (!bytes.empty()) {
        // The search can run on raw bytes: the second byte of a GBK character is never as low as
        // "*", so no character is cut in two.
        const size_t end = bytes.find('*');
        const std::string_view piece =
            bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        bytes.remove_prefix(piece.size());
        if (buffer.skipping) {
            // Skipping lasts over as many calls as needed, until a piece brings the "*" that ends
            // the overlong message.
            buffer.skipping = end == std::string_view::npos;
            continue;
        }
        // Checked before appending, so the tail never grows past the limit, even when no "*" ever
        // comes.
        if (buffer.tail.size() + piece.size() > kMaxTradeMessageBytes) {
            // No message is this long: drop it up to its end.
            buffer.tail.clear();
            buffer.skipping = end == std::string_view::npos;
            continue;
        }
        buffer.tail.append(piece);
        if (end == std::string_view::npos) break;
        // With "SY1a" in one call and "b*SY2" in the next, the second call returns "SY1ab*" and
        // keeps "SY2" in the tail.
        messages.push_back(std::move(buffer.tail));
        buffer.tail.clear();
    }
    return messages;
}

std::optional<TradeMessage> ParseTradeMessage(std::string_view gbk) {
    if (gbk.empty() || gbk.back() != '*' || gbk.find('*') != gbk.size() - 1) return std::nullopt;
    const std::string text = GbkToUtf8(gbk);
    if (text == kFarewell) return MessageOf(TradeKind::kFarewell);
    const std::string head = Left(text, 2);
    const int32_t length = Len(text);
    // A greeting carries no digit, so it must be handled before the digit test: "OKAbc*" gives the
    // text "Abc".
    if (head == "OK") {
        TradeMessage m = MessageOf(TradeKind::kGreeting);
        m.text = Mid(text, 3, length - 3);
        return m;
    }
    const int32_t digit = DigitOf(Mid(text, 3, 1));
    if (digit == 0) return std::nullopt;
    // The content: after the digit, before the "*".
    const std::string content = Mid(text, 4, length - 4);
    std::optional<TradeMessage> m;
    if (head == "SY") {
        m = MessageOf(TradeKind::kChat);
        m->text = content;
    } else if (head == "WC" && Len(content) == 3 && Left(content, 1) == "0") {
        // "WC2007*" has digit 2 and content "007", which withdraws slot 7. An offer's content
        // starts with "1" instead.
        m = MessageOf(TradeKind::kWithdrawal);
        m->slot = SlotOf(Mid(content, 2, 2));
        if (m->slot == 0) return std::nullopt;
    } else if (head == "WC") {
        m = ReadOffer(content);
    } else if (head == "JY" && (content == "0" || content == "1")) {
        m = MessageOf(TradeKind::kConfirm);
        m->confirmed = content == "1" ? 1 : 0;
    } else if (head == "YZ" && content.empty()) {
        m = MessageOf(TradeKind::kAck);
    }
    // A head or content that matched no branch leaves `m` empty, and the message is refused.
    if (m) m->digit = digit;
    return m;
}

ItemTextFit ItemTextFits(const ItemRec& item) {
    if (Len(item.Name) > kItemNameWidth) return ItemTextFit::kNameTooLong;
    // "*" would end the message inside the name.
    for (const std::string& text : {item.Name, item.Type2.str()}) {
        // A character that GBK lacks does not survive the way there and back, so the comparison
        // finds it.
        if (GbkToUtf8(Utf8ToGbk(text)) != text || text.find('*') != std::string::npos) {
            return ItemTextFit::kNameNotGbk;
        }
    }
    for (const NumberField& f : kNumbersBeforeType2) {
        if (!NumberFits(item.*f.field, f.width)) return ItemTextFit::kValueTooWide;
    }
    for (const NumberField& f : kNumbersAfterType2) {
        if (!NumberFits(item.*f.field, f.width)) return ItemTextFit::kValueTooWide;
    }
    return ItemTextFit::kFits;
}

std::string ItemText(int32_t slot, const ItemRec& item) {
    // The name must not be longer than its field, or the count of spaces would be negative.
    std::string text = "1" + ZeroPad(slot, 2) + Space(kItemNameWidth - Len(item.Name)) + item.Name;
    for (const NumberField& f : kNumbersBeforeType2) text += Field(item.*f.field, f.width);
    text += item.Type2.str();
    for (const NumberField& f : kNumbersAfterType2) text += Field(item.*f.field, f.width);
    return text;
}

std::string GreetingText(std::string_view id) {
    return "OK" + std::string(id) + "*";
}

std::string AckText(int32_t digit) {
    return "YZ" + Str(digit) + "*";
}

std::string NumberedText(std::string_view unnumbered, int32_t digit) {
    // "JY1*" with digit 3 becomes "JY31*". The stored text stays without a digit, so a resent
    // message can leave under another one.
    return Left(unnumbered, 2) + Str(digit) + Mid(unnumbered, 3);
}

}  // namespace kz

// The trade's wire: the 90-character item text, the grammar of every arrival and the cutting
// of arriving bytes at the "*" ends.
#include "trade/trade_wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/text.h"

namespace kz {
namespace {

// The robe of a new hero.
ItemRec Robe() {
    // Fields not set here keep their defaults and appear as zeros in the text. The set ones can be
    // found again in the expected text below: weight 3 as "03", Pic1 32 as "032", money 65 as
    // "00065".
    ItemRec robe;
    robe.Name = "布衣";
    robe.Type = 12;
    robe.Type2 = "衣";
    robe.Pic1 = 32;
    robe.Pic2 = 1;
    robe.DfMax = 1;
    robe.Weight = 3;
    robe.Money = 65;
    return robe;
}

// Literals and ItemText are UTF-8, while the parser takes the bytes of the wire, which are GBK.
// Texts inside a parsed message are UTF-8 again.
std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}

// Pins the layout itself, piece by piece: kind digit, two-digit slot, the name padded in front to
// ten characters, then the type and the zero-filled numbers. A changed order or width would make
// the text unreadable for the other side, even if this program could still read its own.
TEST(ItemText, TheNewHerosRobeInSlotOneIsNinetyCharactersInTheFieldOrder) {
    const std::string text = ItemText(1, Robe());
    EXPECT_EQ(text,
              "1"
              "01"
              "        布衣"
              "12"
              "衣"
              "000"
              "03"
              "00000000000000"
              "032"
              "001"
              "000000000000000000000"
              "001"
              "000000000000000"
              "00065"
              "00000");
    // The length counts characters, not bytes. The three Chinese characters make this text 96
    // bytes in UTF-8 and 93 in GBK, but 90 characters in both.
    EXPECT_EQ(Len(text), kItemTextLength);
    const auto m = ParseTradeMessage(Gbk("WC1" + text + "*"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, TradeKind::kOffer);
    EXPECT_EQ(m->digit, 1);
    EXPECT_EQ(m->slot, 1);
    EXPECT_EQ(m->item.Name, "布衣") << "the blanks in front are taken off";
    EXPECT_EQ(m->item.Type2, "衣");
    EXPECT_EQ(m->item.Money, 65);
    EXPECT_EQ(m->item.DfMax, 1);
}

TEST(ItemText, EveryFieldComesBackAndANegativeNumberStaysWithinItsWidth) {
    ItemRec sword;
    sword.Name = "屠龙宝刀之王者之剑";
    sword.Type = 20;
    sword.Type2 = "刀";
    sword.DcSpeed = 2;
    sword.Nb = 3;
    sword.Acc = 4;
    sword.Weight = 18;
    sword.MaBi = 5, sword.XiHP = 6, sword.Luck = 7, sword.zd = 8, sword.dzlevel = 0;
    sword.SP = 3, sword.JP = 12, sword.Pic1 = 45, sword.Pic2 = 7, sword.Hp = 100, sword.Mp = 200;
    sword.Dc = 11, sword.DcMax = 99, sword.Mc = 1, sword.McMax = 2, sword.Df = 3;
    sword.DfMax = 4, sword.Mf = 5, sword.MfMax = 6, sword.NdDc = 30, sword.NdMc = 0;
    // The sign uses up one of the field's five places, so -1 is written "-0001" and the fields
    // after it do not shift.
    sword.NdLevel = 25, sword.Money = -1, sword.Ex = 5999;
    ASSERT_EQ(ItemTextFits(sword), ItemTextFit::kFits);
    // Checked first, because a value wider than its field would spoil the fixed positions on which
    // the rest of the test relies.
    const std::string text = ItemText(10, sword);
    EXPECT_EQ(Len(text), kItemTextLength);
    EXPECT_NE(text.find("-0001"), std::string::npos);
    // Slot 10 is the highest one that the grammar accepts, and it fills both slot digits.
    const auto m = ParseTradeMessage(Gbk("WC9" + text + "*"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->slot, 10);
    ItemRec expected = sword;
    // Writing both items out again compares every field the text carries in one step, and leaves
    // aside anything in the record that does not travel.
    EXPECT_EQ(ItemText(10, m->item), ItemText(10, expected));
    EXPECT_EQ(m->item.Money, -1);
    EXPECT_EQ(m->item.Ex, 5999);
}

// Every field distinct and not zero, written out by hand in the order and widths of the
// item text: a field swapped or mis-sized in the writer or the reader shows.
TEST(ItemText, EachFieldStandsInItsOwnPlace) {
    ItemRec item;
    item.Name = "屠龙宝刀";
    item.Type = 20, item.Type2 = "刀", item.DcSpeed = 1, item.Nb = 2, item.Acc = 3;
    item.Weight = 14, item.MaBi = 15, item.XiHP = 16, item.Luck = 17, item.zd = 18;
    item.dzlevel = 19, item.SP = 12, item.JP = 21, item.Pic1 = 101, item.Pic2 = 102;
    item.Hp = 103, item.Mp = 104, item.Dc = 105, item.DcMax = 106, item.Mc = 107;
    item.McMax = 108, item.Df = 109, item.DfMax = 110, item.Mf = 111, item.MfMax = 112;
    item.NdDc = 113, item.NdMc = 114, item.NdLevel = 115, item.Money = 12345, item.Ex = 23456;
    const std::string text =
        "1"
        "07"
        "      屠龙宝刀"
        "20"
        "刀"
        "1"
        "2"
        "3"  // DcSpeed Nb Acc
        "14"
        "15"
        "16"
        "17"
        "18"
        "19"
        "12"
        "21"  // Weight MaBi XiHP Luck zd dzlevel SP JP
        "101"
        "102"
        "103"
        "104"
        "105"
        "106"
        "107"  // Pic1 Pic2 Hp Mp Dc DcMax Mc
        "108"
        "109"
        "110"
        "111"
        "112"
        "113"
        "114"  // McMax Df DfMax Mf MfMax NdDc NdMc
        "115"
        "12345"
        "23456";  // NdLevel Money Ex
    EXPECT_EQ(ItemText(7, item), text);
    const auto m = ParseTradeMessage(Gbk("WC3" + text + "*"));
    ASSERT_TRUE(m);
    const ItemRec& read = m->item;
    EXPECT_EQ(m->slot, 7);
    EXPECT_EQ(read.Name, "屠龙宝刀");
    EXPECT_EQ(read.Type2, "刀");
    const std::vector<std::pair<int32_t, int32_t>> fields = {
        {read.Type, 20},   {read.DcSpeed, 1},  {read.Nb, 2},        {read.Acc, 3},
        {read.Weight, 14}, {read.MaBi, 15},    {read.XiHP, 16},     {read.Luck, 17},
        {read.zd, 18},     {read.dzlevel, 19}, {read.SP, 12},       {read.JP, 21},
        {read.Pic1, 101},  {read.Pic2, 102},   {read.Hp, 103},      {read.Mp, 104},
        {read.Dc, 105},    {read.DcMax, 106},  {read.Mc, 107},      {read.McMax, 108},
        {read.Df, 109},    {read.DfMax, 110},  {read.Mf, 111},      {read.MfMax, 112},
        {read.NdDc, 113},  {read.NdMc, 114},   {read.NdLevel, 115}, {read.Money, 12345},
        {read.Ex, 23456}};
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
    }
}

TEST(ItemText, WhatDoesNotFitItsFieldIsToldApart) {
    ItemRec item = Robe();
    EXPECT_EQ(ItemTextFits(item), ItemTextFit::kFits);
    // Eleven characters, one more than the name field holds.
    item.Name = "一二三四五六七八九十十";
    EXPECT_EQ(ItemTextFits(item), ItemTextFit::kNameTooLong);
    item = Robe();
    item.Name = "布衣\U0001F600";  // no GBK form
    EXPECT_EQ(ItemTextFits(item), ItemTextFit::kNameNotGbk);
    item.Name = "布*衣";  // it would end the message
    EXPECT_EQ(ItemTextFits(item), ItemTextFit::kNameNotGbk);
    // Each change pushes one field past its width: 100000, -10000 and 123456 need six places where
    // there are five, 10 needs two where there is one, -1 has no room for its sign in a one-digit
    // field, and 1000 needs four where there are three.
    for (auto change : std::vector<void (*)(ItemRec&)>{
             [](ItemRec& i) { i.Money = 100000; }, [](ItemRec& i) { i.Money = -10000; },
             [](ItemRec& i) { i.Ex = 123456; }, [](ItemRec& i) { i.DcSpeed = 10; },
             [](ItemRec& i) { i.Nb = -1; }, [](ItemRec& i) { i.Pic1 = 1000; }}) {
        // Starts from a fresh robe each time, so that only the one changed field can be the cause.
        item = Robe();
        change(item);
        EXPECT_EQ(ItemTextFits(item), ItemTextFit::kValueTooWide) << ItemText(1, item);
    }
    item = Robe();
    // The lowest number that fits: a sign and four digits fill the five places exactly.
    item.Money = -9999;
    EXPECT_EQ(ItemTextFits(item), ItemTextFit::kFits);
}

// One arrival and what the grammar makes of it ("" for nothing).
struct GrammarCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits only.
    const char* name;
    std::string message;  // UTF-8, sent as GBK
    const char* expected;
};

class Grammar : public ::testing::TestWithParam<GrammarCase> {};

// Turns a parsed message into one line, so that the table can state a result as plain text; a
// refused message gives "". Offers show only their digit and slot, since the ItemText tests check
// the item's fields.
std::string Describe(const std::optional<TradeMessage>& m) {
    if (!m) return "";
    switch (m->kind) {
        case TradeKind::kGreeting:
            return "greeting " + m->text;
        case TradeKind::kChat:
            return "chat " + std::to_string(m->digit) + " " + m->text;
        case TradeKind::kOffer:
            return "offer " + std::to_string(m->digit) + " " + std::to_string(m->slot);
        case TradeKind::kWithdrawal:
            return "withdrawal " + std::to_string(m->digit) + " " + std::to_string(m->slot);
        case TradeKind::kConfirm:
            return "confirm " + std::to_string(m->digit) + " " + std::to_string(m->confirmed);
        case TradeKind::kAck:
            return "ack " + std::to_string(m->digit);
        case TradeKind::kFarewell:
            return "farewell";
    }
    // Reached only by a kind that the switch does not name. No row expects "?", so such a kind
    // fails its test.
    return "?";
}

TEST_P(Grammar, EveryArrivalIsCheckedBeforeItActs) {
    EXPECT_EQ(Describe(ParseTradeMessage(Gbk(GetParam().message))), GetParam().expected);
}

// Begins with "101" and ends with five zeros, all of them single bytes, so the table can cut and
// replace characters at both ends by byte count without splitting a Chinese character.
const std::string kRobeText = ItemText(1, Robe());

// Most refused offers keep the length of 90 so that only the point in question is wrong: "111" in
// front is kind 1 with slot 11, "100" is slot 0, and the last five digits are replaced by "   65"
// or "----5". "WC4010*" reads as digit 4, kind 0, slot 10. Confirmations take the value 0 or 1
// after their digit, and a "*" is allowed only at the end.
INSTANTIATE_TEST_SUITE_P(
    Messages, Grammar,
    ::testing::Values(
        GrammarCase{"Greeting", "OK张三*", "greeting 张三"},
        GrammarCase{"Farewell", "OVER*", "farewell"}, GrammarCase{"FarewellWithMore", "OVERS*", ""},
        GrammarCase{"Chat", "SY3朋友你好*", "chat 3 朋友你好"},
        GrammarCase{"EmptyChat", "SY9*", "chat 9 "},
        GrammarCase{"ChatWithoutEnd", "SY3朋友你好", ""},
        GrammarCase{"ChatDigitZero", "SY0hi*", ""}, GrammarCase{"ChatDigitLetter", "SYahi*", ""},
        GrammarCase{"ChatWithoutDigit", "SY*", ""},
        GrammarCase{"Offer", "WC2" + kRobeText + "*", "offer 2 1"},
        GrammarCase{"OfferOneShort", "WC2" + kRobeText.substr(0, kRobeText.size() - 1) + "*", ""},
        GrammarCase{"OfferOneLong", "WC2" + kRobeText + "0*", ""},
        GrammarCase{"OfferKindTwo", "WC2" + ("2" + kRobeText.substr(1)) + "*", ""},
        GrammarCase{"OfferSlotEleven", "WC2" + ("111" + kRobeText.substr(3)) + "*", ""},
        GrammarCase{"OfferSlotZero", "WC2" + ("100" + kRobeText.substr(3)) + "*", ""},
        GrammarCase{"OfferLetterInANumber",
                    "WC2" + kRobeText.substr(0, kRobeText.size() - 1) + "x*", ""},
        GrammarCase{"OfferBlankInANumber",
                    "WC2" + kRobeText.substr(0, kRobeText.size() - 5) + "   65*", ""},
        GrammarCase{"OfferMinusAlone", "WC2" + kRobeText.substr(0, kRobeText.size() - 5) + "----5*",
                    ""},
        GrammarCase{"Withdrawal", "WC4010*", "withdrawal 4 10"},
        GrammarCase{"WithdrawalSlotEleven", "WC4011*", ""},
        GrammarCase{"WithdrawalSlotZero", "WC4000*", ""},
        GrammarCase{"WithdrawalTooLong", "WC40101*", ""},
        GrammarCase{"WithdrawalTooShort", "WC401*", ""},
        GrammarCase{"Confirm", "JY51*", "confirm 5 1"},
        GrammarCase{"ConfirmWithdrawn", "JY50*", "confirm 5 0"},
        GrammarCase{"ConfirmTwo", "JY52*", ""}, GrammarCase{"ConfirmEmpty", "JY5*", ""},
        GrammarCase{"ConfirmLong", "JY511*", ""}, GrammarCase{"Ack", "YZ7*", "ack 7"},
        GrammarCase{"AckWithMore", "YZ77*", ""}, GrammarCase{"AckDigitZero", "YZ0*", ""},
        GrammarCase{"UnknownHead", "XX1abc*", ""}, GrammarCase{"StarInside", "SY1a*b*", ""},
        GrammarCase{"Nothing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes are passed as they are, without Gbk(), since they are not valid UTF-8. Both lie above
// the ASCII range and are negative where char is signed, so a careless range check or table lookup
// could misjudge them.
TEST(Grammar, ABrokenGbkByteCannotPassForADigit) {
    EXPECT_FALSE(ParseTradeMessage(std::string("SY\x81*")));
    EXPECT_FALSE(ParseTradeMessage(std::string("YZ\xff*")));
}

// One buffer serves all the steps, so whatever a read leaves unfinished has to be put in front of
// the next. Searching the raw bytes for "*" is sound, because the second byte of a GBK character
// is 0x40 or higher and "*" is 0x2A.
TEST(CutMessages, MessagesAreCutAtTheirEndsWhereverTheReadsFall) {
    TradeReceiveBuffer buffer;
    // Three messages in one read.
    EXPECT_EQ(CutTradeMessages(buffer, "YZ1*SY2hi*JY31*"),
              (std::vector<std::string>{"YZ1*", "SY2hi*", "JY31*"}));
    // A message cut in the middle of a GBK character.
    const std::string chat = Gbk("SY4朋友你好*");
    EXPECT_TRUE(CutTradeMessages(buffer, chat.substr(0, 5)).empty());
    EXPECT_EQ(CutTradeMessages(buffer, chat.substr(5)), std::vector<std::string>{chat});
    EXPECT_EQ(Describe(ParseTradeMessage(chat)), "chat 4 朋友你好");
    // The end of one and the start of the next.
    EXPECT_EQ(CutTradeMessages(buffer, "OK\xd5\xc5"), std::vector<std::string>{});
    // One read that ends the greeting and begins another message: the greeting comes out with its
    // "*" and still in GBK, and "YZ" waits in the buffer for the "5*" of the next read.
    EXPECT_EQ(CutTradeMessages(buffer, "\xc8\xfd*YZ"),
              std::vector<std::string>{"OK\xd5\xc5\xc8\xfd*"});
    EXPECT_EQ(CutTradeMessages(buffer, "5*"), std::vector<std::string>{"YZ5*"});
}

TEST(CutMessages, AHugeUnterminatedStreamIsDroppedUpToItsEnd) {
    TradeReceiveBuffer buffer;
    // 100,000 bytes without an end. The limit is checked after each read, so memory has to stay
    // bounded during the flood and not just once it is over.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(CutTradeMessages(buffer, std::string(1000, 'A')).empty());
        EXPECT_LE(buffer.tail.size(), kMaxTradeMessageBytes);
    }
    // What ends the dropped message goes with it; the next message is whole again.
    EXPECT_EQ(CutTradeMessages(buffer, "AAAJY11*YZ2*"), std::vector<std::string>{"YZ2*"});
    EXPECT_TRUE(buffer.tail.empty());
    // The buffer has to leave its dropping state at the "*", or it would swallow the good messages
    // that follow, including the longest one below.
    EXPECT_FALSE(buffer.skipping);
    // A message of the longest allowed size still passes.
    const std::string longest = "SY1" + std::string(kMaxTradeMessageBytes - 4, 'b') + "*";
    EXPECT_EQ(CutTradeMessages(buffer, longest), std::vector<std::string>{longest});
}

TEST(MessageTexts, DigitsGoAfterTheHead) {
    // The digit goes in behind the two-letter head and pushes the rest along: the 1 in "JY1*" is
    // the confirmation's value, so message 4 becomes "JY41*". A greeting carries no digit.
    EXPECT_EQ(NumberedText("JY1*", 4), "JY41*");
    EXPECT_EQ(NumberedText("SY朋友*", 9), "SY9朋友*");
    EXPECT_EQ(AckText(3), "YZ3*");
    EXPECT_EQ(GreetingText("张三"), "OK张三*");
}

}  // namespace
}  // namespace kz

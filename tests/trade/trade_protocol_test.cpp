// One side of a trade against a peer played by the test: the sequence digits and the
// resending, what ends the trade, the checks of every arrival, the offers, the confirmation
// box and the chat.
#include <gtest/gtest.h>

#include <algorithm>

#include "trade/trade_chat.h"
#include "trade/trade_fixture.h"
#include "trade/trade_offers.h"
#include "trade/trade_texts.h"

namespace kz::test {
namespace {

class TradeSideTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        MakeSide(me, "甲", {"木剑", "布衣", "布鞋"});
        me.out = &to_peer;
        Arrive("OK乙*");
        ASSERT_TRUE(me.t.Linked);
        me.sent.clear();
    }
    // The peer's bytes arrive (UTF-8 here, GBK on the wire); the answers leave.
    void Arrive(std::string_view text) {
        DataArrived(me.t, Utf8ToGbk(text));
        Drain();
    }
    // One send tick, and the writes it let out leave.
    void Tick() {
        clock.Advance(400);
        SendTick(me.t);
        Drain();
    }
    // Time passes until every waiting write has left, each in its turn.
    void Drain() {
        for (int i = 0; i < 20 && !me.t.Outbox.empty() && !me.closed; ++i) {
            clock.Advance(kWriteGapMs);
            FlushWrites(me.t);
        }
    }
    std::string LastSent() const { return me.sent.empty() ? "" : me.sent.back(); }
    bool Logged(std::string_view line) const {
        return me.t.Log.find(std::string(line)) != std::string::npos;
    }
    // The peer's item text of a sample item in its offer slot k.
    std::string PeerOffer(int32_t digit, int32_t k, const ItemRec& item) {
        return "WC" + std::to_string(digit) + ItemText(k, item) + "*";
    }

    TradeSide me;
    Pipe to_peer;
};

// A digit is given when a message leaves, not when it is queued. Here a takes 1 and b takes 2;
// "YZ1*" frees 1, so c leaves as 1 while 2 is still held.
TEST_F(TradeSideTest, DigitsAreTakenLowestFirstAndFreedByTheirAcknowledgements) {
    QueueMessage(me.t, "SYa*", kChatTopic);
    QueueMessage(me.t, "SYb*", kChatTopic);
    Tick();
    EXPECT_EQ(LastSent(), "SY1a*");
    Tick();
    EXPECT_EQ(LastSent(), "SY2b*");
    Tick();
    EXPECT_EQ(me.sent.size(), 2u) << "one message at most per tick, none when none waits";
    Arrive("YZ1*");
    QueueMessage(me.t, "SYc*", kChatTopic);
    Tick();
    EXPECT_EQ(LastSent(), "SY1c*");
}

// The protocol's resending, to the letter: an answer frees its own digit; whatever stays
// unanswered leaves again each time it grows 2000 ms old, until a copy is answered; a copy
// keeps its digit until then, so a late answer never frees a digit a newer message took.
TEST_F(TradeSideTest, AnUnansweredMessageLeavesAgainEachTimeAndKeepsItsDigit) {
    QueueMessage(me.t, "SYa*", kChatTopic);
    Tick();
    EXPECT_EQ(LastSent(), "SY1a*");
    clock.Advance(2100);
    Tick();
    EXPECT_EQ(LastSent(), "SY2a*") << "a copy under the next digit: the first one keeps its own";
    clock.Advance(2100);
    Tick();
    EXPECT_EQ(LastSent(), "SY3a*") << "and again, for as long as no copy is answered";
    QueueMessage(me.t, "SYb*", kChatTopic);
    Tick();
    EXPECT_EQ(LastSent(), "SY4b*");
    Arrive("YZ2*");  // the second copy arrived: the first never did, the third is answered
    QueueMessage(me.t, "SYc*", kChatTopic);
    Tick();
    EXPECT_EQ(LastSent(), "SY1c*");
    clock.Advance(2100);
    Tick();
    EXPECT_EQ(std::count(me.sent.begin(), me.sent.end(), "SY5a*") +
                  std::count(me.sent.begin(), me.sent.end(), "SY2a*"),
              1)
        << "an arrived message does not leave again";
}

// Two of my messages read as one by a peer that takes each arrival for one message: it
// answers the first and drops the second, which leaves again until it is answered.
TEST_F(TradeSideTest, TheSecondOfTwoMessagesReadAsOneLeavesAgain) {
    LiteralPeer peer("乙", [this](const std::string& bytes) { DataArrived(me.t, bytes); });
    peer.DataArrival(Utf8ToGbk("OK甲*"));
    me.out = nullptr;
    std::vector<std::string> writes;
    me.t.ports.Send = [&](const std::string& text) {
        me.sent.push_back(text);
        writes.push_back(Utf8ToGbk(text));
        return true;
    };
    OfferItem(me.t, 21);
    OfferItem(me.t, 22);
    Tick();
    Tick();
    ASSERT_EQ(writes.size(), 2u);
    peer.DataArrival(writes[0] + writes[1]);  // one read
    writes.clear();
    Drain();
    EXPECT_TRUE(peer.df_item(2).Empty()) << "the peer dropped the robe";
    for (int i = 0; i < 10; ++i) {
        Tick();
        for (const std::string& w : writes) peer.DataArrival(w);
        writes.clear();
        Drain();
    }
    EXPECT_EQ(peer.df_item(1).Name, "木剑");
    EXPECT_EQ(peer.df_item(2).Name, "布衣") << "the robe left again and arrived";
    EXPECT_TRUE(me.Quiet());
}

// The digits run from 1 to 9, so nine unanswered messages use them up. The tenth tick finds a
// message waiting and no digit for it, and that ends the trade.
TEST_F(TradeSideTest, NineUnansweredMessagesAndATenthEndTheTrade) {
    for (int i = 0; i < 10; ++i) QueueMessage(me.t, "SYx*", kChatTopic);
    for (int i = 0; i < 9; ++i) Tick();
    EXPECT_FALSE(me.closed);
    Tick();
    EXPECT_EQ(me.boxes, std::vector<std::string>{"网络不通畅，连接被迫断开"});
    EXPECT_TRUE(me.closed && me.timers_stopped);
    EXPECT_FALSE(me.socket_closed) << "the farewell still goes out as the window closes";
}

// The acknowledgement goes out before the message is acted on. When it fails, the chat line must
// not reach the log, since the peer never learned that it arrived.
TEST_F(TradeSideTest, ALostLinkEndsTheTradeWhateverWasBeingSent) {
    me.link_gone = true;
    Arrive("SY4hi*");  // the acknowledgement cannot leave
    EXPECT_EQ(me.boxes, std::vector<std::string>{"连接已断开"});
    EXPECT_TRUE(me.closed && me.socket_closed);
    EXPECT_FALSE(Logged("乙 -> hi"));
    Arrive("SY5again*");
    EXPECT_EQ(me.boxes.size(), 1u) << "a closed trade does nothing more";
}

// Here the failure comes from the send tick instead of from answering an arrival; the outcome is
// the same.
TEST_F(TradeSideTest, ASendThatFailsEndsTheTrade) {
    QueueMessage(me.t, "SYa*", kChatTopic);
    me.link_gone = true;
    Tick();
    EXPECT_EQ(me.boxes, std::vector<std::string>{"连接已断开"});
    EXPECT_TRUE(me.socket_closed && me.closed);
}

// A second side is needed for the name check because `me` is already linked. The twin gets a
// greeting with its own name and must close without ever counting as linked.
TEST_F(TradeSideTest, TheFarewellAndASameNamedPeerEndTheTrade) {
    Arrive("OVER*");
    EXPECT_EQ(me.boxes, std::vector<std::string>{"对方已断开连接，交易结束。"});
    EXPECT_TRUE(me.closed);
    TradeSide twin;
    MakeSide(twin, "丙", {});
    DataArrived(twin.t, Utf8ToGbk("OK丙*"));
    EXPECT_EQ(twin.boxes, std::vector<std::string>{"双方的角色名重复，不能进行交易！"});
    EXPECT_TRUE(twin.socket_closed && twin.closed);
    EXPECT_FALSE(twin.t.Linked);
}

// The peer greets once; a second greeting in mid-trade renames nobody. A name or chat line
// of the peer's holding line ends or other control characters shows them as blanks, so it
// cannot write lines that look like the game's own.
TEST_F(TradeSideTest, ThePeerGreetsOnceAndCannotStartLinesOfItsOwn) {
    Arrive("OK丙*");
    EXPECT_EQ(me.t.DfName, "乙");
    Arrive("SY1x\r\n※ 交易成功 ※\x01*");
    EXPECT_TRUE(Logged("\r\n乙 -> x  ※ 交易成功 ※ "));
    EXPECT_FALSE(Logged("\r\n※ 交易成功 ※"));
    TradeSide other;
    MakeSide(other, "丁", {});
    DataArrived(other.t, Utf8ToGbk("OK戊\r\n※*"));
    EXPECT_EQ(other.t.DfName, "戊  ※");
}

// Each message leaves in a write of its own, kWriteGapMs at least after the one before, and
// one queued message at most each tick: the answers that fall due as a message leaves wait
// their turn behind it.
TEST_F(TradeSideTest, EveryMessageLeavesInAWriteOfItsOwn) {
    std::vector<uint64_t> at;
    me.t.ports.Send = [&](const std::string& text) {
        me.sent.push_back(text);
        at.push_back(clock.now());
        return true;
    };
    OfferItem(me.t, 21);
    SayQuickPhrase(me.t, 0);
    clock.Advance(400);
    SendTick(me.t);
    DataArrived(me.t, Utf8ToGbk("JY11*SY2hi*"));
    EXPECT_EQ(me.sent.size(), 1u) << "the answers wait their turn";
    Drain();
    Tick();
    ASSERT_EQ(me.sent.size(), 4u);
    EXPECT_EQ(me.sent[0], "WC1" + ItemText(1, Item("木剑")) + "*");
    EXPECT_EQ(me.sent[1], "YZ1*");
    EXPECT_EQ(me.sent[2], "YZ2*");
    EXPECT_EQ(me.sent[3], "SY2朋友你好*");
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], kWriteGapMs) << i;
}

// A peer's flood of valid messages fills no queue: answers to one digit wait once, the log
// keeps its limit, nothing else grows.
TEST_F(TradeSideTest, AFloodOfValidMessagesFillsNoQueue) {
    std::string flood;
    for (int i = 0; i < 20000; ++i) flood += i % 3 ? "JY11*" : "SY2x*";
    DataArrived(me.t, Utf8ToGbk(flood));
    EXPECT_LE(me.t.Outbox.size(), 2u);
    EXPECT_TRUE(me.t.SendList.empty());
    EXPECT_LE(me.t.PeerWillResend.size(), static_cast<size_t>(kTradeDigitCount));
    EXPECT_LE(Len(me.t.Log), kLogLimit);
    Drain();
    EXPECT_EQ(me.sent, (std::vector<std::string>{"YZ2*", "YZ1*", "YZ2*"}))
        << "the first answer at once, then one for each digit";
}

// The link breaks while my completion waits for the peer's answer: the peer may have
// completed, and the box says so.
TEST_F(TradeSideTest, ALinkLostBetweenTheTwoCompletionsIsToldInDoubt) {
    Arrive(PeerOffer(1, 1, Item("布鞋")));
    Arrive("JY21*");
    ClickConfirm(me.t, 1);
    Tick();
    ASSERT_EQ(LastSent(), "JY11*");
    ASSERT_TRUE(CompletionInDoubt(me.t));
    me.link_gone = true;
    QueueMessage(me.t, "SYx*", kChatTopic);
    clock.Advance(kConfirmAloneMs);
    Tick();
    ASSERT_EQ(me.boxes.size(), 1u);
    EXPECT_EQ(Left(me.boxes[0], Len("连接已断开")), "连接已断开");
    EXPECT_NE(me.boxes[0].find("双方的存档可能不一致"), std::string::npos);
    EXPECT_EQ(me.saves, 0) << "the peer's answer never came";
}

// Arrivals may split a message anywhere. The first piece has no star and is kept; the second
// completes it and leaves "SY4" waiting in turn, so only digit 3 is answered.
TEST_F(TradeSideTest, AMessageIsAnsweredOnlyOnceItsEndHasArrived) {
    Arrive("SY3朋友");
    EXPECT_TRUE(me.sent.empty());
    Arrive("你好*SY4");
    EXPECT_EQ(me.sent, std::vector<std::string>{"YZ3*"});
    EXPECT_TRUE(Logged("\r\n乙 -> 朋友你好"));
}

// Each entry breaks one rule: a sequence digit that is 0 or a letter, a withdrawal from slot 11 or
// slot 0 or with a character too many, a confirmation that is neither 0 nor 1 or is missing, a
// malformed answer or farewell, an unknown code, an item text one character short, and an offer
// for slot 11.
TEST_F(TradeSideTest, AnArrivalOutsideTheGrammarIsIgnoredAndNotAnswered) {
    const std::string before = me.t.Log;
    for (const std::string& bad : std::vector<std::string>{
             "SY0hi*", "SYxhi*", "WC1011*", "WC1000*", "WC10100*", "JY12*", "JY1*", "YZ0*", "YZ12*",
             "OVER1*", "ZZ1*", "WC1" + ItemText(1, Item("木剑")).substr(1) + "*",
             "WC1" + ItemText(11, Item("木剑")) + "*"}) {
        Arrive(bad);
    }
    EXPECT_TRUE(me.sent.empty());
    EXPECT_EQ(me.t.Log, before);
    EXPECT_EQ(DfIm(me.t), 0);
    EXPECT_FALSE(me.closed);
}

// A change that makes the peer's offered sword an item no game has.
struct ImpossibleItem {
    // It becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    void (*change)(ItemRec&);
};

class ImpossibleOffer : public TradeSideTest,
                        public ::testing::WithParamInterface<ImpossibleItem> {};

// The first assertion makes sure the changed item still fits the text format. The refusal
// therefore comes from the check of its values, not from a broken message. The last one holds the
// offering side to the same rules, so that no side offers what the other would silently ignore.
TEST_P(ImpossibleOffer, IsNeitherTakenNorAnswered) {
    ItemRec sword = Item("木剑");
    GetParam().change(sword);
    ASSERT_EQ(ItemTextFits(sword), ItemTextFit::kFits);
    Arrive(PeerOffer(1, 1, sword));
    EXPECT_TRUE(me.sent.empty());
    EXPECT_TRUE(me.t.DfItems[1].Empty());
    EXPECT_FALSE(OfferRefusal(sword).empty()) << "nor would this game offer it";
}

// Icon 349 and icon 300 test different things: the first is beyond the range, the second is a
// number whose picture the sample folder lacks. Adding a sample icon 300 would make that case
// fail.
INSTANTIATE_TEST_SUITE_P(
    Items, ImpossibleOffer,
    ::testing::Values(ImpossibleItem{"SkillSixteen", [](ItemRec& i) { i.SP = 16; }},
                      ImpossibleItem{"IconZero", [](ItemRec& i) { i.Pic1 = 0; }},
                      ImpossibleItem{"IconPastTheLast", [](ItemRec& i) { i.Pic1 = 349; }},
                      ImpossibleItem{"IconNotThere", [](ItemRec& i) { i.Pic1 = 300; }},
                      ImpossibleItem{"PictureSetOneHundred", [](ItemRec& i) { i.Pic2 = 100; }},
                      ImpossibleItem{"TypeThree", [](ItemRec& i) { i.Type = 3; }},
                      ImpossibleItem{"NoName", [](ItemRec& i) { i.Name = ""; }},
                      ImpossibleItem{"ControlInName", [](ItemRec& i) { i.Name = "木\x01剑"; }},
                      ImpossibleItem{"Gold", [](ItemRec& i) { i.Name = "金币100"; }},
                      ImpossibleItem{"NegativeWeight", [](ItemRec& i) { i.Weight = -1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TradeSideTest, AnOfferNamedInBytesThatAreNoGbkIsNeitherTakenNorAnswered) {
    // Two bytes that are no GBK read as two characters, so the text keeps its 90.
    std::string bytes = Utf8ToGbk(PeerOffer(1, 1, Item("木剑")));
    // The name is two characters of two bytes each. Replacing all four bytes by two that read as
    // one character each keeps the length of the item text, so only the check of the name can
    // refuse it.
    bytes.replace(bytes.find(Utf8ToGbk("木剑")), 4, "\xFF\xFF");
    DataArrived(me.t, bytes);
    EXPECT_TRUE(me.sent.empty());
    EXPECT_TRUE(me.t.DfItems[1].Empty()) << "it could never be offered on again";
}

// The robe leaves slot 22 for offer 1, then the sword leaves slot 21 for offer 2. Taking offer 1
// back puts the robe into slot 21, the first empty one, and not where it came from. The two ticks
// send the sword's offer as digit 2 and the withdrawal as digit 3.
TEST_F(TradeSideTest, TheRobeOfANewHeroTravelsInItsNinetyCharacters) {
    OfferItem(me.t, 22);
    Tick();
    EXPECT_EQ(LastSent(), "WC1" + ItemText(1, Item("布衣")) + "*");
    EXPECT_EQ(me.t.MyItems[1].Name, "布衣");
    EXPECT_TRUE(me.slots[22].Empty());
    OfferItem(me.t, 21);
    TakeBackOffer(me.t, 1);
    Tick();
    Tick();
    EXPECT_EQ(LastSent(), "WC3001*");
    EXPECT_EQ(me.slots[21].Name, "布衣") << "it comes back into the first empty bag slot";
}

// Each of the three slots fails for one reason: a forging level, a price of six digits, and a name
// of eleven characters. A refused item must neither be queued nor take an offer slot.
TEST_F(TradeSideTest, AForgedOrUnfitItemIsNotOffered) {
    me.slots[21].dzlevel = 1;
    OfferItem(me.t, 21);
    EXPECT_TRUE(Logged("★ 不能交易锻造后的装备 ★"));
    me.slots[22].Money = 100000;
    OfferItem(me.t, 22);
    EXPECT_TRUE(Logged("★ 道具的数值超出交易格式，不能交易 ★"));
    me.slots[23].Name = "一二三四五六七八九十十";
    OfferItem(me.t, 23);
    EXPECT_TRUE(Logged("★ 道具名称超过十个字，不能交易 ★"));
    EXPECT_TRUE(me.t.SendList.empty());
    EXPECT_EQ(me.t.MyItems[1].Name, "");
}

// Eleven robes fill slots 21 to 31 and the first ten move into the offer row; the last stays in
// its bag slot. Ten messages can wait although there are nine digits, because waiting messages
// hold none.
TEST_F(TradeSideTest, TenOffersFillTheRowAndAnEleventhDoesNothing) {
    for (int32_t i = kBagFirst; i < kBagFirst + 11; ++i) me.slots[i] = Item("布衣");
    for (int32_t i = kBagFirst; i < kBagFirst + 11; ++i) OfferItem(me.t, i);
    for (const ItemRec& offered : me.t.MyItems) EXPECT_EQ(offered.Name, "布衣");
    EXPECT_EQ(me.slots[kBagFirst + 10].Name, "布衣");
    EXPECT_EQ(me.t.SendList.size(), 10u) << "offers are queued whatever waits";
}

// The peer's 1 agreed to the items as they were. A new offer changes them, so the agreement has to
// be given again.
TEST_F(TradeSideTest, AnOfferOfMineClearsBothBoxes) {
    Arrive(PeerOffer(1, 1, Item("布鞋")));
    Arrive("JY21*");
    EXPECT_EQ(me.t.CDF, 1);
    OfferItem(me.t, 21);
    EXPECT_EQ(me.t.CDF, 0);
    EXPECT_EQ(me.t.CMY, 0);
}

// Two waiting messages make the link busy, one does not: after a tick only b waits and the click
// is taken. The queued text is "JY1*" without a sequence digit, which is put in when it leaves.
TEST_F(TradeSideTest, TheBoxRefusesAndGoesBackWhileTheLinkIsBusyOrDown) {
    QueueMessage(me.t, "SYa*", kChatTopic);
    QueueMessage(me.t, "SYb*", kChatTopic);
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.t.CMY, 0);
    EXPECT_TRUE(Logged("■ 任务忙 请不要按的太快 ■"));
    Tick();
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.t.CMY, 1);
    EXPECT_EQ(me.t.SendList.back().text, "JY1*");
    ClickConfirm(me.t, 0);
    EXPECT_EQ(me.t.CMY, 1) << "not while my 1 is unanswered";
    me.t.Linked = false;
    me.t.SendList.clear();
    ClickConfirm(me.t, 0);
    EXPECT_TRUE(Logged("■ 没有连接 请稍后 ■"));
    EXPECT_EQ(me.t.CMY, 1);
}

// The offer blocks the box while it waits and until its answer arrives, because before that the
// peer may not know what it would be agreeing to.
TEST_F(TradeSideTest, NoConfirmationBeforeMyOfferIsAnswered) {
    OfferItem(me.t, 21);
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.t.CMY, 0);
    Tick();
    Arrive("YZ1*");
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.t.CMY, 1);
}

// Slots 21 to 23 hold the starting items and the loop fills the rest except the last two. Three
// items from the peer need three places, and with no offer of mine none becomes free.
TEST_F(TradeSideTest, NoRoomForThePeersItemsClearsTheBox) {
    for (int32_t i = kBagFirst + 3; i <= kBagLast - 2; ++i) me.slots[i] = Item("布衣");
    Arrive(PeerOffer(1, 1, Item("布鞋")));
    Arrive(PeerOffer(2, 2, Item("布鞋")));
    Arrive(PeerOffer(3, 3, Item("布鞋")));
    // An empty list keeps the busy check from refusing first, and lets the last line prove that no
    // confirmation was queued.
    me.t.SendList.clear();
    ClickConfirm(me.t, 1);
    EXPECT_TRUE(Logged("■ 你的道具栏剩余容量不足 不能完成交易操作 ■"));
    EXPECT_EQ(me.t.CMY, 0);
    EXPECT_TRUE(me.t.SendList.empty());
}

// The peer's "1" left before it took my offer, which cleared its box there: my "1" would
// complete here and not there. It is answered at once, but my box cannot be checked on it
// until the peer's "0" or a new "1" comes. (A "1" that arrives while my offer still waits is
// cleared by the offer as it leaves.)
TEST_F(TradeSideTest, APeersOneThatCrossedMyOfferCannotBeConfirmedOn) {
    OfferItem(me.t, 21);
    Arrive("JY11*");
    EXPECT_EQ(me.t.CDF, 0) << "not shown while my offer waits";
    EXPECT_EQ(LastSent(), "YZ1*") << "answered at once";
    Tick();
    EXPECT_EQ(LastSent(), "WC1" + ItemText(1, Item("木剑")) + "*");
    EXPECT_EQ(me.t.CDF, 0);
    Arrive("JY21*");  // crossed my offer on the wire
    EXPECT_EQ(me.t.CDF, 1) << "shown as it came";
    Arrive("YZ1*");  // the peer took my offer after its "1": its box is clear there
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.t.CMY, 0);
    EXPECT_TRUE(Logged(TradeVariant().confirm_busy));
    Arrive("JY30*");
    Arrive("JY41*");  // the peer confirms what it now sees
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.t.CMY, 1);
}

// Completion needs both boxes set and my 1 answered. The first "YZ1*" answers my offer and frees
// digit 1, which my confirmation then takes, so the second "YZ1*" is the one that completes the
// trade. The save holds two pairs of shoes: my own from slot 23 and the peer's in slot 21, which
// the sword left empty.
TEST_F(TradeSideTest, BothConfirmedCompletesOnceMyOneIsAnswered) {
    OfferItem(me.t, 21);
    Tick();
    Arrive("YZ1*");
    Arrive(PeerOffer(1, 1, Item("布鞋")));
    Arrive("JY21*");
    ClickConfirm(me.t, 1);
    EXPECT_EQ(me.saves, 0) << "not before the peer has my 1";
    Tick();
    EXPECT_EQ(LastSent(), "JY11*");
    Arrive("YZ1*");
    EXPECT_EQ(me.saves, 1);
    EXPECT_TRUE(Logged("※ 交易成功 ※"));
    EXPECT_EQ(me.slots[21].Name, "布鞋") << "into the first empty bag slot";
    EXPECT_TRUE(me.t.MyItems[1].Empty() && me.t.DfItems[1].Empty());
    EXPECT_EQ(me.t.CMY, 0);
    EXPECT_EQ(me.t.CDF, 0);
    EXPECT_EQ(me.t.SendList.back().text, "JY0*");
    const std::vector<std::string> saved = me.SavedNames();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "布鞋"), 2);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "木剑"), 0);
}

// A star ends a message, so one inside a chat line would cut it short at the peer; only the log
// keeps it as typed. The phrase and the next line then fill the queue to two, and further ones are
// refused with a busy line that differs between typed text and quick phrases. Once unlinked, the
// missing link is logged even though messages still wait.
TEST_F(TradeSideTest, ChatLinesGoOutWithTheirStarsMadeFullWidth) {
    EXPECT_TRUE(SendChat(me.t, "一把*好剑"));
    Tick();
    EXPECT_EQ(LastSent(), "SY1一把＊好剑*");
    EXPECT_TRUE(Logged("\r\n一把*好剑")) << "my own line carries no name";
    EXPECT_TRUE(SayQuickPhrase(me.t, 0));
    EXPECT_TRUE(Say(me.t, "再见"));
    EXPECT_FALSE(Say(me.t, "还有"));
    EXPECT_TRUE(Logged(TradeVariant().say_busy));
    EXPECT_FALSE(SayQuickPhrase(me.t, 3));
    EXPECT_TRUE(Logged("■ 任务忙 请放慢速度 ■"));
    me.t.Linked = false;
    EXPECT_FALSE(SendChat(me.t, "x"));
    EXPECT_FALSE(SayQuickPhrase(me.t, 1));
    EXPECT_TRUE(Logged("■ 没有连接 请稍后 ■"));
}

// The log starts just short of the limit, so the received line takes it over. My own line then
// cuts it from the front to `kLogKeep` characters, its newest text last. The hundred lines after
// that bring over 100000 characters, which a separate upper bound has to hold.
TEST_F(TradeSideTest, OnlyAChatLineCutsALongLog) {
    me.t.Log = std::string(7990, 'x');
    Arrive("SY1" + std::string(20, 'y') + "*");
    EXPECT_GT(Len(me.t.Log), kLogMax) << "a received line does not cut it";
    ASSERT_TRUE(Say(me.t, "好"));
    EXPECT_EQ(Len(me.t.Log), kLogKeep);
    EXPECT_EQ(Right(me.t.Log, 3), "\r\n好");
    // A peer's flood of lines cannot grow it without end.
    const std::string line = "SY1" + std::string(1000, 'z') + "*";
    for (int i = 0; i < 100; ++i) Arrive(line);
    EXPECT_LE(Len(me.t.Log), kLogLimit);
}

// The whole text is compared, so a change to the wording or its line breaks has to be made here
// too. The block brings its own leading breaks, since the "x" before it ends without one.
TEST_F(TradeSideTest, TheHelpBlockFollowsTwoEmptyLines) {
    me.t.Log = "x";
    AddHelpBlock(me.t);
    EXPECT_EQ(me.t.Log,
              "x\r\n\r\n■和对方建立连接后：\r\n■\r\n"
              "■鼠标左键单击道具栏中的道具，可以把道具放到交换栏中\r\n"
              "■鼠标右键单击道具栏中的道具，可以丢弃该道具\r\n"
              "■鼠标单击交换栏中的道具，可以把道具放回道具栏中\r\n"
              "■当双方都按下交易按钮时，道具将被交换。\r\n"
              "■当一方按下交易按钮后，任何一方改动了道具，交易状态将还原。\r\n");
}

}  // namespace
}  // namespace kz::test

// Two sides of a trade whose messages cross on the way: a withdrawal racing a confirmation,
// both sides confirming at once, a resend that would land behind a newer withdrawal. In
// none may an item be duplicated or lost: the items of both save files together stay what
// they were, and at rest each side sees what the other really offers and confirms.
#include <algorithm>

#include "trade/trade_chat.h"
#include "trade/trade_fixture.h"
#include "trade/trade_offers.h"

namespace kz::test {
namespace {

constexpr const char* kSword = "木剑";  // A's items, in A's bag slots 21 and 22
constexpr const char* kRobe = "布衣";
constexpr const char* kShoes = "布鞋";  // B's item, in B's bag slot 21

struct CrossingCase {
    const char* name;
    // Steps, one a word: "A+21" offer bag slot 21, "A-1" take back offer 1, "A=1" / "A=0"
    // the player turns `CMY`, "A>" one send tick, "A<" every message on its way to A
    // arrives ("A<1" only the first), "xA" the first message on its way to A is lost,
    // "A:hi" a chat line, "w2100" time passes, "~" both sides run until they rest.
    std::vector<std::string> steps;
    const char* sword_with;  // where the sword ends: "A" or "B"
    const char* shoes_with;
};

class Crossing : public TradeTest, public ::testing::WithParamInterface<CrossingCase> {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        MakeSide(a, "甲", {kSword, kRobe});
        MakeSide(b, "乙", {kShoes});
        Link(a, to_b, b, to_a);
    }

    void Run(const std::string& step) {
        if (step == "~") return Settle(a, to_b, b, to_a);
        if (step[0] == 'w') return clock.Advance(std::stoul(step.substr(1)));
        if (step[0] == 'x') {
            Pipe& pipe = step[1] == 'A' ? to_a : to_b;
            ASSERT_FALSE(pipe.empty()) << step;
            pipe.pop_front();
            return;
        }
        TradeSide& side = step[0] == 'A' ? a : b;
        const std::string rest = step.substr(2);
        switch (step[1]) {
            case '+':
                return OfferItem(side.t, std::stoi(rest));
            case '-':
                return TakeBackOffer(side.t, std::stoi(rest));
            case '=':
                return ClickConfirm(side.t, std::stoi(rest));
            case '>':
                return SendTick(side.t);
            case ':':
                ASSERT_TRUE(Say(side.t, rest));
                return;
            case '<':
                return Deliver(step[0] == 'A' ? to_a : to_b, side, rest.empty() ? -1 : 1);
        }
        FAIL() << "no such step " << step;
    }

    TradeSide a, b;
    Pipe to_a, to_b;
};

TEST_P(Crossing, NoItemIsDuplicatedOrLost) {
    for (const std::string& step : GetParam().steps) {
        Run(step);
        ASSERT_FALSE(a.closed || b.closed) << "after " << step;
    }
    Settle(a, to_b, b, to_a);

    // At rest each side sees the other as it is.
    for (int32_t k = 1; k <= kOfferSlotCount; ++k) {
        EXPECT_EQ(a.t.MyItems[k].Name, b.t.DfItems[k].Name) << "A's offer slot " << k;
        EXPECT_EQ(b.t.MyItems[k].Name, a.t.DfItems[k].Name) << "B's offer slot " << k;
    }
    EXPECT_EQ(a.t.CMY, b.t.CDF);
    EXPECT_EQ(b.t.CMY, a.t.CDF);
    EXPECT_EQ(a.saves, b.saves) << "one side completed alone";

    // The two save files together hold every item exactly once.
    std::vector<std::string> items = a.SavedNames();
    const std::vector<std::string> b_items = b.SavedNames();
    items.insert(items.end(), b_items.begin(), b_items.end());
    std::sort(items.begin(), items.end());
    std::vector<std::string> all = {kSword, kRobe, kShoes};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(items, all);
    const std::vector<std::string> a_items = a.SavedNames();
    const auto has = [](const std::vector<std::string>& names, const char* item) {
        return std::find(names.begin(), names.end(), item) != names.end();
    };
    EXPECT_EQ(has(a_items, kSword) ? "A" : "B", std::string(GetParam().sword_with));
    EXPECT_EQ(has(a_items, kShoes) ? "A" : "B", std::string(GetParam().shoes_with));
    EXPECT_TRUE(a.boxes.empty() && b.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Crossing,
    ::testing::Values(
        CrossingCase{"OneAfterTheOther", {"A+21", "B+21", "~", "A=1", "~", "B=1"}, "B", "A"},
        CrossingCase{"BothConfirmAtOnce",
                     {"A+21", "B+21", "~", "A=1", "B=1", "A>", "B>", "A<", "B<"},
                     "B",
                     "A"},
        CrossingCase{"BothConfirmsCrossOnTheWire",
                     {"A+21", "B+21", "~", "A=1", "B=1", "A>", "B>", "B<", "A<"},
                     "B",
                     "A"},
        // B had confirmed; A's "1" is on its way when B takes its shoes back.
        CrossingCase{"AWithdrawalQueuedWhenTheConfirmationArrives",
                     {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B-1", "B<"},
                     "A",
                     "B"},
        CrossingCase{"AWithdrawalSentWhenTheConfirmationArrives",
                     {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B-1", "B>", "B<"},
                     "A",
                     "B"},
        CrossingCase{"AWithdrawalAndThenAgreementAgain",
                     {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B-1", "B<", "~", "B+21", "~",
                      "A=1", "~", "B=1"},
                     "B",
                     "A"},
        // B takes its confirmation back while A's "1" is on its way.
        CrossingCase{"AnUncheckQueuedWhenTheConfirmationArrives",
                     {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B=0", "B<"},
                     "A",
                     "B"},
        // B offers one more item while A's "1" is on its way.
        CrossingCase{"AnOfferQueuedWhenTheConfirmationArrives",
                     {"A+21", "~", "B=1", "~", "A=1", "A>", "B+21", "B<"},
                     "A",
                     "B"},
        // A's offer is unanswered for 2100 ms, A has since withdrawn it: the offer must not
        // leave again behind the withdrawal.
        CrossingCase{"AResendWouldLandBehindANewerWithdrawal",
                     {"B+21", "~", "A+21", "A>", "w2100", "A-1", "B:hi", "B>", "A<", "A>", "A>",
                      "B<", "~", "A=1", "~", "B=1"},
                     "A",
                     "A"},
        // A confirms at once after offering; the offer's answer is late and it leaves again.
        CrossingCase{"AConfirmationRightAfterAnOffer",
                     {"B+21", "~", "A+21", "A=1", "A>", "A>", "w2100", "B:hi", "B>", "A<", "A>",
                      "B<", "~", "A=1", "~", "B=1"},
                     "B",
                     "A"},
        // A offers one more item while its own "1" is on its way.
        CrossingCase{"AnOfferWhileMyConfirmationTravels",
                     {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "A+22", "B<"},
                     "B",
                     "A"},
        // The answer to A's offer is lost; the answer to its withdrawal arrives.
        CrossingCase{"TheAnswerToAnOfferIsLost",
                     {"B+21", "~", "A+21", "A>", "A-1", "A>", "B<", "xA", "A<", "w2100", "B:hi",
                      "~", "A=1", "~", "B=1"},
                     "A",
                     "A"},
        // A's confirmation is answered late: it leaves again, and the copy must not make B
        // see a confirmation A no longer stands by.
        CrossingCase{"AConfirmationAnsweredLate",
                     {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "w2100", "B:hi", "B>", "A<",
                      "A>", "B<", "~", "A+22", "~"},
                     "B",
                     "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TradeTest, AFailedSaveKeepsTheSlotsAndSaysSo) {
    TradeSide a, b;
    Pipe to_a, to_b;
    MakeSide(a, "甲", {kSword});
    MakeSide(b, "乙", {kShoes});
    Link(a, to_b, b, to_a);
    OfferItem(a.t, 21);
    OfferItem(b.t, 21);
    Settle(a, to_b, b, to_a);
    ClickConfirm(b.t, 1);
    Settle(a, to_b, b, to_a);
    std::filesystem::remove(a.file);  // SaveItems finds no save to write
    ClickConfirm(a.t, 1);
    Settle(a, to_b, b, to_a);
    EXPECT_EQ(b.saves, 1);
    EXPECT_EQ(a.saves, 0);
    EXPECT_NE(a.t.Log.find(kSaveFailedLine), std::string::npos);
    EXPECT_EQ(a.t.Log.find(kTradeDoneLine), std::string::npos);
    EXPECT_EQ(a.t.CMY, 0);
    EXPECT_EQ(a.WhereIs(kSword), "offer") << "the slots and offers stay as they were";
    EXPECT_EQ(a.WhereIs(kShoes), "");
    EXPECT_EQ(a.t.DfItems[1].Name, kShoes);
}

}  // namespace
}  // namespace kz::test

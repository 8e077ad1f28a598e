// Two sides of a trade whose messages cross on the way: a withdrawal racing a confirmation,
// both sides confirming at once, a resend that would land behind a newer withdrawal. In
// none may an item be duplicated or lost: the items of both save files together stay what
// they were, and at rest each side sees what the other really offers and confirms. Every
// case runs between two games of ours, and against a peer that keeps the protocol to the
// letter on either side, whose reads run writes together and cut them at random.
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
    // Where they end when B keeps the protocol to the letter; nothing where that cannot be
    // told (below).
    const char* literal_sword_with = nullptr;
    const char* literal_shoes_with = nullptr;
    // Whether A may keep the protocol to the letter (below).
    bool literal_a = true;
};

// Who plays the two sides.
enum class Pairing { kOurs, kLiteralB, kLiteralA };

struct CrossingRun {
    CrossingCase c;
    Pairing pairing;
    uint32_t seed;  // of the reads; 0: every write is read alone
};

void PrintTo(const CrossingRun& run, std::ostream* os) {
    *os << run.c.name;
}

class Crossing : public TradeTest, public ::testing::WithParamInterface<CrossingRun> {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        const CrossingRun& run = GetParam();
        rng_.seed(run.seed);
        if (run.pairing == Pairing::kLiteralA) {
            literal_ = std::make_unique<LiteralPeer>(
                "甲", [this](const std::string& b) { to_b.push_back(b); });
            literal_->Fill({Item(kSword), Item(kRobe)});
            MakeSide(b, "乙", {kShoes});
            a_party_ = std::make_unique<LiteralParty>(*literal_);
            b_party_ = std::make_unique<OurParty>(b);
            LinkWithLiteral(b, to_b, to_a);
        } else if (run.pairing == Pairing::kLiteralB) {
            MakeSide(a, "甲", {kSword, kRobe});
            literal_ = std::make_unique<LiteralPeer>(
                "乙", [this](const std::string& bytes) { to_a.push_back(bytes); });
            literal_->Fill({Item(kShoes)});
            a_party_ = std::make_unique<OurParty>(a);
            b_party_ = std::make_unique<LiteralParty>(*literal_);
            LinkWithLiteral(a, to_a, to_b);
        } else {
            MakeSide(a, "甲", {kSword, kRobe});
            MakeSide(b, "乙", {kShoes});
            Link(a, to_b, b, to_a);
            a_party_ = std::make_unique<OurParty>(a);
            b_party_ = std::make_unique<OurParty>(b);
        }
    }

    // Our side and the literal peer greet each other; `in` is what reaches ours.
    void LinkWithLiteral(TradeSide& ours, Pipe& in, Pipe& out) {
        ours.out = &out;
        ASSERT_TRUE(SendNow(ours.t, GreetingText(ours.name)));
        literal_->DataArrival(out.front());
        out.pop_front();
        literal_->Greet();
        DataArrived(ours.t, in.front());
        in.pop_front();
        ASSERT_TRUE(ours.t.Linked && literal_->linked());
    }

    // Delivers up to `count` writes on their way to a side (all with -1), read as the seed
    // has it.
    void DeliverTo(Pipe& pipe, Party& to, int count = -1) {
        std::vector<std::string> writes;
        for (; !pipe.empty() && count != 0; --count) {
            writes.push_back(pipe.front());
            pipe.pop_front();
        }
        std::vector<std::string> reads = GetParam().seed == 0 ? writes : RandomReads(writes, rng_);
        if (to.ReadsAllAtOnce() && !writes.empty()) {
            std::string all;
            for (const std::string& w : writes) all += w;
            reads = {all};
        }
        for (const std::string& read : reads) to.Arrive(read);
    }

    // Send ticks and deliveries until nothing more moves, 400 ms a round.
    void Rest() {
        for (int round = 0; round < 80; ++round) {
            if (a_party_->Quiet() && b_party_->Quiet() && to_a.empty() && to_b.empty()) return;
            clock.Advance(400);
            a_party_->Tick();
            b_party_->Tick();
            DeliverTo(to_b, *b_party_);
            DeliverTo(to_a, *a_party_);
            clock.Advance(kWriteGapMs);
            a_party_->Flush();
            b_party_->Flush();
            DeliverTo(to_b, *b_party_);
            DeliverTo(to_a, *a_party_);
        }
        ADD_FAILURE() << "the two sides never came to rest: A " << a_party_->Quiet() << ", B "
                      << b_party_->Quiet() << ", to A " << to_a.size() << ", to B " << to_b.size();
    }

    void Run(const std::string& step) {
        if (step == "~") return Rest();
        if (step[0] == 'w') return clock.Advance(std::stoul(step.substr(1)));
        if (step[0] == 'x') {
            // (Where a literal peer lost what it was to answer, nothing is on its way.)
            Pipe& pipe = step[1] == 'A' ? to_a : to_b;
            ASSERT_TRUE(!pipe.empty() || GetParam().seed != 0) << step;
            if (!pipe.empty()) pipe.pop_front();
            return;
        }
        Party& side = step[0] == 'A' ? *a_party_ : *b_party_;
        const std::string rest = step.substr(2);
        // Every step takes a moment: the writes that waited for their turn leave.
        clock.Advance(kWriteGapMs);
        a_party_->Flush();
        b_party_->Flush();
        switch (step[1]) {
            case '+':
                return side.Offer(std::stoi(rest));
            case '-':
                return side.TakeBack(std::stoi(rest));
            case '=':
                return side.Confirm(std::stoi(rest));
            case '>':
                return side.Tick();
            case ':':
                ASSERT_TRUE(side.Say(rest));
                return;
            case '<':
                return DeliverTo(step[0] == 'A' ? to_a : to_b, side, rest.empty() ? -1 : 1);
        }
        FAIL() << "no such step " << step;
    }

    TradeSide a, b;
    Pipe to_a, to_b;
    std::unique_ptr<LiteralPeer> literal_;
    std::unique_ptr<Party> a_party_, b_party_;
    std::mt19937 rng_;
};

TEST_P(Crossing, NoItemIsDuplicatedOrLost) {
    const CrossingCase& c = GetParam().c;
    for (const std::string& step : c.steps) {
        Run(step);
        ASSERT_FALSE(a_party_->Closed() || b_party_->Closed()) << "after " << step;
    }
    Rest();
    // A peer that keeps the protocol to the letter and lost an answer of mine sends its
    // message again, behind whatever it sent since (an offer behind its own withdrawal, an
    // offer or a "1" behind its completion): what arrives is exactly what its player doing
    // the same again would send, and it is taken so. Such runs cannot be counted.
    if (literal_ && literal_->resends() > 0 && GetParam().seed != 0) {
        GTEST_SKIP() << "the literal peer sent a message again after losing an answer";
    }

    // At rest each side sees the other as it is.
    for (int32_t k = 1; k <= kOfferSlotCount; ++k) {
        EXPECT_EQ(a_party_->MyOffer(k), b_party_->PeerOffer(k)) << "A's offer slot " << k;
        EXPECT_EQ(b_party_->MyOffer(k), a_party_->PeerOffer(k)) << "B's offer slot " << k;
    }
    if (GetParam().pairing == Pairing::kOurs) {
        EXPECT_EQ(a_party_->MyBox(), b_party_->PeerBox());
        EXPECT_EQ(b_party_->MyBox(), a_party_->PeerBox());
    }
    EXPECT_EQ(a_party_->Completions(), b_party_->Completions()) << "one side completed alone";

    // The two save files together hold every item exactly once.
    const std::vector<std::string> a_items = a_party_->SavedNames();
    std::vector<std::string> items = a_items;
    const std::vector<std::string> b_items = b_party_->SavedNames();
    items.insert(items.end(), b_items.begin(), b_items.end());
    std::sort(items.begin(), items.end());
    std::vector<std::string> all = {kSword, kRobe, kShoes};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(items, all);
    const auto has = [](const std::vector<std::string>& names, const char* item) {
        return std::find(names.begin(), names.end(), item) != names.end();
    };
    // Where reads lose messages of the literal peer's, what it sends again may clear the
    // boxes once more, so the outcome is the table's only where every write is read alone.
    if (GetParam().seed == 0) {
        const bool literal_b = GetParam().pairing == Pairing::kLiteralB;
        EXPECT_EQ(has(a_items, kSword) ? "A" : "B",
                  std::string(literal_b ? c.literal_sword_with : c.sword_with));
        EXPECT_EQ(has(a_items, kShoes) ? "A" : "B",
                  std::string(literal_b ? c.literal_shoes_with : c.shoes_with));
    }
    EXPECT_TRUE(a.boxes.empty() && b.boxes.empty());
}

// A game of ours refuses its player every change while its "1" stands (the peer may be
// completing on it), so where B changes its mind after confirming, two games of ours
// complete; a peer that keeps the protocol to the letter makes the change. Where that
// change is made just before A's "1" reaches B and sent after B's answer to it, the wire
// shows exactly what B's completion followed by the same change would show (a completion is
// told to nobody): those cases have no literal outcome and run between games of ours only.
const CrossingCase kCases[] = {
    CrossingCase{"OneAfterTheOther", {"A+21", "B+21", "~", "A=1", "~", "B=1"}, "B", "A", "B", "A"},
    CrossingCase{"BothConfirmAtOnce",
                 {"A+21", "B+21", "~", "A=1", "B=1", "A>", "B>", "A<", "B<"},
                 "B",
                 "A",
                 "B",
                 "A"},
    CrossingCase{"BothConfirmsCrossOnTheWire",
                 {"A+21", "B+21", "~", "A=1", "B=1", "A>", "B>", "B<", "A<"},
                 "B",
                 "A",
                 "B",
                 "A"},
    // B had confirmed; A's "1" is on its way when B takes its shoes back.
    CrossingCase{"AWithdrawalQueuedWhenTheConfirmationArrives",
                 {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B-1", "B<"},
                 "B",
                 "A"},
    CrossingCase{"AWithdrawalSentWhenTheConfirmationArrives",
                 {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B-1", "B>", "B<"},
                 "B",
                 "A",
                 "A",
                 "B"},
    CrossingCase{"AWithdrawalAndThenAgreementAgain",
                 {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B-1", "B<", "~", "B+21", "~",
                  "A=1", "~", "B=1"},
                 "A",
                 "A"},
    // B takes its confirmation back while A's "1" is on its way.
    CrossingCase{"AnUncheckQueuedWhenTheConfirmationArrives",
                 {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "B=0", "B<"},
                 "B",
                 "A"},
    // B offers one more item while A's "1" is on its way.
    CrossingCase{"AnOfferQueuedWhenTheConfirmationArrives",
                 {"A+21", "~", "B=1", "~", "A=1", "A>", "B+21", "B<"},
                 "B",
                 "B"},
    // A's offer is unanswered for 2100 ms, A has since withdrawn it: the offer must not
    // leave again behind the withdrawal.
    CrossingCase{"AResendWouldLandBehindANewerWithdrawal",
                 {"B+21", "~", "A+21", "A>", "w2100", "A-1", "B:hi", "B>", "A<", "A>", "A>", "B<",
                  "~", "A=1", "~", "B=1"},
                 "A",
                 "A",
                 "A",
                 "A"},
    // A confirms at once after offering; the offer's answer is late and it leaves again.
    CrossingCase{"AConfirmationRightAfterAnOffer",
                 {"B+21", "~", "A+21", "A=1", "A>", "A>", "w2100", "B:hi", "B>", "A<", "A>", "B<",
                  "~", "A=1", "~", "B=1"},
                 "B",
                 "A",
                 "B",
                 "A"},
    // A offers one more item while its own "1" is on its way.
    CrossingCase{"AnOfferWhileMyConfirmationTravels",
                 {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "A+22", "B<"},
                 "B",
                 "A",
                 "B",
                 "A"},
    // The answer to A's offer is lost; the answer to its withdrawal arrives. (A literal A
    // sends the offer again behind its withdrawal, and nothing tells that from its player
    // offering the sword anew.)
    CrossingCase{"TheAnswerToAnOfferIsLost",
                 {"B+21", "~", "A+21", "A>", "A-1", "A>", "B<", "xA", "A<", "w2100", "B:hi", "~",
                  "A=1", "~", "B=1"},
                 "A",
                 "A",
                 "A",
                 "A",
                 false},
    // A's confirmation is answered late: it leaves again, and the copy must not make B
    // see a confirmation A no longer stands by.
    CrossingCase{"AConfirmationAnsweredLate",
                 {"A+21", "B+21", "~", "B=1", "~", "A=1", "A>", "w2100", "B:hi", "B>", "A<", "A>",
                  "B<", "~", "A+22", "~"},
                 "B",
                 "A",
                 "B",
                 "A"},
};

std::vector<CrossingRun> Runs() {
    std::vector<CrossingRun> runs;
    for (const CrossingCase& c : kCases) {
        runs.push_back({c, Pairing::kOurs, 0});
        for (uint32_t seed = 0; seed < 10; ++seed) {
            if (c.literal_a) runs.push_back({c, Pairing::kLiteralA, seed});
            if (c.literal_sword_with) runs.push_back({c, Pairing::kLiteralB, seed});
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Cases, Crossing, ::testing::ValuesIn(Runs()), [](const auto& info) {
    const CrossingRun& run = info.param;
    const char* pairing = run.pairing == Pairing::kOurs       ? "Ours"
                          : run.pairing == Pairing::kLiteralB ? "LiteralB"
                                                              : "LiteralA";
    return std::string(run.c.name) + "_" + pairing + "_" + std::to_string(run.seed);
});

// A save that fails when the exchange is done, on the side that completes first (B: A's "1"
// completes it) or on the other: the exchange stands, the player is told why the trade waits
// and what to free, nothing new is offered meanwhile, and the save is tried again until it
// works. Then both files together hold every item once.
class FailedSave : public TradeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSave, KeepsTheExchangeAndTriesAgain) {
    TradeSide a, b;
    Pipe to_a, to_b;
    MakeSide(a, "甲", {kSword, kRobe});
    MakeSide(b, "乙", {kShoes});
    Link(a, to_b, b, to_a);
    OfferItem(a.t, 21);
    OfferItem(b.t, 21);
    Settle(a, to_b, b, to_a);
    ClickConfirm(b.t, 1);
    Settle(a, to_b, b, to_a);
    TradeSide& failing = GetParam() ? b : a;
    const std::filesystem::path kept = failing.file.string() + ".kept";
    std::filesystem::rename(failing.file, kept);  // SaveItems finds no save to write
    ClickConfirm(a.t, 1);
    Settle(a, to_b, b, to_a);
    EXPECT_EQ(a.WhereIs(kShoes), "bag") << "the exchange stands on both sides";
    EXPECT_EQ(b.WhereIs(kSword), "bag");
    EXPECT_TRUE(failing.t.SavePending);
    EXPECT_NE(failing.t.Log.find(SaveRetryLine("存档失败")), std::string::npos);
    OfferItem(failing.t, &failing == &a ? 22 : 21);  // the robe, or the sword received
    EXPECT_NE(failing.t.Log.find(kSaveWaitLine), std::string::npos);
    EXPECT_TRUE(failing.t.SendList.empty()) << "no new trade while the last one is unsaved";

    EXPECT_EQ(FinalSave(failing.t), UnsavedText("存档失败"))
        << "a window closing now tells the player";
    std::filesystem::rename(kept, failing.file);
    clock.Advance(400);
    SendTick(failing.t);
    EXPECT_FALSE(failing.t.SavePending);
    EXPECT_EQ(Right(failing.t.Log, Len(kTradeDoneLine)), kTradeDoneLine);
    std::vector<std::string> items = a.SavedNames();
    const std::vector<std::string> b_items = b.SavedNames();
    items.insert(items.end(), b_items.begin(), b_items.end());
    std::sort(items.begin(), items.end());
    std::vector<std::string> all = {kSword, kRobe, kShoes};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(items, all);
    EXPECT_EQ(b.SavedNames(), std::vector<std::string>{kSword});
}

INSTANTIATE_TEST_SUITE_P(Sides, FailedSave, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "OnTheSideThatCompletesFirst" : "OnTheOtherSide");
});

}  // namespace
}  // namespace kz::test

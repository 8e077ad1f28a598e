// Trade sides without a window: each `TradeSide` is one side's trade state with its own
// item slots and save file; its messages go into a pipe towards the other side, which the
// test delivers when it wants, so arrivals can be made to cross.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/save_template.h"
#include "platform/core/clock.h"
#include "platform/text/text.h"
#include "test_folder.h"
#include "trade/literal_peer.h"
#include "trade/trade_chat.h"
#include "trade/trade_offers.h"
#include "trade/trade_protocol.h"
#include "world/hooks.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz::test {

using Pipe = std::deque<std::string>;  // messages on their way, each one send's GBK bytes

struct TradeSide {
    std::string name;
    std::filesystem::path file;  // the save file
    CheckedArray<ItemRec, 1, kItemSlotCount> slots;
    TradeState t;
    Pipe* out = nullptr;             // towards the peer
    std::vector<std::string> sent;   // every message sent, UTF-8, in order
    std::vector<std::string> boxes;  // every message box
    bool link_gone = false;          // sends fail
    int saves = 0;
    bool closed = false, socket_closed = false, timers_stopped = false;

    void Start(const std::string& id, const std::filesystem::path& save) {
        name = id;
        file = save;
        t.Slots = &slots;
        ResetTrade(t);
        t.MyName = id;
        t.ports.Send = [this](const std::string& text) {
            if (link_gone) return false;
            sent.push_back(text);
            if (out) out->push_back(Utf8ToGbk(text));
            return true;
        };
        t.ports.Box = [this](const std::string& text) { boxes.push_back(text); };
        t.ports.StopTimers = [this] { timers_stopped = true; };
        t.ports.CloseSocket = [this] { socket_closed = true; };
        t.ports.Close = [this] { closed = true; };
        t.ports.Save = [this] { return Save() ? std::string() : std::string("存档失败"); };
    }

    // `SaveItems` of this side's slots into its file, as the game saves the hero's.
    bool Save() {
        Hero.ID = name;
        Hero.ItemSlots = slots;
        HeroSaveFile = file;
        try {
            SaveItems();
        } catch (const std::exception&) {
            return false;
        }
        ++saves;
        return true;
    }

    // Nothing of this side is on its way or waiting.
    bool Quiet() const {
        if (!t.SendList.empty() || !t.Outbox.empty()) return false;
        for (uint64_t sent : t.YzTime) {
            if (sent != 0) return false;
        }
        return true;
    }

    // The names of every item in the save file.
    std::vector<std::string> SavedNames() const {
        std::vector<std::string> names;
        const SavedHero saved = LoadSaveFile(file, name);
        for (const ItemRec& item : saved.hero.ItemSlots) {
            if (!item.Empty()) names.push_back(item.Name);
        }
        return names;
    }

    // Where an item of that name is in memory: "bag", "offer" or "".
    std::string WhereIs(const std::string& item) const {
        for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
            if (slots[i].Name == item) return "bag";
        }
        for (const ItemRec& offered : t.MyItems) {
            if (offered.Name == item) return "offer";
        }
        return "";
    }
};

// The reads in which a peer takes what was written: writes run together into one read or a
// write is cut in two, at random. A game of ours cuts what arrives at its "*" ends again; a
// peer that keeps the protocol to the letter loses every read that is not one whole message.
inline std::vector<std::string> RandomReads(const std::vector<std::string>& writes,
                                            std::mt19937& rng) {
    std::vector<std::string> reads;
    bool run_on = false;
    for (const std::string& write : writes) {
        std::string rest = write;
        if (rest.size() > 1 && rng() % 8 == 0) {
            const size_t cut = 1 + rng() % (rest.size() - 1);
            if (run_on && !reads.empty()) {
                reads.back() += rest.substr(0, cut);
            } else {
                reads.push_back(rest.substr(0, cut));
            }
            rest = rest.substr(cut);
            run_on = false;
        }
        if (run_on && !reads.empty()) {
            reads.back() += rest;
        } else {
            reads.push_back(rest);
        }
        run_on = rng() % 6 == 0;
    }
    return reads;
}

// One side of a trade as the crossing steps drive it: a game of ours or the literal peer.
class Party {
public:
    virtual ~Party() = default;
    virtual void Offer(int32_t bag_slot) = 0;
    virtual void TakeBack(int32_t k) = 0;
    virtual void Confirm(int32_t value) = 0;
    virtual bool Say(const std::string& text) = 0;
    virtual void Tick() = 0;                           // one send tick
    virtual void Flush() {}                            // the writes whose turn has come
    virtual void Arrive(const std::string& read) = 0;  // one read of what the peer wrote
    // A game of ours reads everything that has arrived at once; the literal peer each read
    // as it comes.
    virtual bool ReadsAllAtOnce() const { return false; }
    virtual bool Quiet() const = 0;  // nothing of its own waits or travels
    virtual bool Closed() const = 0;
    virtual int32_t Completions() const = 0;
    virtual std::vector<std::string> SavedNames() const = 0;
    virtual std::string MyOffer(int32_t k) const = 0;
    virtual std::string PeerOffer(int32_t k) const = 0;
    virtual int32_t MyBox() const = 0;
    virtual int32_t PeerBox() const = 0;
};

class OurParty : public Party {
public:
    explicit OurParty(TradeSide& side) : side_(side) {}
    void Offer(int32_t bag_slot) override { OfferItem(side_.t, bag_slot); }
    void TakeBack(int32_t k) override { TakeBackOffer(side_.t, k); }
    void Confirm(int32_t value) override { ClickConfirm(side_.t, value); }
    bool Say(const std::string& text) override { return kz::Say(side_.t, text); }
    void Tick() override { SendTick(side_.t); }
    void Flush() override { FlushWrites(side_.t); }
    void Arrive(const std::string& read) override { DataArrived(side_.t, read); }
    bool ReadsAllAtOnce() const override { return true; }
    bool Quiet() const override { return side_.Quiet(); }
    bool Closed() const override { return side_.closed; }
    int32_t Completions() const override { return side_.saves; }
    std::vector<std::string> SavedNames() const override { return side_.SavedNames(); }
    std::string MyOffer(int32_t k) const override { return side_.t.MyItems[k].Name; }
    std::string PeerOffer(int32_t k) const override { return side_.t.DfItems[k].Name; }
    int32_t MyBox() const override { return side_.t.CMY; }
    int32_t PeerBox() const override { return side_.t.CDF; }

private:
    TradeSide& side_;
};

class LiteralParty : public Party {
public:
    explicit LiteralParty(LiteralPeer& peer) : peer_(peer) {}
    void Offer(int32_t bag_slot) override { peer_.PressBag(bag_slot); }
    void TakeBack(int32_t k) override { peer_.PressOffer(k); }
    void Confirm(int32_t value) override { peer_.SetConfirm(value); }
    bool Say(const std::string& text) override {
        peer_.Say(text);
        return true;
    }
    void Tick() override { peer_.Tick(); }
    void Arrive(const std::string& read) override { peer_.DataArrival(read); }
    bool Quiet() const override { return peer_.Quiet(); }
    bool Closed() const override { return peer_.closed(); }
    int32_t Completions() const override { return peer_.completions(); }
    std::vector<std::string> SavedNames() const override { return peer_.SavedNames(); }
    std::string MyOffer(int32_t k) const override { return peer_.my_item(k).Name; }
    std::string PeerOffer(int32_t k) const override { return peer_.df_item(k).Name; }
    int32_t MyBox() const override { return peer_.cmy(); }
    int32_t PeerBox() const override { return peer_.cdf(); }

private:
    LiteralPeer& peer_;
};

// A game folder with the sample item table, its icons and the save template.
class TradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFolderTree(root_));
        ASSERT_TRUE(WriteItems(root_));
        WriteSaveTemplate(root_);
        ResetWorldState();
        ClearItemIcons();
        HeroSaveFile.clear();
        hooks() = Hooks{};
        InstallWindowHooks();  // pictures load: the icons of received items are looked up
    }
    void TearDown() override {
        hooks() = Hooks{};
        HeroSaveFile.clear();
        ResetWorldState();
    }

    // A fresh item of the sample table.
    static ItemRec Item(const std::string& name) {
        std::optional<ItemRec> item = ReadItemRow(name);
        EXPECT_TRUE(item.has_value()) << name;
        return item.value_or(ItemRec{});
    }

    // A side with its save file: the given items in bag slots 21, 22, ...
    void MakeSide(TradeSide& side, const std::string& id, const std::vector<std::string>& items) {
        const std::filesystem::path file = root_ / "Save" / (id + ".kzs");
        WriteNewSaveFile(file, id, "战士");
        side.Start(id, file);
        int32_t slot = kBagFirst;
        for (const std::string& item : items) side.slots[slot++] = Item(item);
        ASSERT_TRUE(side.Save());
        side.saves = 0;
    }

    // Delivers up to `count` messages of a pipe (all with -1) to a side.
    static void Deliver(Pipe& pipe, TradeSide& to, int count = -1) {
        for (; !pipe.empty() && count != 0; --count) {
            const std::string bytes = pipe.front();
            pipe.pop_front();
            DataArrived(to.t, bytes);
        }
    }

    // Both greetings sent and delivered: the two sides are linked.
    void Link(TradeSide& a, Pipe& to_b, TradeSide& b, Pipe& to_a) {
        a.out = &to_b;
        b.out = &to_a;
        ASSERT_TRUE(SendNow(a.t, GreetingText(a.name)));
        ASSERT_TRUE(SendNow(b.t, GreetingText(b.name)));
        Deliver(to_b, b);
        Deliver(to_a, a);
        ASSERT_TRUE(a.t.Linked && b.t.Linked);
    }

    // Send ticks and deliveries until nothing more moves, 400 ms a round.
    void Settle(TradeSide& a, Pipe& to_b, TradeSide& b, Pipe& to_a) {
        for (int round = 0; round < 60; ++round) {
            const bool quiet = a.Quiet() && b.Quiet() && to_a.empty() && to_b.empty();
            if (quiet) return;
            clock.Advance(400);
            SendTick(a.t);
            SendTick(b.t);
            Deliver(to_b, b);
            Deliver(to_a, a);
            // The writes that waited for their turn.
            clock.Advance(kWriteGapMs);
            FlushWrites(a.t);
            FlushWrites(b.t);
            Deliver(to_b, b);
            Deliver(to_a, a);
        }
        ADD_FAILURE() << "the two sides never came to rest";
    }

    ManualClock clock;
    TestGameFolder folder_{"kz-trade"};
    const std::filesystem::path root_ = folder_.path();
};

}  // namespace kz::test

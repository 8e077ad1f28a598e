// Trade sides without a window: each `TradeSide` is one side's trade state with its own
// item slots and save file; its messages go into a pipe towards the other side, which the
// test delivers when it wants, so arrivals can be made to cross.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/save_template.h"
#include "platform/core/clock.h"
#include "platform/text/text.h"
#include "test_folder.h"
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
        t.ports.Save = [this] { return Save(); };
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
            const bool quiet = a.t.SendList.empty() && b.t.SendList.empty() && to_a.empty() &&
                               to_b.empty() && a.t.OwedAcks.empty() && b.t.OwedAcks.empty();
            if (quiet) return;
            clock.Advance(400);
            SendTick(a.t);
            SendTick(b.t);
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

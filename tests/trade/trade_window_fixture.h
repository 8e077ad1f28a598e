// The main window and the trade window of a game over a temporary game folder, with a
// raw socket in the test as the peer: what a second game would send, and what none would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "mainwindow/main_window_fixture.h"
#include "mkdata/writers/items.h"
#include "platform/files/binary.h"
#include "platform/net/socket.h"
#include "platform/text/text.h"
#include "trade/trade_window.h"
#include "trade/trade_wire.h"
#include "world/item_creation.h"
#include "world/item_slots.h"

namespace kz::test {

class TradeWindowTest : public MainWindowTest {
protected:
    static constexpr const char* kHero = "甲";

    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(WriteItems(root_));
        ClearItemIcons();
        // The hero 甲 with a sword, a robe and shoes in his bag.
        WriteNewSaveFile(SaveOf(kHero), kHero, "战士");
        Hero.ID = kHero;
        HeroSaveFile = SaveOf(kHero);
        Hero.ItemSlots[21] = Item("木剑");
        Hero.ItemSlots[22] = Item("布衣");
        Hero.ItemSlots[23] = Item("布鞋");
        SaveItems();
        ResetWorldState();
        HeroSaveFile.clear();
        ListSaves();
        Get("IdList").SetListIndex(0);
        InstallTradeWindow();
        TcpSocket probe;  // a port nobody uses, through the port setting
        ASSERT_TRUE(probe.Listen(0));
        port_ = probe.LocalPort();
        probe.Close();
        SetTradePort(port_);
        saved_before_ = ReadWholeFile(SaveOf(kHero)).value_or("");
    }
    void TearDown() override {
        CloseTrade();
        SetTradePort(0);
        SetTradeOpener({});
        peer.Close();
        MainWindowTest::TearDown();
    }

    static ItemRec Item(const std::string& name) {
        std::optional<ItemRec> item = ReadItemRow(name);
        EXPECT_TRUE(item.has_value()) << name;
        return item.value_or(ItemRec{});
    }

    Form& Trade2() { return *TradeWindow(); }
    Control& TradeControl(const char* name, int32_t index = kNoIndex) {
        return Trade2().Get(name, index);
    }
    bool TradeOpen() const { return TradeWindow() && TradeWindow()->Visible; }
    bool Logged(std::string_view line) {
        return TradeControl("T").Text.find(std::string(line)) != std::string::npos;
    }

    // Pumps the game's events and the peer's socket, 50 ms of the game's clock a pass,
    // until `done` holds; false when it never did.
    bool Pump(const std::function<bool()>& done, int passes = 400) {
        for (int i = 0; i < passes; ++i) {
            DoEvents();
            peer.Poll();
            from_game_ += peer.Receive();
            if (done()) return true;
            clock_.Advance(50);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Pumps a while (a second of the game's clock).
    void Idle() {
        Pump([] { return false; }, 20);
    }

    // Everything the game sent the peer so far, as text.
    std::string FromGame() const { return GbkToUtf8(from_game_); }
    bool GameSent(std::string_view text) const {
        return FromGame().find(std::string(text)) != std::string::npos;
    }
    void ForgetSent() { from_game_.clear(); }
    void PeerSends(std::string_view text) { ASSERT_TRUE(peer.Send(Utf8ToGbk(text))); }

    // The player hosts a trade from the start menu.
    void Host() {
        Click("Command4");
        Click("Command15");
        ASSERT_TRUE(TradeOpen()) << (boxes.empty() ? "" : boxes.back());
    }
    // The peer joins from `address` and greets as 乙: the link is up.
    void PeerJoins(const char* address = "127.0.0.2") {
        ASSERT_TRUE(peer.Connect(address, port_));
        ASSERT_TRUE(Pump([&] { return GameSent("OK甲*"); })) << FromGame();
        PeerSends("OK乙*");
        ASSERT_TRUE(Pump([&] { return Logged("■ 连接成功 可以进行交易 ■ "); }));
        ForgetSent();
    }
    // The save file is byte for byte what it was before the trade.
    bool SaveIntact() { return ReadWholeFile(SaveOf(kHero)).value_or("") == saved_before_; }

    ManualClock clock_;
    TcpSocket peer;
    uint16_t port_ = 0;
    std::string from_game_;
    std::string saved_before_;
};

}  // namespace kz::test

// The trade window of a game against a raw socket as its peer: a whole trade, reads that
// merge and split messages, every malformed message, a flood without an end, an impossible
// item, a peer that vanishes, a peer on the host's own address; and the joiner's connect
// ticks. After each the game runs on and its save is intact.
#include "trade/trade_window_fixture.h"

#include "mainwindow/item_info.h"
#include "trade/trade_protocol.h"

namespace kz::test {
namespace {

// A message as it crosses the wire: head, message digit, the 90-character item text, end mark. The
// tests use it both for what the peer sends and for what the game must send, so Offer(1, 1, ...)
// starts "WC1" and then "101": offer kind 1, trade slot 01.
std::string Offer(int32_t digit, int32_t slot, const ItemRec& item) {
    return "WC" + std::to_string(digit) + ItemText(slot, item) + "*";
}

// The exchange runs offer, acknowledgement, confirmation, acknowledgement, with each side counting
// its own digits. The peer uses 1 and 2 for its two messages, while the game uses 1 twice, because
// the "YZ1*" for its offer frees that digit before the confirmation goes out.
TEST_F(TradeWindowTest, AHostTradesWithAPeerAndWritesTheSave) {
    Host();
    EXPECT_FALSE(form_->Visible) << "the main window hides while the trade runs";
    EXPECT_TRUE(Get("Pnet").Visible);
    // Only the start of the log is compared, since the address that follows depends on the
    // machine.
    EXPECT_EQ(Left(TradeControl("T").Text, Len("您选择使用『 甲    』进行交易\r\n您的IP地址：")),
              "您选择使用『 甲    』进行交易\r\n您的IP地址：");
    EXPECT_TRUE(Logged("\r\n等待加入 …"));
    EXPECT_TRUE(static_cast<bool>(TradeControl("Iitem", 21).Picture));
    PeerJoins();

    PeerSends(Offer(1, 1, Item("布鞋")));
    ASSERT_TRUE(Pump([&] { return GameSent("YZ1*"); }));
    EXPECT_TRUE(static_cast<bool>(TradeControl("Idf", 1).Picture));
    // The sword leaves bag slot 21 for the first free trade slot, which is why the message
    // expected next carries slot 1.
    ClickControl(TradeControl("Iitem", 21));
    ASSERT_TRUE(Pump([&] { return GameSent(Offer(1, 1, Item("木剑"))); })) << FromGame();
    EXPECT_TRUE(static_cast<bool>(TradeControl("Imy", 1).Picture));
    EXPECT_FALSE(TradeControl("Iitem", 21).Picture);
    // Two messages in one send: the first acknowledges the sword's offer, the second is the peer's
    // own confirmation, digit 2 with value 1, which ticks CDF.
    PeerSends("YZ1*JY21*");
    ASSERT_TRUE(Pump([&] { return TradeControl("CDF").Value() == 1; }));
    ClickControl(TradeControl("CMY"));
    ASSERT_TRUE(Pump([&] { return GameSent("JY11*"); })) << FromGame();
    EXPECT_TRUE(SaveIntact()) << "nothing is saved before the peer has my confirmation";
    // This acknowledges "JY11*", the game's confirmation. Both sides have now confirmed, and only
    // here may the exchange be made and written.
    PeerSends("YZ1*");
    ASSERT_TRUE(Pump([&] { return Logged("※ 交易成功 ※"); }));
    EXPECT_EQ(TradeControl("CMY").Value(), 0);
    EXPECT_EQ(TradeControl("CDF").Value(), 0);
    const SavedHero saved = LoadSaveFile(SaveOf(kHero));
    // The peer's shoes land in slot 21, which the sword left empty; the hero's own pair stays in
    // 23. The loop below proves that the sword was moved and not copied.
    EXPECT_EQ(saved.hero.ItemSlots[21].Name, "布鞋");
    EXPECT_EQ(saved.hero.ItemSlots[22].Name, "布衣");
    EXPECT_EQ(saved.hero.ItemSlots[23].Name, "布鞋");
    for (const ItemRec& item : saved.hero.ItemSlots) EXPECT_NE(item.Name, "木剑");

    PeerSends("OVER*");
    ASSERT_TRUE(Pump([&] { return !TradeOpen(); }));
    EXPECT_EQ(boxes.back(), "对方已断开连接，交易结束。");
    EXPECT_TRUE(form_->Visible);
}

TEST_F(TradeWindowTest, MergedAndSplitReadsAreCutIntoTheirMessages) {
    Host();
    PeerJoins();
    // Each part must be answered under its own digit and in order. "JY31*" is digit 3 with value
    // 1, so it also ticks CDF.
    PeerSends("SY1朋友你好*SY2再见*JY31*");
    ASSERT_TRUE(Pump([&] { return GameSent("YZ1*YZ2*YZ3*"); })) << FromGame();
    EXPECT_TRUE(Logged("\r\n乙 -> 朋友你好\r\n乙 -> 再见"));
    EXPECT_EQ(TradeControl("CDF").Value(), 1);
    const std::string chat = Utf8ToGbk("SY4朋友能不能快点啊*");
    // Six bytes are "SY4", both bytes of 朋 and the first byte of 友. The game has to hold them back
    // undecoded until the rest arrives.
    ASSERT_TRUE(peer.Send(chat.substr(0, 6)));  // the cut falls inside a character
    Idle();
    EXPECT_FALSE(GameSent("YZ4*"));
    ASSERT_TRUE(peer.Send(chat.substr(6)));
    ASSERT_TRUE(Pump([&] { return GameSent("YZ4*"); }));
    EXPECT_TRUE(Logged("乙 -> 朋友能不能快点啊"));
}

TEST_F(TradeWindowTest, MalformedMessagesAreIgnoredUnanswered) {
    Host();
    PeerJoins();
    const std::string robe = ItemText(1, Item("布衣"));
    // Each entry breaks one rule. The robe's text is cut to 89 characters, given kind 2, given
    // slot 99, or has a zero replaced by a letter at byte 40, which keeps its length. "WC1011*"
    // and "WC1000*" withdraw slots 11 and 0, "WC10011*" is one character too long, and "JY13*"
    // confirms with a value other than 0 or 1.
    for (const std::string& bad : std::vector<std::string>{
             "SY0x*", "SYxx*", "WC1" + robe.substr(1) + "*", "WC1" + ("2" + robe.substr(1)) + "*",
             "WC1" + ("199" + robe.substr(3)) + "*",
             "WC1" + robe.substr(0, 40) + "x" + robe.substr(41) + "*", "WC1011*", "WC1000*",
             "WC10011*", "JY13*", "JY1*", "YZ0*", "YZA*", "YZ11*", "OVERX*", "??1*", "*", "**"}) {
        PeerSends(bad);
    }
    // A second of the game's clock, so that a late answer would still be caught. PeerJoins emptied
    // the record of what was sent, so the next check may demand nothing at all.
    Idle();
    EXPECT_EQ(FromGame(), "");
    EXPECT_TRUE(TradeOpen());
    EXPECT_EQ(Trade.DfItems[1].Name, "");
    // A good message after the bad ones shows that the link is still up and that no remains of
    // them are stuck in front of it. Digit 5 is accepted although 1 to 4 were not used.
    PeerSends("SY5still here*");
    ASSERT_TRUE(Pump([&] { return GameSent("YZ5*"); }));
    EXPECT_TRUE(SaveIntact());
}

TEST_F(TradeWindowTest, AFloodWithoutAnEndIsDropped) {
    Host();
    PeerJoins();
    const std::string flood(64 * 1024, 'A');
    // 16 sends of 64 KiB make 1 MiB without a "*". The two passes after each send let the game
    // read while the flood is still arriving.
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(peer.Send(flood));
        Pump([] { return false; }, 2);
    }
    Idle();
    EXPECT_LE(Trade.Inbox.tail.size(), kMaxTradeMessageBytes);
    // "JY11*" is glued to the flood and counts as its last bytes, so an answer "YZ1*" would mean
    // that part of a dropped message had been acted on.
    PeerSends("JY11*SY2ok*");  // the flood's end goes with it; the next message is whole
    ASSERT_TRUE(Pump([&] { return GameSent("YZ2*"); })) << FromGame();
    EXPECT_FALSE(GameSent("YZ1*"));
    EXPECT_TRUE(TradeOpen());
    EXPECT_TRUE(SaveIntact());
}

// A flood of valid chat lines in one piece is taken, answered and shown by the pass of the
// pump that reads it (the window shows the trade once a pass, not once a line: the trade
// benchmark measures that pass).
TEST_F(TradeWindowTest, AFloodOfChatLinesIsTakenAnsweredAndShownAtOnce) {
    Host();
    PeerJoins();
    std::string flood;
    for (int i = 0; i < 3000; ++i) flood += "SY1x*";
    PeerSends(flood + "SY2end*");
    int passes = 0;
    for (; passes < 200 && !Logged("乙 -> end"); ++passes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        DoEvents();
    }
    EXPECT_LE(passes, 3) << "the lines arrived in one piece and are shown as they are read";
    EXPECT_TRUE(Pump([&] { return GameSent("YZ1*") && GameSent("YZ2*"); }));
    EXPECT_TRUE(TradeOpen());
}

TEST_F(TradeWindowTest, AnImpossibleItemIsNotTaken) {
    Host();
    PeerJoins();
    ItemRec ghost = Item("布鞋");
    // 300 fits the three-digit field, so the text is well formed and the item has to be refused
    // for its value. The same goes for the seven-character name below. Neither offer may be
    // acknowledged.
    ghost.Pic1 = 300;  // no such icon
    PeerSends(Offer(1, 1, ghost));
    ItemRec gold = Item("布鞋");
    gold.Name = "金币99999";
    PeerSends(Offer(2, 2, gold));
    Idle();
    EXPECT_EQ(FromGame(), "");
    EXPECT_FALSE(TradeControl("Idf", 1).Picture);
    EXPECT_EQ(Trade.DfItems[2].Name, "");
    EXPECT_TRUE(TradeOpen());
}

TEST_F(TradeWindowTest, APeerThatVanishesEndsTheTradeAndTheSaveStays) {
    Host();
    PeerJoins();
    PeerSends(Offer(1, 1, Item("布鞋")));
    ASSERT_TRUE(Pump([&] { return GameSent("YZ1*"); }));
    // The peer goes without "OVER*", so the game has to notice the lost link by itself while it
    // has offers to send. The closing box differs from the one shown after a farewell.
    peer.Close();
    ClickControl(TradeControl("Iitem", 21));
    ClickControl(TradeControl("Iitem", 22));
    ASSERT_TRUE(Pump([&] { return !TradeOpen(); }));
    EXPECT_EQ(boxes.back(), "连接已断开");
    EXPECT_TRUE(form_->Visible);
    EXPECT_TRUE(SaveIntact());
}

TEST_F(TradeWindowTest, APeerOnTheHostsOwnAddressIsRefused) {
    Host();
    ASSERT_TRUE(peer.Connect("127.0.0.1", port_));
    ASSERT_TRUE(Pump([&] { return !TradeOpen(); }));
    EXPECT_EQ(boxes.back(), "IP冲突，交易结束！");
    EXPECT_FALSE(GameSent("OK"));
    EXPECT_TRUE(form_->Visible);
}

TEST_F(TradeWindowTest, TheWindowsControlsTalkAndShow) {
    Host();
    // Not linked yet: the box goes back and tells why.
    ClickControl(TradeControl("CMY"));
    EXPECT_EQ(TradeControl("CMY").Value(), 0);
    EXPECT_TRUE(Logged("■ 没有连接 请稍后 ■"));
    PeerJoins();
    // Enter sends the chat line.
    Control& say = TradeControl("Tsay");
    say.SetFocus();
    // A "*" typed by the player would end the message early, so it has to go out as the full-width
    // "＊".
    TypeText(Trade2(), "好*剑");
    PressKey(Trade2(), vk::kReturn);
    EXPECT_EQ(say.Text, "");
    ASSERT_TRUE(Pump([&] { return GameSent("SY1好＊剑*"); })) << FromGame();
    // A ready-made phrase. The peer has not acknowledged the first chat line, so digit 1 is still
    // taken and this one goes out as 2.
    ClickControl(TradeControl("Label1", 6));
    ASSERT_TRUE(Pump([&] { return GameSent("SY2果然是好东西！*"); })) << FromGame();
    ClickControl(TradeControl("Command3"));
    EXPECT_TRUE(Logged("■当双方都按下交易按钮时，道具将被交换。"));

    // The description lines: "0" at opening, an item's lines when pointed at, kept over an
    // empty slot, gone over the background.
    EXPECT_EQ(TradeControl("ItemInf", 1).Caption, "0");
    const Rect sword = TradeControl("Iitem", 21).FormRect();
    InputMouseMove(Trade2(), 0, sword.x + 5, sword.y + 5);
    EXPECT_EQ(TradeControl("ItemInf", 1).Caption, ItemInfoText(Item("木剑")).Line1);
    const Rect empty = TradeControl("Iitem", 40).FormRect();
    InputMouseMove(Trade2(), 0, empty.x + 5, empty.y + 5);
    EXPECT_EQ(TradeControl("ItemInf", 1).Caption, ItemInfoText(Item("木剑")).Line1);
    InputMouseMove(Trade2(), 0, 2, 380);
    EXPECT_EQ(TradeControl("ItemInf", 1).Caption, "");

    // A right click asks before the item is thrown away.
    ClickControl(TradeControl("Iitem", 23), vk::kRightButton);
    ASSERT_TRUE(TradeControl("Plost").Visible);
    EXPECT_TRUE(static_cast<bool>(TradeControl("Ilost").Picture));
    EXPECT_EQ(TradeControl("Ilost").ToolTipText, "23");  // the slot it keeps
    ClickControl(TradeControl("Command2"));
    EXPECT_FALSE(TradeControl("Plost").Visible);
    EXPECT_TRUE(Hero.ItemSlots[23].Empty());
    EXPECT_TRUE(SaveIntact()) << "a discard reaches the save only with a completed trade";

    ClickControl(TradeControl("Command6"));
    EXPECT_FALSE(TradeOpen());
    EXPECT_TRUE(form_->Visible);
    // The window is already closed here, yet the farewell still has to reach the peer, even with
    // two chat lines unacknowledged.
    ASSERT_TRUE(Pump([&] { return GameSent("OVER*"); }));
}

TEST_F(TradeWindowTest, AJoinerStartedBeforeTheHostConnectsOnceItAppears) {
    Get("O2").SetValue(1);
    Get("DIP").SetText("127.0.0.1");
    Click("Command15");
    ASSERT_TRUE(TradeOpen());
    EXPECT_TRUE(Logged("\r\n连接到：127.0.0.1"));
    // Two ticks with no host: the first connects and fails, the second counts it.
    Pump([] { return false; }, 90);
    EXPECT_TRUE(Logged("■ 连接主机失败，进行第1次重试 ■"));
    TcpSocket host;
    bool joined = false;
    // One socket object both listens and carries the link, so it stops listening before it accepts
    // the request.
    host.ConnectionRequest = [&](int64_t request) {
        host.Close();
        joined = host.Accept(request);
    };
    ASSERT_TRUE(host.Listen(port_));
    std::string got;
    // Pump polls only the fixture's own peer, so this condition has to poll the host socket
    // itself. Comparing the whole of `got` also proves that the joiner sends its greeting and
    // nothing else.
    ASSERT_TRUE(Pump([&] {
        host.Poll();
        got += host.Receive();
        return joined && got == Utf8ToGbk("OK甲*");
    }));
    ASSERT_TRUE(host.Send(Utf8ToGbk("OK乙*")));
    ASSERT_TRUE(Pump([&] {
        host.Poll();
        return Logged("■ 连接成功 可以进行交易 ■ ");
    }));
    EXPECT_LT(Trade.RetryCount, 10);
}

TEST_F(TradeWindowTest, AJoinerWithNoHostGivesUpAfterTenRefusedTries) {
    Get("O2").SetValue(1);
    Get("DIP").SetText("127.0.0.1");
    Click("Command15");
    ASSERT_TRUE(TradeOpen());
    // 1000 passes are 50 seconds of the game's clock; the default 400 would be 20.
    ASSERT_TRUE(Pump([&] { return !TradeOpen(); }, 1000));
    EXPECT_EQ(boxes.back(), "连接失败！结束交易！");
    for (int n = 1; n <= 10; ++n) {
        // The text after the number keeps the tries apart: "第1次" is not found inside "第10次".
        EXPECT_TRUE(Logged("■ 连接主机失败，进行第" + std::to_string(n) + "次重试 ■")) << n;
    }
    EXPECT_FALSE(Logged("第11次"));
    EXPECT_EQ(Trade.RetryCount, 10);
    EXPECT_TRUE(form_->Visible);
}

TEST_F(TradeWindowTest, ASecondHostOnTheSamePortCannotStart) {
    TcpSocket other;
    // Takes the port before the game tries to host on it. The start must fail as a whole: box
    // shown, main window back, and no hero loaded into the world that SetUp had reset.
    ASSERT_TRUE(other.Listen(port_));
    Click("Command4");
    Click("Command15");
    EXPECT_EQ(boxes.back(), "不能创建两个交易主机");
    EXPECT_FALSE(TradeOpen());
    EXPECT_TRUE(form_->Visible);
    EXPECT_EQ(Hero.ID, "") << "the hero in memory stays as he was";
}

}  // namespace
}  // namespace kz::test

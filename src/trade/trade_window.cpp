#include "trade/trade_window.h"

#include <cstdlib>
#include <span>

#include "mainwindow/item_info.h"
#include "platform/draw2d/font.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "trade/trade_chat.h"
#include "trade/trade_offers.h"
#include "trade/trade_texts.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {

TradeState Trade;  // the trade of the window
TcpSocket Wsk;     // its link

namespace {

constexpr const char* kTradeWindowName = "Form2";
constexpr int32_t kWindowWidth = 643, kWindowHeight = 393;
constexpr Color kPanelBack = Rgb(157, 125, 83);
constexpr Color kChatBack = Rgb(215, 196, 185);
constexpr Color kInfoText = Rgb(188, 164, 137);
constexpr int32_t kSendTickMs = 400, kConnectTickMs = 2000;
constexpr int32_t kMaxRetries = 10;
constexpr int32_t kChatMaxLength = 1000;  // characters: a chat line always fits a message

uint16_t g_port = 0;         // set by SetTradePort; 0: the setting
std::string g_address;       // the joiner's host as typed
bool g_open = false;         // a trade runs in the window
int32_t g_source = 0;        // the socket's event source in the pump
int32_t g_handling = 0;      // a socket event or a tick is being handled
int32_t g_discard_slot = 0;  // the bag slot the discard box keeps
bool g_dirty = false;        // the trade changed since the window last showed it

Form* Window() {
    return FindForm(kTradeWindowName);
}

Control* Get(std::string_view name, int32_t index = kNoIndex) {
    Form* form = Window();
    return form ? form->Find(name, index) : nullptr;
}

void SetTimer(const char* name, bool on) {
    if (Control* timer = Get(name)) timer->Enabled = on;
}

// Sets a check box without running its Click (the box follows the trade state).
void ShowValue(const char* name, int32_t value) {
    Control* box = Get(name);
    if (!box || box->Value() == value) return;
    // The handler is moved out while the value changes. If the Click of `CMY` stayed in place, a
    // mere refresh would reach ClickConfirm as if the player had pressed the box.
    std::function<void()> click = std::move(box->Click);
    box->SetValue(value);
    box->Click = std::move(click);
}

// The window shows the trade state: offers, bag, the two boxes and the log.
void ShowTrade() {
    g_dirty = false;
    Form* form = Window();
    if (!form) return;
    ShowTradeIcons(*form, std::span<const ItemRec, 10>(&*Trade.DfItems.begin(), 10),
                   std::span<const ItemRec, 10>(&*Trade.MyItems.begin(), 10));
    ShowValue("CMY", Trade.CMY);
    ShowValue("CDF", Trade.CDF);
    if (Control* log = Get("T"); log && log->Text != Trade.Log) {
        log->Text = Trade.Log;
        ScrollTextToEnd(*log);
    }
}

// Socket events and ticks are handled one at a time: while one waits in a message box,
// the others wait too (bytes stay in the socket, a tick is skipped).
struct Handling {
    // A count and not a flag: when an inner Handling ends, the outer one still holds the others
    // back.
    Handling() { ++g_handling; }
    ~Handling() { --g_handling; }
};

void SendGreeting() {
    // Both sides greet, the host after accepting and the joiner once connected. When the send
    // fails, SendNow has already ended the trade, so the state is left alone here.
    if (!SendNow(Trade, GreetingText(Hero.ID))) return;
    ClearMyConfirm(Trade);
    ShowTrade();
}

void ConnectionRequest(int64_t request) {
    Handling busy;
    // The same socket listens and then carries the link, so it stops listening before it takes the
    // request.
    if (Wsk.State() != SocketState::kClosed) Wsk.Close();
    if (!Wsk.Accept(request)) return;
    // Both games on one machine: the peer came from the very address it reached.
    if (Wsk.LocalIP() == Wsk.RemoteHostIP()) {
        EndTrade(Trade, "IP冲突，交易结束！", true);
        return;
    }
    SendGreeting();
}

// Once a pass of the pump: what arrived is taken, the writes whose turn has come leave, and
// the window shows the trade once, however many messages came (a flood of chat lines costs
// one wrap of the log, not one a line).
void PollSocket() {
    if (g_handling > 0 || !g_open) return;
    Wsk.Poll();
    if (!g_open || Trade.Ended) return;
    FlushWrites(Trade);
    if (g_dirty && !Trade.Ended) ShowTrade();
}

void DataArrival(size_t) {
    Handling busy;
    const std::string bytes = Wsk.Receive();
    DataArrived(Trade, bytes);
}

void SendTimer() {
    if (g_handling > 0 || Trade.Ended) return;
    Handling busy;
    SendTick(Trade);
    if (!Trade.Ended) ShowTrade();
}

// The joiner's connect tick: a closed socket starts a connection; anything else counts as
// a refused attempt. A socket that failed or was closed by the host connects again.
void ConnectTimer() {
    // A skipped tick does not count as an attempt, so time spent in a message box uses up no
    // retries.
    if (g_handling > 0 || Trade.Ended) return;
    Handling busy;
    const SocketState state = Wsk.State();
    // The first tick finds the socket closed and only starts the connection, so RetryCount stays 0
    // and nothing is logged.
    if (state == SocketState::kClosed) {
        Wsk.Connect(g_address, TradePort());
        return;
    }
    // Tested before the increment, so the tenth retry still gets its log line and its full wait.
    // If the socket is not found closed again, tick 1 connects, ticks 2 to 11 count 1 to 10, and
    // tick 12, about 24 seconds after opening, ends the trade.
    if (Trade.RetryCount == kMaxRetries) {
        EndTrade(Trade, "连接失败！结束交易！", false);
        return;
    }
    ++Trade.RetryCount;
    AddLog(Trade, "■ 连接主机失败，进行第" + Str(Trade.RetryCount) + "次重试 ■");
    // An attempt still in progress is counted but left running. Only a socket that failed or was
    // closed by the peer is closed and connected anew within the same tick.
    if (state == SocketState::kError || state == SocketState::kPeerClosed) {
        Wsk.Close();
        Wsk.Connect(g_address, TradePort());
    }
    ShowTrade();
}

// The reason of a failed save in the player's words, as the game's own failed-save text
// gives it ("游戏未能存档（原因）！…").
std::string SaveReason(const std::exception& failure) {
    const std::string text = SaveFailedText(failure);
    const size_t open = text.find("（");
    const size_t close = text.find("）", open);
    if (open == std::string::npos || close == std::string::npos) return "写入存档文件失败";
    const size_t from = open + std::string_view("（").size();
    return text.substr(from, close - from);
}

void InstallPorts() {
    TradePorts& p = Trade.ports;
    p.Send = [](const std::string& text) { return Wsk.Send(Utf8ToGbk(text)); };
    p.Box = [](const std::string& text) {
        ShowTrade();
        MsgBox(text);
    };
    p.LinkUp = [] {
        SetTimer("Timer1", true);
        SetTimer("Timer2", false);
    };
    p.StopTimers = [] {
        SetTimer("Timer1", false);
        SetTimer("Timer2", false);
    };
    p.CloseSocket = [] { Wsk.Close(); };
    p.Close = CloseTrade;
    p.Save = []() -> std::string {
        try {
            SaveItems();
            return "";
        } catch (const std::exception& failure) {
            return SaveReason(failure);
        }
    };
    p.Changed = [] { g_dirty = true; };
}

// ---- the description lines ----

void ShowInfo(const ItemRec& item) {
    // An empty slot leaves the lines of the last item standing; they are cleared when the mouse
    // moves over the form itself.
    if (item.Empty()) return;
    const ItemInfoLines lines = ItemInfoText(item);
    if (Control* one = Get("ItemInf", 1); one && one->Caption != lines.Line1)
        one->Caption = lines.Line1;
    if (Control* two = Get("ItemInf", 2); two && two->Caption != lines.Line2)
        two->Caption = lines.Line2;
}

void ClearInfo() {
    for (int32_t i = 1; i <= 2; ++i) {
        if (Control* line = Get("ItemInf", i)) line->Caption.clear();
    }
}

// Takes a function and not an item, so the item is looked up at each mouse move. The discard icon
// needs this, since its slot changes while the handler stays; a null result shows nothing.
Control::MouseHandler PointAt(std::function<const ItemRec*()> item) {
    return [item](int32_t, int32_t, int32_t, int32_t) {
        if (const ItemRec* pointed = item()) ShowInfo(*pointed);
    };
}

// ---- the controls ----

std::shared_ptr<Surface> TradeBackPicture(const Form& form) {
    auto s = std::make_shared<Surface>(kWindowWidth, kWindowHeight);
    for (int32_t y = 0; y < kWindowHeight; ++y) {
        // `t` runs from 0 in the top row to 255 in the bottom row, so the colour goes from (92,
        // 62, 34) down to (40, 26, 14).
        const int32_t t = y * 255 / (kWindowHeight - 1);
        FillRect(*s, Rect{0, y, kWindowWidth, 1},
                 Rgb(92 - 52 * t / 255, 62 - 36 * t / 255, 34 - 20 * t / 255));
    }
    // A sunken well under every item picture.
    for (const char* name : {"Idf", "Imy", "Iitem"}) {
        for (const Control* image : form.Members(name)) {
            const Rect r = image->FormRect();
            FillRect(*s, r, Rgb(46, 30, 16));
            DrawRectOutline(*s, Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}, Rgb(20, 12, 6));
        }
    }
    const TextStyle caption{9.0, true};
    DrawText(*s, 40, 6, "对方的交易物品", Rgb(236, 210, 150), caption);
    DrawText(*s, 40, 133, "我的交易物品", Rgb(236, 210, 150), caption);
    return s;
}

Control& Button(Control& parent, const char* name, const char* caption, Rect place) {
    Control& b = parent.Add(ControlType::CommandButton, name, place, caption);
    b.BackColor = kPanelBack;
    return b;
}

void CreateOfferRows(Form& form) {
    for (int32_t k = 1; k <= kOfferSlotCount; ++k) {
        // Positions are in twips with 510 from one slot to the next: slot 10 starts at 600 + 510 *
        // 9 = 5190.
        Control& df =
            form.Add(ControlType::Image, "Idf", Twips(600 + 510 * (k - 1), 340, 450, 405), "", k);
        df.Stretch = true;
        df.MouseMove = PointAt([k] { return &Trade.DfItems[k]; });
        Control& my =
            form.Add(ControlType::Image, "Imy", Twips(600 + 510 * (k - 1), 2255, 450, 405), "", k);
        my.Stretch = true;
        my.MouseMove = PointAt([k] { return &Trade.MyItems[k]; });
        my.MouseDown = [k](int32_t, int32_t, int32_t, int32_t) { TakeBackOffer(Trade, k); };
    }
    Control& cdf = form.Add(ControlType::CheckBox, "CDF", Twips(4680, 920, 1275, 255), "交易");
    cdf.Graphical = true;
    // The box only displays the peer's confirmation. It is disabled so that the player cannot
    // change it, and ShowValue sets it from the state.
    cdf.Enabled = false;
    cdf.BackColor = kPanelBack;
    cdf.ForeColor = Rgb(255, 255, 192);
    Control& cmy = form.Add(ControlType::CheckBox, "CMY", Twips(4680, 2760, 1275, 255), "交易");
    cmy.Graphical = true;
    cmy.BackColor = kPanelBack;
    cmy.Click = [] {
        // ClickConfirm gets the value the box has just taken. The refresh after it sets the box
        // back to `Trade.CMY`, so a press that did not change the state does not stay visible.
        if (Control* box = Get("CMY")) ClickConfirm(Trade, box->Value());
        ShowTrade();
    };
    for (int32_t i = 1; i <= 2; ++i) {
        Control& info =
            form.Add(ControlType::Label, "ItemInf", Twips(210, 1440 + 210 * (i - 1), 5700, 210),
                     kItemInfoAtOpening, i);
        info.Transparent = true;
        info.ForeColor = kInfoText;
    }
}

void CreateBag(Form& form) {
    for (int32_t r = 0; r < 6; ++r) {
        for (int32_t c = 0; c < 6; ++c) {
            // Slots run row by row: row 2, column 3 is kBagFirst + 15.
            const int32_t slot = kBagFirst + 6 * r + c;
            Control& image = form.Add(ControlType::Image, "Iitem",
                                      Twips(6420 + 510 * c, 220 + 465 * r, 450, 405), "", slot);
            image.Stretch = true;
            image.MouseMove = PointAt([slot] { return &Hero.ItemSlots[slot]; });
            image.MouseDown = [slot](int32_t button, int32_t, int32_t, int32_t) {
                if (!Trade.Linked) return;
                const ItemRec& item = Hero.ItemSlots[slot];
                // A right click on an item only opens the question box. The item stays in the bag
                // until `Command2` confirms, and the slot is remembered because that button knows
                // nothing of the picture clicked.
                if (button == vk::kRightButton && !item.Empty()) {
                    g_discard_slot = slot;
                    if (Control* lost = Get("Ilost")) {
                        lost->Picture = ItemIcon(item.Pic1);
                        lost->ToolTipText = Str(slot);
                    }
                    if (Control* box = Get("Plost")) box->Visible = true;
                    return;
                }
                OfferItem(Trade, slot);
            };
        }
    }
    Control& lost = form.Add(ControlType::PictureBox, "Plost", Twips(6390, 210, 3045, 2775));
    lost.Visible = false;
    lost.BackColor = kPanelBack;
    Control& question =
        lost.Add(ControlType::Label, "Label2", Rect{10, 30, 180, 18}, "确实要丢弃这件道具？");
    question.Transparent = true;
    question.Alignment = Align::Center;
    Control& icon = lost.Add(ControlType::Image, "Ilost", Rect{85, 70, 30, 27});
    icon.Stretch = true;
    icon.MouseMove = PointAt([]() -> const ItemRec* {
        // g_discard_slot is 0 until an item was first chosen, and 0 is no slot to look up, hence
        // the check before indexing.
        return IsBagSlot(g_discard_slot) ? &Hero.ItemSlots[g_discard_slot] : nullptr;
    });
    Button(lost, "Command2", "确认", Rect{22, 130, 70, 24}).Click = [] {
        DiscardItem(Trade, g_discard_slot);
        if (Control* box = Get("Plost")) box->Visible = false;
        ShowTrade();
    };
    Button(lost, "Command4", "取消", Rect{108, 130, 70, 24}).Click = [] {
        if (Control* box = Get("Plost")) box->Visible = false;
    };
}

void CreateChat(Form& form) {
    Control& log = form.Add(ControlType::TextBox, "T", Twips(240, 3330, 5865, 1980));
    log.MultiLine = true;
    log.Locked = true;
    log.BackColor = kPanelBack;
    Control& say = form.Add(ControlType::TextBox, "Tsay", Twips(240, 5370, 4815, 300));
    say.BackColor = kChatBack;
    say.MaxLength = kChatMaxLength;
    Control& send = Button(form, "Command1", "发送", Twips(5160, 5370, 975, 285));
    send.Click = [] {
        Control* typed = Get("Tsay");
        // The typed line is cleared only when SendChat took it; otherwise it stays for another
        // try.
        if (typed && SendChat(Trade, typed->Text)) typed->SetText("");
        ShowTrade();
    };
    form.DefaultButton = &send;
    Control& frame =
        form.Add(ControlType::Frame, "Frame1", Twips(6480, 3420, 2865, 1725), "快捷发言：");
    frame.BackColor = Rgb(24, 16, 12);
    frame.ForeColor = Rgb(255, 255, 255);
    for (int32_t i = 0; i < static_cast<int32_t>(kQuickPhrases.size()); ++i) {
        // Two columns of four: phrase 5 stands at left 1080, top 390 + 300 * 1 = 690.
        const int32_t left = i < 4 ? 240 : 1080;
        Control& phrase = frame.Add(ControlType::Label, "Label1",
                                    Twips(left, 390 + 300 * (i % 4), i < 4 ? 800 : 1740, 240),
                                    std::string(kQuickPhrases[static_cast<size_t>(i)]), i);
        phrase.Transparent = true;
        phrase.ForeColor = Rgb(255, 255, 255);
        phrase.Click = [i] {
            Control* typed = Get("Tsay");
            if (SayQuickPhrase(Trade, i) && typed) typed->SetText("");
            ShowTrade();
        };
    }
    Button(form, "Command3", "交易帮助", Twips(6510, 5400, 1395, 255)).Click = [] {
        AddHelpBlock(Trade);
        ShowTrade();
    };
    Button(form, "Command6", "结束交易", Twips(7890, 5400, 1485, 255)).Click = CloseTrade;
}

// The controls as the window's design has them, at every load.
void LoadTradeWindow() {
    Form* form = Window();
    if (!form) return;
    for (int32_t i = 1; i <= 2; ++i) {
        if (Control* line = Get("ItemInf", i)) line->Caption = kItemInfoAtOpening;
    }
    if (Control* box = Get("Plost")) box->Visible = false;
    if (Control* say = Get("Tsay")) say->SetText("");
    if (Control* log = Get("T")) log->SetText("");
    // Set through ShowValue, as a plain SetValue could run the Click of `CMY` and act on the trade
    // during loading.
    ShowValue("CMY", 0);
    ShowValue("CDF", 0);
    SetTimer("Timer1", false);
    SetTimer("Timer2", false);
    // Runs last so that a program's own load step can override the values set above.
    if (TradeVariant().load) TradeVariant().load(*form);
}

// Closing the window: the farewell, the socket, the main window.
void EndOfWindow() {
    if (!g_open) return;
    g_open = false;
    Trade.Ended = true;
    Trade.Linked = false;
    SetTimer("Timer1", false);
    SetTimer("Timer2", false);
    // What waits leaves before the farewell: among it may be the answer on which the peer
    // completes a trade I completed. A farewell that cannot leave (the link is already gone)
    // changes nothing.
    if (Wsk.State() == SocketState::kConnected) {
        FlushAllWrites(Trade);
        Wsk.Send(kFarewell);
    }
    Wsk.Close();
    // A completed trade whose save still fails: one last try, and the player is told.
    if (const std::string unsaved = FinalSave(Trade); !unsaved.empty()) MsgBox(unsaved);
    RemoveEventSource(g_source);
    g_source = 0;
    CallHook(hooks().ShowMainWindow);
}

}  // namespace

uint16_t TradePort() {
    if (g_port != 0) return g_port;
    if (const char* setting = std::getenv("KZVELDEN_TRADE_PORT")) {
        char* end = nullptr;
        const long port = std::strtol(setting, &end, 10);
        // The whole setting must be a number in range. "9000" gives 9000, while "90x", "0" and
        // "70000" fall through to the default.
        if (end != setting && *end == '\0' && port >= 1 && port <= 65535) {
            return static_cast<uint16_t>(port);
        }
    }
    return kDefaultTradePort;
}

void SetTradePort(uint16_t port) {
    g_port = port;
}

Form* TradeWindow() {
    return Window();
}

Form& BuildTradeWindow() {
    if (Form* existing = Window()) return *existing;
    Form& form = CreateForm(kTradeWindowName, "Velden - 装备交易系统", kWindowWidth, kWindowHeight);
    CreateOfferRows(form);
    CreateBag(form);
    CreateChat(form);
    Control& send_tick = form.Add(ControlType::Timer, "Timer1", {});
    send_tick.Interval = kSendTickMs;
    send_tick.Enabled = false;
    send_tick.Timer = SendTimer;
    Control& connect_tick = form.Add(ControlType::Timer, "Timer2", {});
    connect_tick.Interval = kConnectTickMs;
    connect_tick.Enabled = false;
    connect_tick.Timer = ConnectTimer;
    // Painted after the rows and the bag exist, because the wells are drawn where the item
    // pictures stand.
    form.SetPicture(TradeBackPicture(form));
    // Over the background: the description lines are emptied.
    form.MouseMove = [](int32_t, int32_t, int32_t, int32_t) { ClearInfo(); };
    form.Load = LoadTradeWindow;
    form.Unload = [](bool&) { EndOfWindow(); };
    Wsk.ConnectionRequest = ConnectionRequest;
    Wsk.Connected = [] {
        Handling busy;
        SendGreeting();
    };
    Wsk.DataArrival = DataArrival;
    return form;
}

std::string OpenTrade(const TradeStart& start) {
    Form& form = BuildTradeWindow();
    // A trade still open is closed in full first, while its state and its event source are still
    // in place.
    if (g_open) CloseTrade();
    Wsk.Close();
    Trade.Slots = &Hero.ItemSlots;
    ResetTrade(Trade);
    Trade.MyName = Hero.ID;
    InstallPorts();
    form.Show();
    // Set before Listen is tried: if that fails, CloseTrade does its work only with g_open true,
    // and the main window would otherwise not come back.
    g_open = true;
    g_source = AddEventSource(PollSocket);
    // Assigned and not added, since AddLog would put a CR LF before the first line. It comes after
    // ResetTrade, which empties the log.
    Trade.Log = "您选择使用『 " + start.entry_name + " 』进行交易\r\n您的IP地址：" + Wsk.LocalIP();
    if (start.host) {
        bool in_use = false;
        if (!Wsk.Listen(TradePort(), &in_use)) {
            CloseTrade();
            return in_use ? "不能创建两个交易主机" : "网络无法使用，不能创建交易主机";
        }
        AddLog(Trade, "等待加入 …");
    } else {
        g_address = start.address;
        // The joiner does not connect here; the first tick does it, two seconds later.
        SetTimer("Timer2", true);
        AddLog(Trade, "连接到：" + start.address);
    }
    ShowTrade();
    return "";
}

void CloseTrade() {
    EndOfWindow();
    // When the close began in the form's own Unload or the form was never loaded, the form may
    // have nothing left to close, hence the test.
    if (Form* form = Window(); form && form->loaded()) form->Close();
}

void InstallTradeWindow() {
    SetTradeOpener(OpenTrade);
}

}  // namespace kz

#include "trade/literal_peer.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"

namespace kz::test {
namespace {

constexpr int32_t kFirstBag = 21, kLastBag = 56;

// The fields of the item text after the name, in their order, with their widths; `Type2`
// is the one character at 16.
struct Field {
    int32_t ItemRec::*field;
    int32_t width;
};
constexpr Field kAfterType2[] = {
    {&ItemRec::DcSpeed, 1}, {&ItemRec::Nb, 1},      {&ItemRec::Acc, 1},   {&ItemRec::Weight, 2},
    {&ItemRec::MaBi, 2},    {&ItemRec::XiHP, 2},    {&ItemRec::Luck, 2},  {&ItemRec::zd, 2},
    {&ItemRec::dzlevel, 2}, {&ItemRec::SP, 2},      {&ItemRec::JP, 2},    {&ItemRec::Pic1, 3},
    {&ItemRec::Pic2, 3},    {&ItemRec::Hp, 3},      {&ItemRec::Mp, 3},    {&ItemRec::Dc, 3},
    {&ItemRec::DcMax, 3},   {&ItemRec::Mc, 3},      {&ItemRec::McMax, 3}, {&ItemRec::Df, 3},
    {&ItemRec::DfMax, 3},   {&ItemRec::Mf, 3},      {&ItemRec::MfMax, 3}, {&ItemRec::NdDc, 3},
    {&ItemRec::NdMc, 3},    {&ItemRec::NdLevel, 3}, {&ItemRec::Money, 5}, {&ItemRec::Ex, 5},
};

std::string Padded(int32_t value, int32_t width) {
    std::string digits = std::to_string(value);
    return std::string(static_cast<size_t>(std::max(0, width - Len(digits))), '0') + digits;
}

}  // namespace

LiteralPeer::LiteralPeer(std::string id, std::function<void(const std::string& bytes)> send)
    : id_(std::move(id)), send_(std::move(send)) {
    yz_list_.fill("0");
}

void LiteralPeer::Fill(const std::vector<ItemRec>& items) {
    int32_t slot = kFirstBag;
    for (const ItemRec& item : items) slots_[static_cast<size_t>(slot++)] = item;
    saved_ = slots_;
}

std::string LiteralPeer::ItemText(int32_t k, const ItemRec& item) {
    std::string text = "1" + Padded(k, 2) + Space(10 - Len(item.Name)) + item.Name +
                       Padded(item.Type, 2) + item.Type2.str();
    for (const Field& f : kAfterType2) text += Padded(item.*f.field, f.width);
    return text;
}

ItemRec LiteralPeer::ReadItem(std::string_view text) {
    ItemRec item;
    item.Name = Trim(Mid(text, 4, 10));
    item.Type = ValInt(Mid(text, 14, 2));
    item.Type2 = Mid(text, 16, 1);
    int32_t at = 17;
    for (const Field& f : kAfterType2) {
        item.*f.field = ValInt(Mid(text, at, f.width));
        at += f.width;
    }
    return item;
}

void LiteralPeer::Send(const std::string& text) {
    if (!closed_) send_(Utf8ToGbk(text));
}

void LiteralPeer::Greet() {
    Send("OK" + id_ + "*");
    SetConfirm(0);
}

int32_t LiteralPeer::FirstEmptyBag() const {
    for (int32_t i = kFirstBag; i <= kLastBag; ++i) {
        if (slots_[static_cast<size_t>(i)].Empty()) return i;
    }
    return 0;
}

bool LiteralPeer::RoomTest() const {
    int32_t free = 0, offered = 0;
    for (int32_t i = kFirstBag; i <= kLastBag; ++i) free += slots_[static_cast<size_t>(i)].Empty();
    for (int32_t k = 1; k <= 10; ++k) offered += !df_items_[static_cast<size_t>(k)].Empty();
    return free >= offered;
}

void LiteralPeer::PressBag(int32_t slot, bool right_button) {
    if (!timer1_ || closed_) return;
    ItemRec& item = slots_[static_cast<size_t>(slot)];
    if (right_button || item.Empty()) return;
    if (item.dzlevel > 0) {
        AddLog("★ 不能交易锻造后的装备 ★");
        return;
    }
    int32_t k = 1;
    while (k <= 10 && !my_items_[static_cast<size_t>(k)].Empty()) ++k;
    if (k > 10) return;
    cdf_ = 0;
    SetConfirm(0);
    my_items_[static_cast<size_t>(k)] = item;
    item = ItemRec{};
    Queue("WC" + ItemText(k, my_items_[static_cast<size_t>(k)]) + "*");
}

void LiteralPeer::PressOffer(int32_t k) {
    if (!timer1_ || closed_) return;
    const int32_t bag = FirstEmptyBag();
    if (bag == 0) return;
    slots_[static_cast<size_t>(bag)] = my_items_[static_cast<size_t>(k)];
    my_items_[static_cast<size_t>(k)] = ItemRec{};
    Queue("WC0" + Padded(k, 2) + "*");
    cdf_ = 0;
    SetConfirm(0);
}

void LiteralPeer::SetConfirm(int32_t value) {
    if (value == cmy_ || closed_) return;
    cmy_ = value;
    ConfirmStep();
}

void LiteralPeer::ConfirmStep() {
    if (!timer1_) {
        AddLog("■ 没有连接 请稍后 ■");
        return;
    }
    if (send_list_.size() >= 2) {
        AddLog("■ 任务忙 请不要按的太快 ■");
        return;
    }
    if (RoomTest()) {
        Queue("JY" + std::to_string(cmy_) + "*");
        if (cmy_ == 1 && cdf_ == 1) Complete();
        return;
    }
    if (cmy_ == 1) {
        AddLog("■ 你的道具栏剩余容量不足 不能完成交易操作 ■");
        SetConfirm(0);
    }
}

void LiteralPeer::Say(std::string_view text) {
    if (!timer1_ || closed_) return;
    if (send_list_.size() < 2) {
        Queue("SY" + std::string(text) + "*");
        AddLog(std::string(text));
    }
}

void LiteralPeer::Tick() {
    if (!timer1_ || closed_ || send_list_.empty()) return;
    int32_t d = 1;
    while (d <= 9 && yz_time_[static_cast<size_t>(d)] != 0) ++d;
    if (d > 9) {
        CloseWindow();  // "网络不通畅，连接被迫断开"
        return;
    }
    const std::string head = send_list_.front();
    Send(Left(head, 2) + std::to_string(d) + Mid(head, 3));
    yz_time_[static_cast<size_t>(d)] = TickCount();
    yz_list_[static_cast<size_t>(d)] = head;
    send_list_.erase(send_list_.begin());
}

void LiteralPeer::DataArrival(std::string_view bytes) {
    if (closed_) return;
    chuli(GbkToUtf8(bytes));
    if (closed_) return;
    const uint64_t now = TickCount();
    for (int32_t d = 1; d <= 9; ++d) {
        const auto i = static_cast<size_t>(d);
        if (yz_time_[i] != 0 && now - yz_time_[i] > 2000) {
            yz_time_[i] = 0;
            send_list_.push_back(yz_list_[i]);
            ++resends_;
            yz_list_[i] = "0";
        }
    }
}

void LiteralPeer::chuli(const std::string& text) {
    if (text.empty() || text.back() != '*') return;
    const std::string head = Left(text, 2);
    const std::string d = Mid(text, 3, 1);
    const std::string content = Mid(text, 4, Len(text) - 4);
    if (head == "SY" || head == "WC" || head == "JY") Send("YZ" + d + "*");
    if (head == "OK") {
        df_name_ = Mid(text, 3, Len(text) - 3);
        if (df_name_ == id_) {
            CloseWindow();
            return;
        }
        timer1_ = true;
        AddLog("■ 连接成功 可以进行交易 ■ ");
    } else if (head == "SY") {
        AddLog(df_name_ + " -> " + content);
    } else if (head == "WC") {
        ReceivedOffer(content);
    } else if (head == "JY") {
        ReceivedConfirm(content);
    } else if (head == "YZ") {
        const int32_t digit = ValInt(d);
        if (digit >= 1 && digit <= 9) yz_time_[static_cast<size_t>(digit)] = 0;
    } else if (head == "OV") {
        CloseWindow();
    }
}

void LiteralPeer::ReceivedOffer(const std::string& c) {
    SetConfirm(0);
    cdf_ = 0;
    const int32_t k = ValInt(Mid(c, 2, 2));
    if (k < 1 || k > 10) return;
    df_items_[static_cast<size_t>(k)] = Left(c, 1) == "0" ? ItemRec{} : ReadItem(c);
}

void LiteralPeer::ReceivedConfirm(const std::string& c) {
    if (c == "0") cdf_ = 0;
    if (c == "1") cdf_ = 1;
    if (cdf_ != 1 || cmy_ != 1) return;
    if (RoomTest()) {
        Complete();
        return;
    }
    SetConfirm(0);
    Queue("JY0*");
    AddLog("■ 你的道具栏剩余容量不足 不能完成交易操作 ■");
}

void LiteralPeer::Complete() {
    for (int32_t k = 1; k <= 10; ++k) {
        ItemRec& offered = df_items_[static_cast<size_t>(k)];
        if (offered.Empty()) continue;
        slots_[static_cast<size_t>(FirstEmptyBag())] = offered;
        offered = ItemRec{};
    }
    for (ItemRec& mine : my_items_) mine = ItemRec{};
    saved_ = slots_;  // `SaveItems`
    ++completions_;
    AddLog("※ 交易成功 ※");
    SetConfirm(0);
    cdf_ = 0;
}

void LiteralPeer::CloseWindow() {
    if (closed_) return;
    Send("OVER*");
    closed_ = true;
    timer1_ = false;
}

std::vector<std::string> LiteralPeer::SavedNames() const {
    std::vector<std::string> names;
    for (const ItemRec& item : saved_) {
        if (!item.Empty()) names.push_back(item.Name);
    }
    return names;
}

bool LiteralPeer::Quiet() const {
    // A message whose answer it lost stays unanswered until data arrives again: it has
    // nothing more to say by itself.
    return send_list_.empty();
}

}  // namespace kz::test

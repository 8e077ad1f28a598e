// The trade's readers of a peer's bytes. The whole input arrives as a peer's bytes: cut into
// messages at their "*" ends (in one piece and in pieces of every size the input gives),
// each checked against the grammar, every offered item's 90-character text read and
// written again. Then the input, in lines, drives one side of a trade:
//   P<bytes>  the bytes arrive from the peer (one "*" end at a time)
//   O<c>      I offer bag slot 21 + n mod 36      B<c>  I take back my offer 1 + n mod 10
//   D<c>      I discard bag slot 21 + n mod 36    C / U my confirmation checked / cleared
//   T         400 ms pass and the send tick runs  W     2100 ms pass
//   F         from now on the saves fail (again: they succeed)
// where n is the byte c less "0" ("O0" offers slot 21). After every step no item has been
// made or lost but by a completed trade: my bag and my offers hold what they held, less what
// I gave and plus what the peer offered; and every item taken from the peer passes the checks
// of received items and travels again unchanged.
// Last, the same bytes, one step a byte and its argument the next, play two games of ours
// against each other (PlayTwoSides below): clicks on both sides, what each wrote delivered in
// reads run together and cut at random, the clock jumping past the resend time, saves failing
// on either side, the link dropped at any step. Both saves together must then hold every item
// once (less what was discarded), unless the link dropped while one side had completed and
// the other could not yet: that side was told the trade was in doubt.
#include <algorithm>
#include <charconv>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "mainwindow/main_window.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "platform/core/clock.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "trade/trade_chat.h"
#include "trade/trade_offers.h"
#include "trade/trade_protocol.h"
#include "trade/trade_wire.h"
#include "world/item_creation.h"
#include "world/item_slots.h"

namespace kz {
namespace {

constexpr int32_t ItemRec::*kNumbers[] = {
    &ItemRec::X,     &ItemRec::Y,     &ItemRec::Type,    &ItemRec::Pic1,    &ItemRec::Pic2,
    &ItemRec::Hp,    &ItemRec::Mp,    &ItemRec::Dc,      &ItemRec::DcMax,   &ItemRec::DcSpeed,
    &ItemRec::Mc,    &ItemRec::McMax, &ItemRec::Df,      &ItemRec::DfMax,   &ItemRec::Mf,
    &ItemRec::MfMax, &ItemRec::Nb,    &ItemRec::Acc,     &ItemRec::Weight,  &ItemRec::XiHP,
    &ItemRec::MaBi,  &ItemRec::Luck,  &ItemRec::zd,      &ItemRec::dzlevel, &ItemRec::Money,
    &ItemRec::NdDc,  &ItemRec::NdMc,  &ItemRec::NdLevel, &ItemRec::SP,      &ItemRec::JP,
    &ItemRec::Ex,
};

// Every field of an item, the ground cell included: equal keys, the same item.
std::string Key(const ItemRec& item) {
    std::string key;
    key.reserve(item.Name.size() + 8 + std::size(kNumbers) * 4);
    key.append(item.Name).append(1, '\0').append(item.Type2.str());
    for (int32_t ItemRec::*field : kNumbers) {
        char digits[16];
        const auto end = std::to_chars(digits, std::end(digits), item.*field).ptr;
        key.append(1, '\0').append(digits, end);
    }
    return key;
}

// ---- the wire ----

// An item the game takes is one a game could have sent, and it travels unchanged.
void CheckTaken(const ItemRec& item, int32_t slot) {
    if (ItemTextFits(item) != ItemTextFit::kFits) fuzz::Broken("a taken item cannot travel");
    const std::string text = ItemText(slot, item);
    if (Len(text) != kItemTextLength) fuzz::Broken("an item text not of 90 characters");
    const std::optional<TradeMessage> again = ParseTradeMessage(Utf8ToGbk("WC1" + text + "*"));
    if (!again || again->kind != TradeKind::kOffer || again->slot != slot ||
        Key(again->item) != Key(item)) {
        fuzz::Broken("a taken item reads back otherwise: " + text);
    }
}

void CheckMessage(const std::string& message) {
    if (message.empty() || message.back() != '*' || message.find('*') != message.size() - 1 ||
        message.size() > kMaxTradeMessageBytes) {
        fuzz::Broken("a cut message that is not one message");
    }
    const std::optional<TradeMessage> m = ParseTradeMessage(message);
    if (!m) return;
    const bool numbered = m->kind != TradeKind::kGreeting && m->kind != TradeKind::kFarewell;
    if (numbered && (m->digit < 1 || m->digit > kTradeDigitCount)) fuzz::Broken("a bad digit");
    const bool slotted = m->kind == TradeKind::kOffer || m->kind == TradeKind::kWithdrawal;
    if (slotted && (m->slot < 1 || m->slot > kOfferSlotCount)) fuzz::Broken("a bad offer slot");
    if (m->kind == TradeKind::kConfirm && m->confirmed != 0 && m->confirmed != 1) {
        fuzz::Broken("a confirmation neither 0 nor 1");
    }
    if (m->kind == TradeKind::kOffer && TradeItemAcceptable(m->item)) CheckTaken(m->item, m->slot);
}

void CheckWire(std::string_view bytes) {
    TradeReceiveBuffer whole;
    const std::vector<std::string> messages = CutTradeMessages(whole, bytes);
    for (const std::string& message : messages) CheckMessage(message);
    // The same bytes in pieces of the sizes the bytes themselves give.
    TradeReceiveBuffer pieces;
    std::vector<std::string> cut;
    for (size_t at = 0, i = 0; at < bytes.size(); ++i) {
        const size_t size = 1 + static_cast<uint8_t>(bytes[i % bytes.size()]) % 97;
        for (std::string& m : CutTradeMessages(pieces, bytes.substr(at, size))) {
            cut.push_back(std::move(m));
        }
        at += size;
    }
    if (cut != messages || pieces.tail != whole.tail || pieces.skipping != whole.skipping) {
        fuzz::Broken("the messages depend on how the bytes arrived");
    }
}

// ---- one side of a trade ----

struct Side {
    CheckedArray<ItemRec, 1, kItemSlotCount> slots;
    TradeState t;
    TradeReceiveBuffer arrived;  // the same bytes, cut again for the grammar's checks
    bool saves_fail = false;
    int32_t saves = 0;  // completed saves
};

// My bag: items of the sample table, each marked by its ground cell (which never travels),
// a forged one and one whose price does not fit its text among them.
const std::vector<ItemRec>& MyBag() {
    static const std::vector<ItemRec> bag = [] {
        std::vector<ItemRec> items;
        for (const char* name : {item_names::kWoodSword, item_names::kRobe, item_names::kIronSword,
                                 item_names::kHpPotionSmall, item_names::kSetRing,
                                 item_names::kTownScroll, item_names::kIronSword}) {
            std::optional<ItemRec> item = ReadItemRow(name);
            if (!item) fuzz::Broken(std::string("no sample item ") + name);
            items.push_back(*item);
        }
        items[2].dzlevel = 1;
        items[5].Money = 100000;
        for (size_t i = 0; i < items.size(); ++i) items[i].X = static_cast<int32_t>(i) + 1;
        return items;
    }();
    return bag;
}

void Prepare() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    const std::filesystem::path& root = fuzz::GameFolder();
    if (!WriteFolderTree(root) || !WriteItems(root)) fuzz::Broken("cannot write the item table");
    ClearPathCache();
    InstallWindowHooks();  // the icons of received items are looked up
}

void Start(Side& side) {
    side.t.Slots = &side.slots;
    ResetTrade(side.t);
    side.t.MyName = "张三";
    int32_t slot = kBagFirst;
    for (const ItemRec& item : MyBag()) side.slots[slot++] = item;
    side.t.ports.Send = [](const std::string&) { return true; };
    side.t.ports.Save = [&side]() -> std::string {
        if (side.saves_fail) return "存档失败";
        ++side.saves;
        return "";
    };
}

std::vector<std::string> Mine(const Side& side) {
    std::vector<std::string> keys;
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (!side.slots[i].Empty()) keys.push_back(Key(side.slots[i]));
    }
    for (const ItemRec& item : side.t.MyItems) {
        if (!item.Empty()) keys.push_back(Key(item));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> Keys(const CheckedArray<ItemRec, 1, 10>& items) {
    std::vector<std::string> keys;
    for (const ItemRec& item : items) {
        if (!item.Empty()) keys.push_back(Key(item));
    }
    return keys;
}

// What is mine after a step: what was, less `gone`, plus `come`.
std::vector<std::string> Expected(std::vector<std::string> before,
                                  const std::vector<std::string>& gone,
                                  const std::vector<std::string>& come) {
    for (const std::string& key : gone) {
        const auto it = std::find(before.begin(), before.end(), key);
        if (it == before.end()) fuzz::Broken("I gave an item I did not have");
        before.erase(it);
    }
    before.insert(before.end(), come.begin(), come.end());
    std::sort(before.begin(), before.end());
    return before;
}

// One step, and the items' account after it. `discarded` is the bag slot a discard empties.
template <class Step>
void Checked(Side& side, int32_t discarded, Step step) {
    const std::vector<std::string> before = Mine(side);
    const std::vector<std::string> given = Keys(side.t.MyItems);
    const std::vector<std::string> offered = Keys(side.t.DfItems);
    std::vector<std::string> gone;
    if (IsBagSlot(discarded) && !side.slots[discarded].Empty()) {
        gone.push_back(Key(side.slots[discarded]));
    }
    const int64_t completions = side.t.Peer.Rounds;
    step();
    std::vector<std::string> come;
    if (side.t.Peer.Rounds != completions) {
        if (side.t.Peer.Rounds != completions + 1) fuzz::Broken("one step completed twice");
        gone.insert(gone.end(), given.begin(), given.end());
        come = offered;
        if (!Keys(side.t.MyItems).empty() || !Keys(side.t.DfItems).empty()) {
            fuzz::Broken("offers left after a completion");
        }
    }
    if (Mine(side) != Expected(before, gone, come)) {
        fuzz::Broken("an item was made or lost outside a completed trade");
    }
    std::map<int32_t, int32_t> marks;  // my own items by their mark: each once at most
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (side.slots[i].X != 0 && ++marks[side.slots[i].X] > 1) fuzz::Broken("a doubled item");
    }
    for (const ItemRec& item : side.t.MyItems) {
        if (item.X != 0 && ++marks[item.X] > 1) fuzz::Broken("a doubled item");
    }
    for (int32_t k = 1; k <= kOfferSlotCount; ++k) {
        const ItemRec& item = side.t.DfItems[k];
        if (item.Empty()) continue;
        if (!TradeItemAcceptable(item)) fuzz::Broken("a refused item was taken");
        CheckTaken(item, k);
    }
}

void Arrive(Side& side, std::string_view bytes) {
    // One "*" end at a time: each step handles at most one message.
    while (!bytes.empty()) {
        const size_t end = bytes.find('*');
        const size_t size = end == std::string_view::npos ? bytes.size() : end + 1;
        for (const std::string& message : CutTradeMessages(side.arrived, bytes.substr(0, size))) {
            CheckMessage(message);
        }
        Checked(side, 0, [&] { DataArrived(side.t, bytes.substr(0, size)); });
        bytes.remove_prefix(size);
    }
}

void Play(std::string_view input) {
    ManualClock clock;
    Side side;
    Start(side);
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.empty()) continue;
        const int32_t n = line.size() > 1 ? static_cast<uint8_t>(line[1]) - '0' + 360 : 0;
        const int32_t bag = kBagFirst + n % 36;
        switch (line[0]) {
            case 'P':
                Arrive(side, line.substr(1));
                break;
            case 'O':
                Checked(side, 0, [&] { OfferItem(side.t, bag); });
                break;
            case 'B':
                Checked(side, 0, [&] { TakeBackOffer(side.t, 1 + n % kOfferSlotCount); });
                break;
            case 'D':
                Checked(side, bag, [&] { DiscardItem(side.t, bag); });
                break;
            case 'C':
            case 'U':
                Checked(side, 0, [&] { ClickConfirm(side.t, line[0] == 'C' ? 1 : 0); });
                break;
            case 'T':
                clock.Advance(400);
                Checked(side, 0, [&] { SendTick(side.t); });
                break;
            case 'W':
                clock.Advance(2100);
                break;
            case 'F':
                side.saves_fail = !side.saves_fail;
                break;
            default:
                break;
        }
    }
}

// ---- two games of ours ----

// One game of a two-sided run: its slots, its trade, and its save file as its last save
// wrote it.
struct Game {
    CheckedArray<ItemRec, 1, kItemSlotCount> slots;
    CheckedArray<ItemRec, 1, kItemSlotCount> saved;
    TradeState t;
    std::deque<std::string>* out = nullptr;  // towards the other game
    bool saves_fail = false;
    bool link_gone = false;
    bool closed = false;
    bool told_in_doubt = false;  // the box that ended its trade said a completion was in doubt
};

void StartGame(Game& g, const char* name, int32_t mark) {
    g.t.Slots = &g.slots;
    ResetTrade(g.t);
    g.t.MyName = name;
    // Marked by `Ex`, which travels with the item (its ground cell does not).
    int32_t slot = kBagFirst;
    for (ItemRec item : MyBag()) {
        item.Ex = mark + item.X;
        item.X = 0;
        g.slots[slot++] = item;
    }
    g.saved = g.slots;
    g.t.ports.Send = [&g](const std::string& text) {
        if (g.link_gone) return false;
        g.out->push_back(Utf8ToGbk(text));
        return true;
    };
    g.t.ports.Save = [&g]() -> std::string {
        if (g.saves_fail) return "存档失败";
        g.saved = g.slots;
        return "";
    };
    g.t.ports.Box = [&g](const std::string& text) {
        g.told_in_doubt = g.told_in_doubt || text.find("\r\n") != std::string::npos;
    };
    g.t.ports.Close = [&g] { g.closed = true; };
}

// What arrived for a game, in reads that the bytes cut: all of it at once, or pieces.
void Deliver(std::deque<std::string>& pipe, Game& to, uint8_t how) {
    std::string bytes;
    for (; !pipe.empty(); pipe.pop_front()) bytes += pipe.front();
    for (size_t at = 0; at < bytes.size() && !to.closed;) {
        const size_t size = how % 4 == 0 ? bytes.size() : 1 + (how * 7 + at) % 61;
        DataArrived(to.t, std::string_view(bytes).substr(at, size));
        at += size;
    }
}

std::vector<std::string> SavedKeys(const Game& g) {
    std::vector<std::string> keys;
    for (const ItemRec& item : g.saved) {
        if (!item.Empty()) keys.push_back(Key(item));
    }
    return keys;
}

// Nothing of a game's own waits or travels.
bool Quiet(const Game& g) {
    if (!g.t.SendList.empty() || !g.t.Outbox.empty()) return false;
    return std::all_of(g.t.YzTime.begin(), g.t.YzTime.end(), [](uint64_t s) { return s == 0; });
}

void PlayTwoSides(std::string_view input) {
    ManualClock clock;
    Game a, b;
    std::deque<std::string> to_a, to_b;
    a.out = &to_b;
    b.out = &to_a;
    StartGame(a, "张三", 100);
    StartGame(b, "李四", 200);
    std::vector<std::string> initial = SavedKeys(a);
    for (const std::string& key : SavedKeys(b)) initial.push_back(key);
    std::vector<std::string> discarded;
    SendNow(a.t, GreetingText("张三"));
    SendNow(b.t, GreetingText("李四"));
    Deliver(to_b, b, 0);
    Deliver(to_a, a, 0);
    if (!a.t.Linked || !b.t.Linked) fuzz::Broken("two games did not link");
    bool dropped = false;
    for (size_t i = 0; i + 1 < input.size() && !dropped && !a.closed && !b.closed; i += 2) {
        const auto op = static_cast<uint8_t>(input[i]) % 22;
        const auto arg = static_cast<uint8_t>(input[i + 1]);
        Game& g = op % 2 == 0 ? a : b;
        switch (op) {
            case 0:
            case 1:
                OfferItem(g.t, kBagFirst + arg % 12);
                break;
            case 2:
            case 3:
                TakeBackOffer(g.t, 1 + arg % kOfferSlotCount);
                break;
            case 4:
            case 5:
                ClickConfirm(g.t, arg % 2);
                break;
            case 6:
            case 7:
                clock.Advance(400);
                SendTick(g.t);
                break;
            case 8:
            case 9:
                Deliver(op == 8 ? to_a : to_b, g, arg);
                break;
            case 10:
            case 11:
                Say(g.t, arg % 2 ? "朋友你好" : "");
                break;
            case 12:
            case 13:
                if (IsBagSlot(kBagFirst + arg % 36) && !g.slots[kBagFirst + arg % 36].Empty()) {
                    discarded.push_back(Key(g.slots[kBagFirst + arg % 36]));
                }
                DiscardItem(g.t, kBagFirst + arg % 36);
                break;
            case 14:
            case 15:
                g.saves_fail = !g.saves_fail;
                break;
            case 16:
                clock.Advance(kWriteGapMs);
                FlushWrites(a.t);
                FlushWrites(b.t);
                break;
            case 17:
                clock.Advance(2100);
                break;
            case 18:
                dropped = arg % 8 == 0;
                break;
            default:
                clock.Advance(100);
                Deliver(to_a, a, arg);
                Deliver(to_b, b, arg);
                break;
        }
        for (Game* side : {&a, &b}) {
            std::map<int32_t, int32_t> marks;  // every item of a game once at most
            for (const ItemRec& item : side->slots) {
                if (!item.Empty() && ++marks[item.Ex] > 1) fuzz::Broken("a doubled item");
            }
            for (const ItemRec& item : side->t.MyItems) {
                if (!item.Empty() && ++marks[item.Ex] > 1) fuzz::Broken("a doubled item");
            }
        }
    }
    a.saves_fail = b.saves_fail = false;
    if (!dropped && !a.closed && !b.closed) {
        for (int round = 0; round < 200 && !(Quiet(a) && Quiet(b) && to_a.empty() && to_b.empty());
             ++round) {
            clock.Advance(400);
            SendTick(a.t);
            SendTick(b.t);
            for (int w = 0; w < 4; ++w) {
                Deliver(to_b, b, 0);
                Deliver(to_a, a, 0);
                clock.Advance(kWriteGapMs);
                FlushWrites(a.t);
                FlushWrites(b.t);
            }
        }
        if (!a.closed && !b.closed) {
            if (!(Quiet(a) && Quiet(b))) fuzz::Broken("two games never came to rest");
            if (a.t.SavePending || b.t.SavePending) fuzz::Broken("a save stayed owed");
        }
    }
    // The link is gone (dropped, or closed for want of answers): each game ends its trade, and
    // a save still owed is tried a last time.
    const bool ended = dropped || a.closed || b.closed;
    if (ended) {
        for (Game* g : {&a, &b}) {
            g->link_gone = true;
            LinkLost(g->t);
            FinalSave(g->t);
        }
    }
    const int64_t ahead = a.t.Peer.Rounds - b.t.Peer.Rounds;
    if (ahead != 0) {
        if (!ended) fuzz::Broken("one game completed alone");
        if (ahead > 1 || ahead < -1) fuzz::Broken("one game completed twice alone");
        // The wire cannot do better (README): the game that stayed behind was told.
        if (!(ahead > 0 ? b : a).told_in_doubt) fuzz::Broken("a game behind was not told");
        return;
    }
    std::vector<std::string> saved = SavedKeys(a);
    for (const std::string& key : SavedKeys(b)) saved.push_back(key);
    std::sort(saved.begin(), saved.end());
    if (std::adjacent_find(saved.begin(), saved.end()) != saved.end()) {
        fuzz::Broken("an item in both saves");
    }
    for (const std::string& key : initial) {
        if (!std::binary_search(saved.begin(), saved.end(), key) &&
            std::find(discarded.begin(), discarded.end(), key) == discarded.end()) {
            fuzz::Broken("an item in neither save");
        }
    }
}

}  // namespace
}  // namespace kz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = kz::fuzz::Text(data, size);
    kz::Prepare();
    kz::CheckWire(bytes);
    kz::Play(bytes);
    kz::PlayTwoSides(bytes);
    return 0;
}

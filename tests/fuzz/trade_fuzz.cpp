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
#include <algorithm>
#include <charconv>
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
    const int32_t saves = side.saves;
    step();
    std::vector<std::string> come;
    if (side.saves != saves) {
        if (side.saves != saves + 1) fuzz::Broken("one step completed twice");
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

}  // namespace
}  // namespace kz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = kz::fuzz::Text(data, size);
    kz::Prepare();
    kz::CheckWire(bytes);
    kz::Play(bytes);
    return 0;
}

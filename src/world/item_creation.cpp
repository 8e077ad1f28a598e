/*
 * Turns a name into an item: a gold name is settled by its digits, any other is looked up in the
 * item table, priced at half and, where bonus tries are due, given random extras. MakeItem and
 * MakeDropItem both go through ReadItemRow and RunBonusTries, and a winning try walks the constant
 * bonus tables in RollBonus. GiveItem and DropNewItem place the result in the bag or on the
 * ground. GameLevel sets a weapon's starting experience and how many tries count; Hero receives
 * gold and bag items directly.
 */
#include "world/item_creation.h"

#include "platform/core/random.h"
#include "platform/db/db.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/attribute_panel.h"
#include "world/ground_items.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kWeaponType = 20;
constexpr int32_t kWeaponExPerLevel = 2000;
constexpr int32_t kBonusTries = 5;

// When a bonus row may apply, besides its chance.
enum class Gate { kAlways, kBelow, kZero, kAbove };

// One row of the bonus table: the field, its chance (a draw Int(Rnd * n) below `hit`), its
// gate, its change (+1, or 1 + Int(Rnd * `spread`) when a spread is given, or -1 for the rows
// of every item) and the score it adds.
struct BonusRow {
    int32_t ItemRec::*field;
    int32_t n;
    int32_t hit;
    Gate gate = Gate::kAlways;
    // Compared with the value before the change, so a spread can pass it: MaBi at 5 is below 6 and
    // may rise by 3 to 8, while a +1 row with limit 2 stops at 2.
    int32_t limit = 0;
    int32_t score = 1;
    int32_t spread = 0;
    int32_t change = 1;
};

using R = ItemRec;
const BonusRow kType10[] = {
    {&R::Df, 10, 1, Gate::kAlways, 0, 2},
    {&R::DfMax, 10, 3},
    {&R::Mf, 10, 1, Gate::kAlways, 0, 2},
    {&R::MfMax, 10, 3},
    {&R::Acc, 10, 1, Gate::kAlways, 0, 2},
    {&R::DcMax, 10, 1},
    {&R::McMax, 10, 1},
};
const BonusRow kType11[] = {
    {&R::Acc, 10, 1},
    {&R::Nb, 10, 1, Gate::kBelow, 2},
    {&R::DfMax, 10, 3},
    {&R::MfMax, 10, 3},
    {&R::DcMax, 10, 3},
    {&R::McMax, 10, 3},
    {&R::XiHP, 10, 1, Gate::kAlways, 0, 3},
};
// The zero gate on Nb lets repeated tries raise it once at most, and not at all when the table
// already gives a value.
const BonusRow kType12[] = {
    {&R::Nb, 10, 1, Gate::kZero, 0, 2},
    {&R::Df, 10, 1, Gate::kAlways, 0, 2},
    {&R::DfMax, 10, 3},
    {&R::Mf, 10, 1, Gate::kAlways, 0, 2},
    {&R::MfMax, 10, 3},
    {&R::DcMax, 10, 2},
    {&R::McMax, 10, 2},
};
const BonusRow kType13[] = {
    {&R::Acc, 10, 1, Gate::kAlways, 0, 2},
    {&R::Df, 10, 1, Gate::kAlways, 0, 2},
    {&R::DfMax, 10, 3},
    {&R::Mf, 10, 1, Gate::kAlways, 0, 2},
    {&R::MfMax, 10, 3},
    {&R::Dc, 10, 1, Gate::kAlways, 0, 2},
    {&R::DcMax, 10, 3},
    {&R::Mc, 10, 1, Gate::kAlways, 0, 2},
    {&R::McMax, 10, 3},
};
const BonusRow kType14[] = {
    {&R::Dc, 10, 1, Gate::kAlways, 0, 2},    {&R::DcMax, 10, 3},
    {&R::Mc, 10, 1, Gate::kAlways, 0, 2},    {&R::McMax, 10, 3},
    {&R::Acc, 10, 1, Gate::kAlways, 0, 2},   {&R::MaBi, 15, 1, Gate::kBelow, 6, 3, 3},
    {&R::zd, 10, 1, Gate::kAlways, 0, 3, 5},
};
const BonusRow kType15[] = {
    {&R::Nb, 10, 3, Gate::kBelow, 2},
    {&R::DfMax, 10, 1},
    {&R::MfMax, 10, 3},
    {&R::McMax, 10, 1},
};
// The weapon's rows; its skill row follows them (RollSkill).
const BonusRow kType20[] = {
    {&R::Dc, 10, 1, Gate::kAlways, 0, 2},     {&R::DcMax, 10, 3},
    {&R::Mc, 10, 1, Gate::kAlways, 0, 2},     {&R::McMax, 10, 3},
    {&R::Acc, 10, 1, Gate::kAlways, 0, 2},    {&R::XiHP, 10, 1, Gate::kAlways, 0, 3},
    {&R::Luck, 10, 1, Gate::kAlways, 0, 3},   {&R::MaBi, 15, 1, Gate::kBelow, 6, 3, 3},
    {&R::DcSpeed, 50, 1, Gate::kBelow, 2, 4},
};
// The limit of 1 keeps a lowered value from reaching 0: 2 can fall to 1, while 1 and 0 stay. A
// lower weight or requirement counts as a gain, so it adds to the score.
const BonusRow kEveryItem[] = {
    {&R::Weight, 10, 1, Gate::kAbove, 1, 2, 0, -1},
    {&R::NdLevel, 12, 1, Gate::kAbove, 1, 2, 0, -1},
    {&R::NdDc, 12, 1, Gate::kAbove, 1, 2, 0, -1},
    {&R::NdMc, 12, 1, Gate::kAbove, 1, 2, 0, -1},
};

// A draw Int(Rnd * n).
int32_t Draw(int32_t n) {
    return Int(Rnd() * n);
}

bool GateHolds(const BonusRow& row, int32_t value) {
    switch (row.gate) {
        case Gate::kAlways:
            return true;
        case Gate::kBelow:
            return value < row.limit;
        case Gate::kZero:
            return value == 0;
        case Gate::kAbove:
            return value > row.limit;
    }
    return false;
}

// Adds to `score` without resetting it, so one total can run over several tables. Values change in
// the item at once, and the gates of a later try see what earlier tries added.
template <size_t N>
void ApplyRows(ItemRec& item, const BonusRow (&rows)[N], int32_t& score) {
    for (const BonusRow& row : rows) {
        // Drawn before the gate is tested, so a row uses up a random number even when its gate is
        // shut.
        const bool hit = Draw(row.n) < row.hit;
        int32_t& value = item.*row.field;
        if (!hit || !GateHolds(row, value)) continue;
        const int32_t change = row.spread > 0 ? 1 + Draw(row.spread) : row.change;
        value = SatAdd(value, change);
        score += row.score;
    }
}

// The weapon's skill row: 1 in 40 while it raises no skill; any skill but 5 and 6.
void RollSkill(ItemRec& item, int32_t& score) {
    const bool hit = Draw(40) < 1;
    if (!hit || item.SP != 0) return;
    int32_t skill = 0;
    // Drawing again, instead of shifting 5 and 6 to a neighbour, keeps the other thirteen numbers
    // equally likely.
    do {
        skill = 1 + Draw(15);
    } while (skill == 5 || skill == 6);
    item.SP = skill;
    score += 5;
}

// A type without a case gains nothing here, but RollBonus still applies the rows of every item to
// it.
void ApplyTypeRows(ItemRec& item, int32_t& score) {
    switch (item.Type) {
        case 10:
            ApplyRows(item, kType10, score);
            break;
        case 11:
            ApplyRows(item, kType11, score);
            break;
        case 12:
        case 21:
            ApplyRows(item, kType12, score);
            break;
        case 13:
            ApplyRows(item, kType13, score);
            break;
        case 14:
            ApplyRows(item, kType14, score);
            break;
        case 15:
            ApplyRows(item, kType15, score);
            break;
        case kWeaponType:
            ApplyRows(item, kType20, score);
            RollSkill(item, score);
            break;
        default:
            break;
    }
}

int32_t IntField(const Recordset& rs, std::string_view name) {
    return rs.Field(name).AsInt();
}

bool StartsWithQuestion(const std::string& name) {
    return !name.empty() && name[0] == '?';
}

}  // namespace

bool IsGoldName(std::string_view name) {
    // substr cuts its count to what is left, so a name shorter than the prefix, even an empty one,
    // compares unequal and does not throw.
    return name.substr(0, kGoldName.size()) == kGoldName;
}

int32_t GoldAmount(std::string_view name) {
    if (!IsGoldName(name)) return 0;
    int64_t amount = 0;
    int digits = 0;
    for (char c : name.substr(kGoldName.size())) {
        // Stops at the first character that is no digit: "金币12x3" gives 12. The digit limit keeps
        // the amount at 999999999 or less, which fits int32_t.
        if (c < '0' || c > '9' || digits == kGoldDigits) break;
        amount = amount * 10 + (c - '0');
        ++digits;
    }
    return Saturate(amount);
}

// The bounds are inclusive: 10 gives picture 1, 11 gives 2, 99 gives 4 and 100 gives 5.
int32_t GoldHeapPicture(int32_t amount) {
    if (amount <= 0) return 0;
    if (amount <= 10) return 1;
    if (amount <= 25) return 2;
    if (amount <= 50) return 3;
    if (amount <= 99) return 4;
    return 5;
}

std::filesystem::path ItemTablePath() {
    return ProgramPath("Date\\Mon\\74.dat");
}

std::optional<ItemRec> ReadItemTableRow(std::string_view name) {
    // Opened anew for each lookup and declared before the recordset, so it is destroyed after it.
    Connection db;
    db.Open(ItemTablePath(), DbOpenMode::kReadOnly);
    // NOCASE folds the ASCII letters alone: every other character is still compared as it is.
    Recordset rs = db.Query("SELECT * FROM Item WHERE Name = ? COLLATE NOCASE ORDER BY rowid",
                            {std::string(name)});
    // Just the first row is read; when several rows share a name, the lowest rowid wins.
    if (rs.Eof()) return std::nullopt;
    ItemRec item;
    // Takes the table's spelling, not the caller's. TakeItem and CountItem compare names exactly,
    // so the letter case kept here matters to them.
    item.Name = rs.Field("Name").AsText();
    item.Type = IntField(rs, "Type");
    const std::string type2 = rs.Field("Type2").AsText();
    // Holds one character and is never left empty: an empty column becomes a space.
    item.Type2 = type2.empty() ? std::string(" ") : Left(type2, 1);
    item.Pic1 = IntField(rs, "Pic1");
    item.Pic2 = IntField(rs, "Pic2");
    item.Hp = IntField(rs, "Hp");
    item.Mp = IntField(rs, "Mp");
    for (auto [column, field] : std::initializer_list<std::pair<const char*, int32_t ItemRec::*>>{
             {"Dc", &ItemRec::Dc},
             {"DcMax", &ItemRec::DcMax},
             {"DcSpeed", &ItemRec::DcSpeed},
             {"Mc", &ItemRec::Mc},
             {"McMax", &ItemRec::McMax},
             {"Df", &ItemRec::Df},
             {"DfMax", &ItemRec::DfMax},
             {"Mf", &ItemRec::Mf},
             {"MfMax", &ItemRec::MfMax},
             {"Nb", &ItemRec::Nb},
             {"Acc", &ItemRec::Acc},
             {"XiHP", &ItemRec::XiHP},
             {"MaBi", &ItemRec::MaBi},
             {"Luck", &ItemRec::Luck},
             {"zd", &ItemRec::zd},
             {"Weight", &ItemRec::Weight},
             {"NdDc", &ItemRec::NdDc},
             {"NdMc", &ItemRec::NdMc},
             {"NdLevel", &ItemRec::NdLevel}}) {
        item.*field = IntField(rs, column);
    }
    item.Money = IntField(rs, "Money");
    return item;
}

std::optional<ItemRec> ReadItemRow(std::string_view name) {
    std::optional<ItemRec> item = ReadItemTableRow(name);
    if (!item) return item;
    // Halved here, before any bonus, so RollBonus raises the halved price.
    item->Money = IntDiv(item->Money, 2);
    if (item->Type == kWeaponType) {
        // A level below 1 counts as 1, which keeps the experience positive: level 1 starts at 1,
        // level 3 at 2 * 2000 + 1 = 4001.
        const int32_t level = GameLevel < 1 ? 1 : GameLevel;
        item->Ex = (level - 1) * kWeaponExPerLevel + 1;
    }
    return item;
}

void RunBonusTries(ItemRec& item) {
    for (int32_t t = 1; t <= kBonusTries; ++t) {
        const bool hit = Draw(10) == 0;
        // At level 1 or below just the first try can count, at level 2 the first two, above that
        // all five. Several can win on one item, and their changes add up.
        const bool gate = t == 1 || (t == 2 ? GameLevel > 1 : GameLevel > 2);
        if (hit && gate) RollBonus(item);
    }
}

void RollBonus(ItemRec& item) {
    Randomize();
    int32_t score = 0;
    ApplyTypeRows(item, score);
    ApplyRows(item, kEveryItem, score);
    // With no row applied, the price and JP stay as they were.
    if (score > 0) {
        // Each point adds a third of the current price, rounded down: 300 with score 3 becomes 300
        // + 3 * 100 = 600, and a later try starts from 600. The 64-bit product cannot overflow
        // before the addition.
        item.Money = SatAdd(item.Money, static_cast<int64_t>(score) * IntDiv(item.Money, 3));
        item.JP = score;
    }
}

ItemRec MakeItem(std::string& name) {
    // Remembered before the mark is erased, since the gold test and the table lookup need the bare
    // name.
    const bool tries = StartsWithQuestion(name);
    if (tries) name.erase(0, 1);
    ItemRec item;
    if (IsGoldName(name)) {
        // The gold is credited by this very call, so calling it twice for one name pays twice. The
        // returned name has no amount and tells the caller that nothing is left to place.
        Hero.Money = SatAdd(Hero.Money, GoldAmount(name));
        item.Name = std::string(kGoldName);
        return item;
    }
    std::optional<ItemRec> row = ReadItemRow(name);
    if (!row) return item;
    item = *row;
    if (tries) RunBonusTries(item);
    return item;
}

// Unlike MakeItem, it leaves Hero.Money alone: a gold heap carries its amount in its name. A
// leading "?" is not removed here.
ItemRec MakeDropItem(std::string& name) {
    Randomize();
    ItemRec item;
    if (!IsGoldName(name)) {
        std::optional<ItemRec> row = ReadItemRow(name);
        if (!row) return item;
        item = *row;
        RunBonusTries(item);
        return item;
    }
    const int32_t n = GoldAmount(name);
    // For 100 the draw gives 0..99 and the half adds 50, so the heap holds 50..149.
    const int32_t amount = SatAdd(Int(Rnd() * n), IntDiv(n, 2));
    name = std::string(kGoldName) + Str(amount);
    item.Name = name;
    item.Pic1 = GoldHeapPicture(amount);
    return item;
}

void GiveItem(std::string& name) {
    ItemRec item = MakeItem(name);
    // Ends here for an unknown name and for gold, which MakeItem has already credited.
    if (item.Empty() || item.Name == kGoldName) return;
    const int32_t slot = FirstFreeBagSlot();
    // Slot 0 is the sign of a full bag, not a place to store into.
    if (slot == 0) {
        DropNewItem(name);
        return;
    }
    Hero.ItemSlots[slot] = item;
    if (Control* image = MainControl("Iitem", slot)) image->Picture = WorkingItemIcon(item.Pic1);
    if (Control* weight = MainControl("Lfz")) {
        // Heavy minus the free weight is the carried weight: with Heavy 50 and 38 free it shows
        // "12/50". FreeWeight sums the slots, so the item must already be in its slot.
        weight->Caption =
            Str(static_cast<int64_t>(Hero.Heavy) - FreeWeight()) + "/" + Str(Hero.Heavy);
    }
}

void DropNewItem(std::string& name) {
    // Looked up before the item is made, so without a free cell MakeItem never runs and `name`
    // stays unchanged.
    auto cell = FreeCellNearHero();
    if (!cell) return;
    ItemRec item = MakeItem(name);
    if (item.Empty()) return;
    PutGroundItem(cell->first, cell->second, item);
}

}  // namespace kz

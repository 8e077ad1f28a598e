#include "mkdata/writers/items.h"

#include <set>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/sqlite_writer.h"

namespace kz {

namespace {

using S = SampleItem;

// Drip potions (type 1), instant potions (type 2) and things used by name (type 0).
S Potion(const char* name, int32_t type, int32_t pic, int32_t hp, int32_t mp, int32_t money) {
    // Designated initialisers have to follow the order of the fields in SampleItem, and fields
    // left out keep their defaults, so Pic2 and the level needed stay 0. The health amount comes
    // before the magic amount: the small magic potion passes 0, 30, 24 and so gets Hp 0, Mp 30 and
    // a price of 24.
    return S{.Name = name,
             .Type = type,
             .Type2 = "药",
             .Pic1 = pic,
             .Hp = hp,
             .Mp = mp,
             .Weight = 1,
             .Money = money};
}
// Hp and Mp stay 0 here, so the row itself carries no amount to restore. Weight comes before
// money, and both are plain integers, so swapping them would still compile.
S Used(const char* name, const char* type2, int32_t pic, int32_t weight, int32_t money) {
    return S{
        .Name = name, .Type = 0, .Type2 = type2, .Pic1 = pic, .Weight = weight, .Money = money};
}

// Order matters: where rows share a Pic1, the first one supplies the icon, and a lookup by name
// stops at the first match. A pack weighs 6 and costs six times its single item, for example 6 x
// 20 = 120 for the small health potion, so a price change has to be made in both rows. The vector
// is filled during start-up, so static initialisers in other source files must not rely on it.
const std::vector<SampleItem> kItems = {
    // Potions.
    Potion(item_names::kHpPotionSmall, 1, 10, 30, 0, 20),
    Potion(item_names::kHpPotionMedium, 1, 11, 60, 0, 50),
    Potion(item_names::kHpPotionLarge, 1, 12, 120, 0, 100),
    Potion(item_names::kMpPotionSmall, 1, 13, 0, 30, 24),
    Potion(item_names::kMpPotionMedium, 1, 14, 0, 60, 60),
    Potion(item_names::kMpPotionLarge, 1, 15, 0, 120, 120),
    Potion("强效金创药", 2, 16, 150, 0, 200),
    Potion("强效魔法药", 2, 17, 0, 150, 240),
    Potion("绝强金创药", 2, 18, 300, 0, 400),
    Potion("绝强魔法药", 2, 19, 0, 300, 480),
    Potion("天仙玉露", 2, 20, 500, 500, 1000),
    Potion("蟾酥", 1, 21, 20, 0, 60),
    // Potions refined from corpses (炼尸咒).
    Potion("神水", 2, 20, 100, 100, 300),
    Potion("酒花玉露", 1, 14, 60, 60, 200),
    Potion("凝神玉露", 1, 13, 0, 90, 200),
    Potion("热血之源", 2, 16, 200, 0, 500),
    Potion("自然之源", 2, 17, 0, 200, 600),
    Potion("热血震怒", 2, 18, 400, 0, 900),
    Potion("自然震怒", 2, 19, 0, 400, 1000),
    Used(item_names::kAntidote, "药", 22, 1, 30),
    // Packs of six.
    Used("金创药小包", "包", 23, 6, 120),
    Used("金创药中包", "包", 23, 6, 300),
    Used("金创药大包", "包", 23, 6, 600),
    Used("超级金创药", "包", 23, 6, 1200),
    Used("魔法药小包", "包", 24, 6, 144),
    Used("魔法药中包", "包", 24, 6, 360),
    Used("魔法药大包", "包", 24, 6, 720),
    Used("超级魔法药", "包", 24, 6, 1440),
    Used("绝强金创药包", "包", 23, 6, 2400),
    Used("绝强魔法药包", "包", 24, 6, 2880),
    Used("天仙玉露包", "包", 25, 6, 6000),
    Used("回城卷包", "包", 26, 6, 600),
    // Scrolls and oils.
    Used(item_names::kTownScroll, "卷", 27, 1, 100),
    Used("祝福油", "油", 28, 1, 1000),
    Used("战神油", "油", 29, 1, 1000),
    Used("蜘蛛油", "油", 30, 1, 1000),
    // The seven spirit items.
    Used("蝙蝠之灵", "灵", 31, 1, 400),
    Used("鸡之灵", "灵", 31, 1, 600),
    Used("恶蛆之灵", "灵", 31, 1, 800),
    Used("骷髅之灵", "灵", 31, 1, 1000),
    Used("卫士之灵", "灵", 31, 1, 1400),
    Used("教主之灵", "灵", 31, 1, 2000),
    Used("血魔之灵", "灵", 31, 1, 3000),
    // Weapons.
    S{.Name = item_names::kWoodSword,
      .Type = 20,
      .Type2 = "剑",
      .Pic1 = 40,
      .Pic2 = 1,
      .Dc = 1,
      .DcMax = 3,
      .Weight = 2,
      .Money = 60},
    S{.Name = item_names::kIronSword,
      .Type = 20,
      .Type2 = "剑",
      .Pic1 = 41,
      .Pic2 = 2,
      .Dc = 2,
      .DcMax = 6,
      .Acc = 1,
      .Weight = 5,
      .Money = 400,
      .NdLevel = 5},
    S{.Name = "降魔杖",
      .Type = 20,
      .Type2 = "杖",
      .Pic1 = 42,
      .Pic2 = 3,
      .Dc = 1,
      .DcMax = 4,
      .Mc = 1,
      .McMax = 4,
      .Weight = 4,
      .Money = 900,
      .NdMc = 3,
      .NdLevel = 8},
    S{.Name = "屠龙刀",
      .Type = 20,
      .Type2 = "刀",
      .Pic1 = 43,
      .Pic2 = 4,
      .Dc = 5,
      .DcMax = 20,
      .DcSpeed = 1,
      .Luck = 1,
      .Weight = 12,
      .Money = 20000,
      .NdDc = 20,
      .NdLevel = 30},
    // Armour.
    S{.Name = item_names::kRobe,
      .Type = 12,
      .Type2 = "衣",
      .Pic1 = 32,
      .Pic2 = 1,
      .DfMax = 1,
      .Weight = 3,
      .Money = 130},
    S{.Name = item_names::kRobeMale,
      .Type = 12,
      .Type2 = "衣",
      .Pic1 = 32,
      .Pic2 = 1,
      .DfMax = 2,
      .Weight = 3,
      .Money = 160},
    S{.Name = "布衣(女)",
      .Type = 12,
      .Type2 = "衣",
      .Pic1 = 33,
      .Pic2 = 2,
      .DfMax = 2,
      .Weight = 3,
      .Money = 160},
    S{.Name = "轻型盔甲",
      .Type = 12,
      .Type2 = "衣",
      .Pic1 = 34,
      .Pic2 = 3,
      .Df = 1,
      .DfMax = 4,
      .Mf = 0,
      .MfMax = 1,
      .Weight = 8,
      .Money = 1000,
      .NdLevel = 11},
    // Helmets, necklaces, rings, bracelets, boots and medals.
    S{.Name = "青铜头盔",
      .Type = 10,
      .Type2 = "盔",
      .Pic1 = 50,
      .DfMax = 1,
      .Weight = 2,
      .Money = 300,
      .NdLevel = 3},
    S{.Name = "金项链",
      .Type = 11,
      .Type2 = "链",
      .Pic1 = 51,
      .Acc = 1,
      .Weight = 1,
      .Money = 400,
      .NdLevel = 3},
    S{.Name = "铁戒指",
      .Type = 13,
      .Type2 = "戒",
      .Pic1 = 52,
      .DcMax = 1,
      .Weight = 1,
      .Money = 200,
      .NdLevel = 2},
    S{.Name = "金戒指",
      .Type = 13,
      .Type2 = "戒",
      .Pic1 = 53,
      .DcMax = 3,
      .Weight = 1,
      .Money = 800,
      .NdLevel = 6},
    S{.Name = "魔力戒指",
      .Type = 13,
      .Type2 = "戒",
      .Pic1 = 54,
      .McMax = 2,
      .Weight = 1,
      .Money = 900,
      .NdMc = 2,
      .NdLevel = 6},
    S{.Name = "铁手镯",
      .Type = 14,
      .Type2 = "镯",
      .Pic1 = 55,
      .DfMax = 1,
      .Weight = 1,
      .Money = 200,
      .NdLevel = 2},
    S{.Name = "布鞋", .Type = 15, .Type2 = "鞋", .Pic1 = 56, .Nb = 1, .Weight = 1, .Money = 100},
    S{.Name = "勇士勋章",
      .Type = 21,
      .Type2 = "章",
      .Pic1 = 57,
      .DfMax = 1,
      .MfMax = 1,
      .Weight = 1,
      .Money = 600,
      .NdLevel = 10},
    // The set "圣战": helmet, necklace, ring and bracelet.
    S{.Name = item_names::kSetHelmet,
      .Type = 10,
      .Type2 = "盔",
      .Pic1 = 60,
      .Df = 1,
      .DfMax = 3,
      .MfMax = 1,
      .Weight = 3,
      .Money = 8000,
      .NdLevel = 25},
    S{.Name = item_names::kSetNecklace,
      .Type = 11,
      .Type2 = "链",
      .Pic1 = 61,
      .DcMax = 2,
      .Acc = 1,
      .Weight = 1,
      .Money = 8000,
      .NdLevel = 25},
    S{.Name = item_names::kSetRing,
      .Type = 13,
      .Type2 = "戒",
      .Pic1 = 62,
      .Dc = 1,
      .DcMax = 3,
      .Weight = 1,
      .Money = 8000,
      .NdLevel = 25},
    S{.Name = item_names::kSetBracelet,
      .Type = 14,
      .Type2 = "镯",
      .Pic1 = 63,
      .DcMax = 2,
      .DfMax = 1,
      .Weight = 1,
      .Money = 8000,
      .NdLevel = 25},
    // The smith's ore.
    Used(item_names::kIronOre, "矿", 72, 2, 100),
    // Gear of each profession's own way of fighting: a sword with magic for the 道士, a staff
    // for the 法师, a heavy blade for the 战士, and robes that guard against magic.
    S{.Name = "桃木剑",
      .Type = 20,
      .Type2 = "剑",
      .Pic1 = 44,
      .Pic2 = 2,
      .Dc = 1,
      .DcMax = 3,
      .Mc = 1,
      .McMax = 2,
      .Weight = 3,
      .Money = 300,
      .NdLevel = 3},
    S{.Name = "法杖",
      .Type = 20,
      .Type2 = "杖",
      .Pic1 = 45,
      .Pic2 = 3,
      .DcMax = 2,
      .Mc = 1,
      .McMax = 3,
      .Weight = 3,
      .Money = 300,
      .NdLevel = 3},
    S{.Name = "斩马刀",
      .Type = 20,
      .Type2 = "刀",
      .Pic1 = 46,
      .Pic2 = 4,
      .Dc = 3,
      .DcMax = 8,
      .Acc = 1,
      .Weight = 8,
      .Money = 1500,
      .NdLevel = 8},
    S{.Name = "道袍",
      .Type = 12,
      .Type2 = "衣",
      .Pic1 = 35,
      .Pic2 = 2,
      .Df = 1,
      .DfMax = 3,
      .Mf = 1,
      .MfMax = 2,
      .Weight = 4,
      .Money = 900,
      .NdLevel = 6},
    S{.Name = "法袍",
      .Type = 12,
      .Type2 = "衣",
      .Pic1 = 36,
      .Pic2 = 4,
      .McMax = 1,
      .DfMax = 2,
      .Mf = 1,
      .MfMax = 3,
      .Weight = 3,
      .Money = 900,
      .NdLevel = 6},
    // Story items: a stone no shop takes (type 99), a letter that cannot be sold.
    S{.Name = "镇墓玉石", .Type = 99, .Type2 = "石", .Pic1 = 70, .Weight = 1, .Money = 0},
    S{.Name = "神秘信件", .Type = 0, .Type2 = "信", .Pic1 = 71, .Weight = 1, .Money = -2},
};

// Gold heaps 1..5 grow with the amount.
Canvas GoldHeapPicture(int32_t heap) {
    Canvas c(36, 36, 0);
    for (int32_t i = 0; i < heap; ++i) {
        DrawCircle(c, 10 + (i % 3) * 8, 26 - (i / 3) * 7, 5, MakeRgb(250, 210, 40), true);
    }
    return LaidOnItsCell(c);
}

// Lists the 27 values in exactly the order of ItemTableColumns. Nearly all are integers, so two
// swapped entries would compile and quietly land under each other's column names.
DbRow RowOf(const SampleItem& s) {
    return {s.Name,    s.Type, s.Type2, s.Pic1, s.Pic2,   s.Hp,    s.Mp,    s.Dc,   s.DcMax,
            s.DcSpeed, s.Mc,   s.McMax, s.Df,   s.DfMax,  s.Mf,    s.MfMax, s.Nb,   s.Acc,
            s.XiHP,    s.MaBi, s.Luck,  s.zd,   s.Weight, s.Money, s.NdDc,  s.NdMc, s.NdLevel};
}

}  // namespace

// Hands out the table itself, not a copy. It is constant and lives until the program ends, so
// references to its rows stay valid while the program runs.
const std::vector<SampleItem>& SampleItems() {
    return kItems;
}

// Copies each name into a string the caller owns; nothing is sorted or filtered, so index i
// matches row i of the table.
std::vector<std::string> SampleItemNames() {
    std::vector<std::string> names;
    for (const SampleItem& s : kItems) names.emplace_back(s.Name);
    return names;
}

// Scans from the top and compares the whole text, so "布衣" does not find "布衣(男)". The pointer leads
// into the constant table: callers must check it for null and must not delete it.
const SampleItem* FindSampleItem(const std::string& name) {
    for (const SampleItem& s : kItems) {
        if (name == s.Name) return &s;
    }
    return nullptr;
}

// This order is the contract with RowOf. WriteItemTable also recognises the text columns by the
// spelling used here, so renaming "Name" or "Type2" means changing its test too.
std::vector<std::string> ItemTableColumns() {
    return {"Name",    "Type", "Type2", "Pic1", "Pic2",   "Hp",    "Mp",    "Dc",   "DcMax",
            "DcSpeed", "Mc",   "McMax", "Df",   "DfMax",  "Mf",    "MfMax", "Nb",   "Acc",
            "XiHP",    "MaBi", "Luck",  "zd",   "Weight", "Money", "NdDc",  "NdMc", "NdLevel"};
}

// Columns and rows are complete before the file is touched. The rows come from the caller, so a
// table other than the sample one can be written; an empty list still defines all the columns.
void WriteItemTable(const std::filesystem::path& file, const std::vector<SampleItem>& items) {
    std::vector<DbColumn> columns;
    for (const std::string& name : ItemTableColumns()) {
        // These two are the only string fields of SampleItem. A further text field has to be added
        // to this test, or its column would be declared INTEGER.
        const bool text = name == "Name" || name == "Type2";
        columns.push_back({name, text ? "TEXT" : "INTEGER"});
    }
    std::vector<DbRow> rows;
    for (const SampleItem& s : items) rows.push_back(RowOf(s));
    CreateEmptyDatabase(file);
    WriteTable(file, "Item", columns, rows);
}

// The result combines the folder step with every picture written. A failed picture makes it false
// but does not stop the ones after it.
bool WriteItems(const std::filesystem::path& root) {
    WriteItemTable(root / "date" / "Mon" / "74.dat", kItems);
    bool ok = MakeFolders(root / "date" / "Item");
    std::set<int32_t> drawn;
    for (const SampleItem& s : kItems) {
        // insert reports false in second when the number is already in the set, so later rows with
        // that picture are skipped. "神水" shares picture 20 with "天仙玉露", which stands earlier and
        // so decides the icon; without the skip the later row would overwrite 20.bmp.
        if (!drawn.insert(s.Pic1).second) continue;
        // The write stands to the left of && so that it still runs when ok is already false.
        ok = WriteBmp24(root / "date" / "Item" / (std::to_string(s.Pic1) + ".bmp"),
                        ItemIconPicture(s)) &&
             ok;
    }
    // Heaps take 1.bmp to 5.bmp in the same folder as the item icons. The lowest Pic1 in the table
    // is 10, so they do not collide; a row given a number from 1 to 5 would lose its icon here,
    // because this loop runs last.
    for (int32_t heap = 1; heap <= 5; ++heap) {
        ok = WriteBmp24(root / "date" / "Item" / (std::to_string(heap) + ".bmp"),
                        GoldHeapPicture(heap)) &&
             ok;
    }
    return ok;
}

}  // namespace kz

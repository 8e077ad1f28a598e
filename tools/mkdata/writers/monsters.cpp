#include "mkdata/writers/monsters.h"

#include <string_view>

#include "mkdata/writers/folder.h"
#include "mkdata/writers/monster_balance.h"
#include "mkdata/writers/sqlite_writer.h"

namespace kz {
namespace {

// The drop list of each kind: items of the sample item table, gold heaps ("金币" + amount),
// the corpse potions of 炼尸咒, the gear of each profession and the story's items. Every item
// kind the game uses drops somewhere.
struct KindDrops {
    const char* name;
    // The space that ends each token also ends the list. Where a list is split over two literals,
    // that space alone keeps the last token of one from running into the first of the next. A gold
    // heap carries its amount in the name: 金币20 is 20 gold.
    const char* items;  // "chance/name " tokens
};
const KindDrops kDrops[] = {
    {"稻草人", "3/金币20 6/金创药小 15/解毒药 "},
    {"野鸡", "3/金币30 6/金创药小 10/魔法药小 20/鸡之灵 20/金创药小包 30/布鞋 "},
    {"梅花鹿",
     "4/金币60 6/金创药小 8/魔法药小 15/木剑 25/蝙蝠之灵 25/祝福油 30/青铜头盔 30/桃木剑 "
     "12/回城卷 "},
    {"毒蜘蛛",
     "4/金币60 5/解毒药 8/金创药中 10/蜘蛛油 20/恶蛆之灵 20/金创药中包 30/铁手镯 30/法杖 "},
    {"骷髅兵",
     "2/金币150 6/金创药中 10/铁剑 15/骷髅之灵 20/铁戒指 25/布衣(男) 25/斩马刀 20/魔法药中包 "
     "30/回城卷包 "},
    {"火焰法师",
     "2/金币150 6/魔法药中 10/降魔杖 15/战神油 20/魔力戒指 20/卫士之灵 25/金创药大包 30/金项链 "
     "30/法袍 "},
    {"骷髅王", "1/金币500 1/金创药中包 2/铁剑 2/轻型盔甲 3/勇士勋章 3/祝福油 4/卫士之灵 4/道袍 "},
    {"沙狼", "2/金币300 6/金创药中 10/强效金创药 20/布衣(女) 25/金戒指 25/金创药小包 "},
    {"毒蝎", "2/金币300 4/解毒药 8/蟾酥 15/蜘蛛油 20/铁手镯 30/魔法药中包 30/魔法药小包 "},
    {"妖道", "2/金币300 6/魔法药中 10/强效魔法药 15/教主之灵 20/魔力戒指 20/酒花玉露 25/凝神玉露 "},
    {"金甲卫士", "2/金币400 5/金创药大 10/轻型盔甲 15/金戒指 20/勇士勋章 20/神水 25/金创药大包 "},
    {"金魔", "1/金币1000 1/神秘信件 1/金创药大包 2/屠龙刀 2/圣战头盔 3/血魔之灵 "},
    {"蟹将", "2/金币450 5/金创药大 8/绝强金创药 15/圣战手镯 20/战神油 20/热血之源 25/超级金创药 "},
    {"海妖",
     "2/金币450 5/魔法药大 8/绝强魔法药 15/圣战项链 20/天仙玉露 20/自然之源 25/超级魔法药 "},
    {"牛头兵",
     "2/金币500 5/金创药大 8/绝强金创药包 15/圣战戒指 20/魔法药大包 20/热血震怒 25/自然震怒 "},
    {"牛魔王", "1/镇墓玉石 1/金币2000 1/天仙玉露包 2/屠龙刀 2/圣战头盔 3/绝强魔法药包 "},
};
constexpr int32_t kSpiritSet = 83;

// The colours the Kelm build draws some kinds in (every other kind is white and opaque).
struct KindTint {
    const char* name;
    int32_t r, g, b, a;
};
const KindTint kTints[] = {
    {"毒蜘蛛", 150, 255, 150, 255},    // poisonous green
    {"火焰法师", 255, 200, 160, 200},  // a flickering, half-seen shape
    {"骷髅王", 255, 140, 140, 255},    // the king in red
};

// Compares the text, not the pointers, and takes the first match. A kind with no entry gets an
// empty list, not an error, so a misspelt name shows only as a monster that drops nothing.
const char* DropsOf(const char* name) {
    for (const KindDrops& d : kDrops) {
        if (std::string_view(d.name) == name) return d.items;
    }
    return "";
}

}  // namespace

std::vector<SampleMonster> SampleMonsters(int32_t level) {
    std::vector<SampleMonster> rows;
    for (const KindStrength& base : SampleKindStrengths()) {
        const KindStrength k = AtDifficulty(base, level);
        SampleMonster m;
        m.MonName = k.name;
        m.Pic = k.pic;
        // The same text SampleMonsterSounds returns as this kind's stem; the two must change
        // together.
        m.Wav = k.name;
        m.Hp = k.hp;
        m.Dc = k.dc;
        m.DcMax = k.dc_max;
        m.Df = k.df;
        m.DfMax = k.df_max;
        m.mf = k.mf;
        m.MfMax = k.mf_max;
        m.Nb = k.nb;
        m.Ex = k.ex;
        m.Eye = k.eye;
        // Type is filled from the strength's death field; the names differ but the pair belongs
        // together.
        m.Type = k.death;
        m.ActType = k.act_type;
        m.XiHP = k.xihp;
        m.MaBi = k.mabi;
        m.zd = k.zd;
        m.DcSpeed = k.dc_speed;
        m.StepSpeed = k.step_speed;
        m.DcSleep = k.dc_sleep;
        m.Event = k.event;
        m.Items = DropsOf(k.name);
        // A kind missing from kTints keeps the 255s that SampleMonster starts with. The commas
        // make the four assignments one statement, so the if governs them all: 骷髅王 ends with 255,
        // 140, 140, 255.
        for (const KindTint& t : kTints) {
            if (m.MonName == t.name) m.R = t.r, m.G = t.g, m.B = t.b, m.A = t.a;
        }
        rows.push_back(m);
    }
    return rows;
}

// Gives one entry for each kind without merging, so two kinds sharing a picture set would list it
// twice.
std::vector<int32_t> SampleMonsterSets() {
    std::vector<int32_t> sets;
    for (const KindStrength& k : SampleKindStrengths()) sets.push_back(k.pic);
    sets.push_back(kSpiritSet);
    return sets;
}

std::vector<std::string> SampleMonsterSounds() {
    std::vector<std::string> stems;
    for (const KindStrength& k : SampleKindStrengths()) stems.emplace_back(k.name);
    return stems;
}

void WriteMonsterTable(const std::filesystem::path& file, int32_t level,
                       const std::vector<SampleMonster>& rows) {
    // Names and values are matched by position: the 27 columns here and the 27 values pushed below
    // must keep the same order.
    const std::vector<DbColumn> columns = {
        {"MonName", "TEXT"},    {"Pic", "INTEGER"},       {"Wav", "TEXT"},
        {"Hp", "INTEGER"},      {"Dc", "INTEGER"},        {"DcMax", "INTEGER"},
        {"Df", "INTEGER"},      {"DfMax", "INTEGER"},     {"mf", "INTEGER"},
        {"MfMax", "INTEGER"},   {"Nb", "INTEGER"},        {"Ex", "INTEGER"},
        {"Eye", "INTEGER"},     {"Type", "INTEGER"},      {"ActType", "INTEGER"},
        {"XiHP", "INTEGER"},    {"MaBi", "INTEGER"},      {"zd", "INTEGER"},
        {"DcSpeed", "INTEGER"}, {"StepSpeed", "INTEGER"}, {"DcSleep", "INTEGER"},
        {"R", "INTEGER"},       {"G", "INTEGER"},         {"B", "INTEGER"},
        {"A", "INTEGER"},       {"Event", "INTEGER"},     {"Items", "TEXT"},
    };
    std::vector<DbRow> table;
    for (const SampleMonster& m : rows) {
        table.push_back({m.MonName, m.Pic,  m.Wav,   m.Hp, m.Dc,      m.DcMax,     m.Df,
                         m.DfMax,   m.mf,   m.MfMax, m.Nb, m.Ex,      m.Eye,       m.Type,
                         m.ActType, m.XiHP, m.MaBi,  m.zd, m.DcSpeed, m.StepSpeed, m.DcSleep,
                         m.R,       m.G,    m.B,     m.A,  m.Event,   m.Items});
    }
    WriteTable(file, "Mon" + std::to_string(level), columns, table);
}

bool WriteMonsters(const std::filesystem::path& root) {
    const std::filesystem::path file = root / "date" / "Mon" / "76.dat";
    // Called once, ahead of the loop, because all three tables go into this one file.
    CreateEmptyDatabase(file);
    for (int32_t level = 1; level <= 3; ++level)
        WriteMonsterTable(file, level, SampleMonsters(level));
    return true;
}

}  // namespace kz

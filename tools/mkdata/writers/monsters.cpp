#include "mkdata/writers/monsters.h"

#include "mkdata/writers/folder.h"
#include "mkdata/writers/sqlite_writer.h"

namespace kz {
namespace {

// A kind at difficulty 1; later difficulties scale it.
struct KindBase {
    const char* name;
    int32_t pic, hp, dc, dc_max, df, ex, death, act_type, event;
    const char* wav;
    const char* items;
};

// Drop lists name items of the sample item table and gold heaps ("金币" + amount).
const KindBase kKinds[] = {
    {"稻草人", 1, 12, 1, 3, 0, 8, 1, 0, 0, "稻草人", "3/金币100 8/金创药小 12/解毒药 "},
    {"野鸡", 2, 18, 2, 4, 0, 12, 1, 0, 0, "野鸡",
     "4/金币100 6/金创药小 12/魔法药小 15/金创药小包 15/魔法药小包 20/鸡之灵 "},
    {"梅花鹿", 3, 30, 3, 6, 1, 20, 2, 0, 0, "梅花鹿",
     "5/金创药小 10/金创药中 8/木剑 12/回城卷 25/祝福油 25/蝙蝠之灵 "},
    {"毒蜘蛛", 4, 40, 4, 8, 2, 30, 2, 0, 0, "毒蜘蛛",
     "5/魔法药小 10/金创药中 20/布衣(男) 8/解毒药 10/蜘蛛油 15/恶蛆之灵 20/金创药中包 "},
    {"骷髅兵", 5, 60, 5, 10, 3, 45, 3, 0, 0, "骷髅兵",
     "3/金币100 8/金创药中 6/木剑 10/铁剑 15/骷髅之灵 20/魔法药中包 30/回城卷包 "},
    {"火焰法师", 6, 50, 6, 12, 2, 55, 3, 4, 0, "火焰法师",
     "4/魔法药小 8/金创药中 10/降魔杖 12/战神油 20/卫士之灵 25/金创药大包 25/魔法药大包 "},
    {"骷髅王", 7, 300, 10, 20, 5, 300, 3, 0, 21, "骷髅王",
     "1/金币100 2/金创药中 2/魔法药小 3/布衣(男) 2/铁剑 3/屠龙刀 3/教主之灵 4/血魔之灵 "
     "4/超级金创药 4/超级魔法药 5/绝强金创药包 5/绝强魔法药包 6/天仙玉露包 "},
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

}  // namespace

std::vector<SampleMonster> SampleMonsters(int32_t level) {
    const int32_t f = level < 1 ? 1 : level;
    std::vector<SampleMonster> rows;
    for (const KindBase& k : kKinds) {
        SampleMonster m;
        m.MonName = k.name;
        m.Pic = k.pic;
        m.Wav = k.wav;
        m.Hp = k.hp * f;
        m.Dc = k.dc * f;
        m.DcMax = k.dc_max * f;
        m.Df = k.df * f;
        m.DfMax = k.df * f + 1;
        m.mf = k.df;
        m.MfMax = k.df + 1;
        m.Nb = k.pic;
        m.Ex = k.ex * f;
        m.Eye = k.act_type > 0 ? 7 : 5;
        m.Type = k.death;
        m.ActType = k.act_type;
        m.zd = k.pic == 4 ? 20 : 0;
        m.MaBi = k.pic == 7 ? 5 : 0;
        m.XiHP = k.pic == 7 ? 2 : 0;
        m.DcSpeed = 8;
        m.StepSpeed = 4;
        m.DcSleep = 30 - 5 * f;
        m.Event = k.event;
        m.Items = k.items;
        for (const KindTint& t : kTints) {
            if (m.MonName == t.name) m.R = t.r, m.G = t.g, m.B = t.b, m.A = t.a;
        }
        rows.push_back(m);
    }
    return rows;
}

std::vector<int32_t> SampleMonsterSets() {
    std::vector<int32_t> sets;
    for (const KindBase& k : kKinds) sets.push_back(k.pic);
    sets.push_back(kSpiritSet);
    return sets;
}

std::vector<std::string> SampleMonsterSounds() {
    std::vector<std::string> stems;
    for (const KindBase& k : kKinds) stems.emplace_back(k.wav);
    return stems;
}

void WriteMonsterTable(const std::filesystem::path& file, int32_t level,
                       const std::vector<SampleMonster>& rows) {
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
    CreateEmptyDatabase(file);
    for (int32_t level = 1; level <= 3; ++level)
        WriteMonsterTable(file, level, SampleMonsters(level));
    return true;
}

}  // namespace kz

#include "mkdata/writers/npcs.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "mkdata/writers/items.h"
#include "mkdata/writers/sqlite_writer.h"

namespace kz {

namespace {

template <class Lines>
std::string ScriptText(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

std::string NpcScript(std::initializer_list<std::string> lines) {
    return ScriptText(lines);
}

namespace {

// A reference to the same function, not a second one; it only shortens the rows below.
constexpr auto& Script = NpcScript;

// The master of arms teaches as a hero grows: one skill point for each level he has reached
// and the master has not paid for yet (story flag 25 keeps the last level paid, flag 26
// whether this visit paid any), so that a hero of any level has from him what his levels
// earned him, and each new level is worth a visit. He also gives 炼尸咒, which only a script
// gives. The ending clears both flags: he pays again in the next playthrough.
constexpr int32_t kMasterLevels = 30;  // the levels he pays for

std::string MasterScript() {
    std::vector<std::string> lines = {
        "#LABEL MAIN",
        "我是武馆的师父，三大门派的技能都可以向我讨教。",
        "你每升一级，我就教你一个技能点。",
        "#B1 领取技能点 POINTS",
        "#B2 学习炼尸咒 CORPSE",
        "#B3 告辞 OVER",
        "#END",
        "#LABEL POINTS",
        "#CHANGE ET26 = 0",
    };
    for (int32_t level = 1; level <= kMasterLevels; ++level) {
        const std::string n = std::to_string(level);
        for (const std::string& line :
             {"#IF LEVEL < " + n, std::string("#GOTO PAID"), std::string("#END"),
              std::string("#ENDIF"), "#IF ET25 < " + n, std::string("#CHANGE SPPOINT + 1"),
              "#CHANGE ET25 = " + n, std::string("#CHANGE ET26 = 1"), std::string("#ENDIF")}) {
            lines.push_back(line);
        }
    }
    for (const char* line :
         {"#LABEL PAID", "#IF ET26 = 0", "你升一级，再来找我领技能点吧。", "#B1 返回 MAIN", "#END",
          "#ENDIF", "#CHANGE ET26 = 0",
          "这是你的等级该得的技能点，拿去在技能页（O 键）上学习你门派的技能，",
          "再用右键点技能图标，配上F1到F8的快捷键。", "#B1 返回 MAIN", "#END", "#LABEL CORPSE",
          "#MC5", "妖物尸体中尚有灵气，对着尸体施展炼尸咒，就能把它炼成药。", "#B1 返回 MAIN",
          "#END"}) {
        lines.emplace_back(line);
    }
    return ScriptText(lines);
}

std::vector<SampleNpc> MakeNpcs() {
    using namespace item_names;
    using namespace npc_codes;
    using namespace npc_places;
    return {
        // A quest told in three steps by story flag 1; the branches jump to labels, since
        // conditions do not nest. Its reward, for a hero back from the first field, pays for
        // the smith's first forging: gold for the fee, a sword and its ore.
        {kElder, kTown,
         Script({";镇安村的村长",
                 "#IF ET1 = 0",
                 "#GOTO FIRST",
                 "#END",
                 "#ENDIF",
                 "#IF ET1 = 1",
                 "#GOTO CHECK",
                 "#END",
                 "#ENDIF",
                 "多亏了你，村子又恢复了往日的平静。",
                 "#B1 告辞 OVER",
                 "#END",
                 "#LABEL FIRST",
                 "年轻人，村外的树林里最近出现了很多怪物。",
                 "你愿意帮助村子吗？",
                 "#B1 我愿意 ACCEPT",
                 "#B2 没兴趣 OVER",
                 "#END",
                 "#LABEL ACCEPT",
                 "#CHANGE ET1 = 1",
                 std::string("#GIVE ") + kHpPotionSmall + " 3",
                 "太好了！这些药你先拿着。",
                 "等你升到3级再回来找我。",
                 "#B1 出发 OVER",
                 "#END",
                 "#LABEL CHECK",
                 "#IF LEVEL > 2",
                 "#GOTO REWARD",
                 "#END",
                 "#ENDIF",
                 "你还不够强大，升到3级再来吧。",
                 "#B1 知道了 OVER",
                 "#END",
                 "#LABEL REWARD",
                 "#CHANGE ET1 = 2",
                 "#GIVE 金币 500",
                 std::string("#GIVE ") + kWoodSword + " 1",
                 std::string("#GIVE ") + kIronOre + " 1",
                 "#WLEVELUP",
                 "这些金币是村里的一点心意，你手上的武器也更锋利了。",
                 "这把木剑和铁矿石也拿去，请铁匠给你锻造一把好剑吧。",
                 "#B1 谢谢 OVER",
                 "#END"})},
        {kInnkeeper, kTown,
         Script({"客官要在小店落脚吗？", "落脚之后，回城就会回到这里。", "#B1 在这里落脚 HOME",
                 "#B2 不必了 OVER", "#END", "#LABEL HOME", "#GOMAP", "好的，以后回城就回到镇安村。",
                 "#B1 好 OVER", "#END"})},
        {kDruggist, kTown, Script({"#LABEL MAIN",   "出门在外，药可不能少带。",
                                   "#B1 买药 BUY",  "#B2 离开 OVER",
                                   "#END",          "#LABEL BUY",
                                   "慢慢挑吧。",    "#BUY",
                                   kHpPotionSmall,  kHpPotionMedium,
                                   kMpPotionSmall,  kMpPotionMedium,
                                   kAntidote,       kTownScroll,
                                   "蟾酥",          "强效金创药",
                                   "强效魔法药",    "金创药小包",
                                   "金创药中包",    "金创药大包",
                                   "超级金创药",    "魔法药小包",
                                   "魔法药中包",    "魔法药大包",
                                   "超级魔法药",    "绝强金创药包",
                                   "绝强魔法药包",  "天仙玉露包",
                                   "回城卷包",      "#ENDBUY",
                                   "#B1 返回 MAIN", "#B2 离开 OVER",
                                   "#END"})},
        {kArmourer, kTown,
         Script({"好武器配好衣服，看看吧。",
                 "#BUY",
                 kWoodSword,
                 kIronSword,
                 "桃木剑",
                 "法杖",
                 kRobeMale,
                 "布衣(女)",
                 "青铜头盔",
                 "铁戒指",
                 "铁手镯",
                 "布鞋",
                 "#ENDBUY",
                 "#IF LEVEL > 9",
                 "#BUY",
                 kWoodSword,
                 kIronSword,
                 "桃木剑",
                 "法杖",
                 "降魔杖",
                 "斩马刀",
                 kRobeMale,
                 "布衣(女)",
                 "道袍",
                 "法袍",
                 "轻型盔甲",
                 "青铜头盔",
                 "金项链",
                 "铁戒指",
                 "魔力戒指",
                 "铁手镯",
                 "布鞋",
                 kSetHelmet,
                 kSetNecklace,
                 kSetRing,
                 kSetBracelet,
                 "#ENDBUY",
                 "你是老主顾了，好货也给你看看。",
                 "#ENDIF",
                 "#B1 离开 OVER",
                 "#END"})},
        {kDealer, kTown,
         Script({"有什么用不上的东西，卖给我吧。", "#SELL", "#B1 离开 OVER", "#END"})},
        {kBanker, kTown, Script({"钱放在钱庄里最安全。", "#BANK", "#B1 离开 OVER", "#END"})},
        {kSmith, kTown,
         Script({"#LABEL MAIN",
                 "把武器交给我，我能让它更锋利。",
                 "锻造要用铁矿石，我这里也卖。",
                 "#B1 锻造武器 FORGE",
                 "#B2 买铁矿石 ORE",
                 "#B3 离开 OVER",
                 "#END",
                 "#LABEL FORGE",
                 "从背包里拿起一件武器，再按武器升级。",
                 "#WUP",
                 "#B1 买铁矿石 ORE",
                 "#B2 离开 OVER",
                 "#END",
                 "#LABEL ORE",
                 "#BUY",
                 kIronOre,
                 kWoodSword,
                 kIronSword,
                 "#ENDBUY",
                 "#B1 锻造武器 FORGE",
                 "#B2 离开 OVER",
                 "#END"})},
        // The fare is taken without a word: "#CHANGE MONEY" would tell "金币10" in green, as
        // if the gold had been found.
        {kCarrier, kTown,
         Script({"#LABEL MAIN",
                 "要去哪里？",
                 "#B1 村外树林(10金币) WOODS",
                 "#B2 齐扬城 CITY",
                 "#B3 哪也不去 OVER",
                 "#END",
                 "#LABEL WOODS",
                 "#IF MONEY < 10",
                 "你的金币不够。",
                 "#B1 返回 MAIN",
                 "#END",
                 "#ENDIF",
                 "#TAKE 金币 10",
                 "#MOVE 0102 8 25",
                 "#LABEL CITY",
                 "#IF LEVEL < 3",
                 "齐扬城路途遥远，",
                 "等你到了3级再去吧。",
                 "#B1 返回 MAIN",
                 "#END",
                 "#ENDIF",
                 "#MOVE 0201 15 5"})},
        {kGuard, kWoods,
         Script({"树林深处很危险，要我带你进去吗？", "#B1 进去 DEEP", "#B2 回村 TOWN",
                 "#B3 算了 OVER", "#END", "#LABEL DEEP", "#MOVE ME02 30 30", "#LABEL TOWN",
                 "#MOVE 0101 13 13"})},
        {kLord, kCity,
         Script({"#IF ET2 = 0", "欢迎来到齐扬城，勇士。", "这本炼尸咒的秘籍送给你，你已经学会了，",
                 "在技能页（O 键）里可以看到。", "#MC5", "#CHANGE ET2 = 1", "#ELSE",
                 "齐扬城欢迎你。", "#ENDIF", "#GOMAP", "#B1 告辞 OVER", "#END"})},
        {kMaster, kTown, MasterScript()},
        {kTrader, kCity,
         Script({"油能让武器更强，灵能让你变成别的样子。", "#BUY", "祝福油", "战神油", "蜘蛛油",
                 "蝙蝠之灵", "鸡之灵", "恶蛆之灵", "骷髅之灵", "卫士之灵", "教主之灵", "血魔之灵",
                 "#ENDBUY", "#B1 离开 OVER", "#END"})},
    };
}

}  // namespace

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference. Being const and shared, it can't be altered for one caller; copy it for that.
const std::vector<SampleNpc>& SampleNpcs() {
    static const std::vector<SampleNpc> npcs = [] {
        std::vector<SampleNpc> rows = MakeNpcs();
        // The reference isn't const, so each row, with its long script, is moved into the list and
        // not copied. The source rows are left emptied or unspecified and aren't read again here.
        for (SampleNpc& row : StoryNpcs()) rows.push_back(std::move(row));
        return rows;
    }();
    return npcs;
}

// Takes the list as a parameter, so it can write people other than the sample ones. Values and
// columns match by position: code, map, then the whole script, line ends included, in Inf.
void WriteNpcTable(const std::filesystem::path& file, const std::vector<SampleNpc>& npcs) {
    std::vector<DbRow> rows;
    rows.reserve(npcs.size());
    for (const SampleNpc& n : npcs) rows.push_back({n.NpcCode, n.map, n.Inf});
    WriteTable(file, "NPC", {{"NpcCode", "TEXT"}, {"map", "TEXT"}, {"Inf", "TEXT"}}, rows);
}

// WriteNpcTable returns nothing, so true says only that the call came back.
bool WriteNpcs(const std::filesystem::path& root) {
    WriteNpcTable(root / "date" / "Mon" / "75.dat", SampleNpcs());
    return true;
}

}  // namespace kz

/*
 * Builds a ready-made save file for each hero in a fixed list. The profession picks a set of
 * fighting values and a weapon, and the item table supplies the weapon's and robe's bonuses as
 * well as the columns of every filled slot. WriteHero joins these into one hero row and sixteen
 * item slots and passes them to WriteSaveFile. The same weapon and robe must go into both the
 * attributes and the worn slots, or the saved totals would not match what the hero wears.
 */
#include "mkdata/writers/sample_heroes.h"

#include "mkdata/writers/items.h"
#include "mkdata/writers/save_template.h"

namespace kz {

namespace {

// The fighting values of a hero of level 30 of each profession.
struct HeroValues {
    // ValuesOf fills these by position, so a field added or moved here needs the same change in
    // each of its three lists.
    int32_t hp, mp, dc, dc_max, mc, mc_max, df, df_max, mf, mf_max, acc, heavy;
    const char* weapon;
};

// The last return has no test of its own: 法师 gets it, and so does any profession string not
// matched above.
HeroValues ValuesOf(const std::string& zhiye) {
    if (zhiye == "战士") return {420, 120, 18, 36, 0, 2, 10, 18, 4, 8, 12, 160, "铁剑"};
    if (zhiye == "道士") return {300, 320, 10, 20, 12, 24, 8, 14, 6, 12, 8, 120, "降魔杖"};
    return {240, 520, 4, 10, 22, 44, 5, 10, 8, 14, 6, 100, "降魔杖"};
}

// The columns of an item slot holding one item of the sample table (sold for half its price).
DbFields ItemColumns(const char* name) {
    // A name missing from the item table yields no columns, the same as a slot left empty.
    const SampleItem* item = FindSampleItem(name);
    if (item == nullptr) return {};
    return {{"Name", std::string(item->Name)},
            {"Type", item->Type},
            {"Type2", std::string(item->Type2)},
            {"Pic1", item->Pic1},
            {"Pic2", item->Pic2},
            {"Hp", item->Hp},
            {"Mp", item->Mp},
            {"Dc", item->Dc},
            {"DcMax", item->DcMax},
            {"DcSpeed", item->DcSpeed},
            {"Mc", item->Mc},
            {"McMax", item->McMax},
            {"Df", item->Df},
            {"DfMax", item->DfMax},
            {"mf", item->Mf},
            {"mfMax", item->MfMax},
            {"Nb", item->Nb},
            {"xihp", item->XiHP},
            {"mabi", item->MaBi},
            {"zd", item->zd},
            {"luck", item->Luck},
            {"Acc", item->Acc},
            {"Weight", item->Weight},
            {"Money", item->Money / 2},
            {"NdDc", item->NdDc},
            {"NdMc", item->NdMc},
            {"NdLevel", item->NdLevel}};
}

void WriteHero(const std::filesystem::path& root, const SampleHero& hero) {
    const HeroValues v = ValuesOf(hero.zhiye);
    // The weapon and the robe have to be in the item table, because their values are added to the
    // attributes below.
    const SampleItem* weapon = FindSampleItem(v.weapon);
    const SampleItem* robe = FindSampleItem(item_names::kRobe);
    // The hero stands at cell (13, 13) of main map 1, sub-map 1, and his Go columns hold the same
    // place. Current and maximum HP and Mp come from one value, so he starts at full strength.
    DbFields row = {{"ID", hero.id},
                    {"ZhiYe", hero.zhiye},
                    {"MainMap", 1},
                    {"SubMap", 1},
                    {"X", 13},
                    {"Y", 13},
                    {"GoMain", 1},
                    {"GoSub", 1},
                    {"GoX", 13},
                    {"GoY", 13},
                    // Worn items count in the attributes, as the save stores them.
                    {"HP", v.hp},
                    {"HpMax", v.hp},
                    {"Mp", v.mp},
                    {"MpMax", v.mp},
                    {"Dc", v.dc + weapon->Dc},
                    {"DcMax", v.dc_max + weapon->DcMax},
                    {"Mc", v.mc + weapon->Mc},
                    {"McMax", v.mc_max + weapon->McMax},
                    {"Df", v.df + robe->Df},
                    {"DfMax", v.df_max + robe->DfMax},
                    {"Mf", v.mf},
                    {"MfMax", v.mf_max},
                    {"Acc", v.acc + weapon->Acc},
                    {"DcSpeed", 5},
                    {"Heavy", v.heavy},
                    {"Level", 30},
                    {"Ex", 1},
                    {"Direction", 4},
                    {"Money", 5000}};
    // Skill n of the list goes into column M(n + 1). A hero with 5 skills gets M1 to M5, and the
    // row then holds no further M columns.
    for (size_t n = 0; n < hero.skills.size(); ++n) {
        row.push_back({"M" + std::to_string(n + 1), hero.skills[n]});
    }
    // Slots not assigned below keep an empty field list. The weapon goes in slot 0 and the robe in
    // slot 4.
    std::vector<DbFields> items(16);
    items[0] = ItemColumns(v.weapon);
    items[4] = ItemColumns(item_names::kRobe);
    const char* belt[] = {item_names::kHpPotionLarge, item_names::kHpPotionLarge,
                          item_names::kMpPotionLarge, item_names::kMpPotionLarge,
                          item_names::kMpPotionLarge, item_names::kTownScroll};
    // The six belt items fill slots 10 to 15, the end of the sixteen: the first potion goes to 10
    // and the town scroll to 15.
    for (int i = 0; i < 6; ++i) items[static_cast<size_t>(10 + i)] = ItemColumns(belt[i]);
    WriteSaveFile(root / "Save" / (hero.id + ".kzs"), row, items);
}

}  // namespace

// The list is built on the first call and then shared, so the returned reference stays valid while
// the program runs. The heroes have 5, 10 and 15 skill strings, and 15 is the limit of the M
// columns.
const std::vector<SampleHero>& SampleHeroes() {
    // Passive skills have no key; the active ones take F1 upward. Every name sorts after
    // the heroes a player makes first in the sample folder's tests.
    static const std::vector<SampleHero> heroes = {
        {"武圣", "战士", {"??3", "??3", "??3", "F13", "F23"}},
        {"清风", "道士", {"??0", "??0", "??0", "??0", "??0", "??3", "F13", "F23", "F33", "F43"}},
        {"雷鸣",
         "法师",
         {"??0", "??0", "??0", "??0", "??0", "??0", "??0", "??0", "??0", "??0", "F13", "F23", "F33",
          "F43", "F53"}},
    };
    return heroes;
}

bool WriteSampleHeroes(const std::filesystem::path& root) {
    for (const SampleHero& hero : SampleHeroes()) WriteHero(root, hero);
    return true;
}

}  // namespace kz

/*
 * Turns an item record into two lines of text without changing the record. `ItemInfoText` appends
 * the parts in a fixed order, and bonuses of 0 or less add nothing. The parts of the second line
 * each end with a blank, so any of them can be left out without care for separators.
 */
#include "mainwindow/item_info.h"

#include "platform/text/numeric.h"

namespace kz {
namespace {

// The skill a worn item raises, by its `SP`; the others raise nothing shown.
const char* SkillBonusText(int32_t sp) {
    // The numbers have gaps: 5 and 6 fall to the default and add nothing, as do 0 and anything
    // above 15.
    switch (sp) {
        case 1:
            return " 精准打击+1";
        case 2:
            return " 斩空+1";
        case 3:
            return " 火龙剑+1";
        case 4:
            return " 震气斩+1";
        case 7:
            return " 精神之盾+1";
        case 8:
            return " 回生术+1";
        case 9:
            return " 精灵召唤+1";
        case 10:
            return " 冰雪寒空+1";
        case 11:
            return " 雷电术+1";
        case 12:
            return " 怒石+1";
        case 13:
            return " 疾风阵+1";
        case 14:
            return " 疾风奔驰+1";
        case 15:
            return " 太极炎阵+1";
        default:
            return "";
    }
}

// "攻击 2-7 " when either end of the range is above 0.
void AddRange(std::string& line, const char* label, int32_t low, int32_t high) {
    // One end above 0 is enough, so 0 and 3 are shown as "0-3", while 0 and 0 leave the label out
    // too.
    if (low > 0 || high > 0) line += label + Str(low) + "-" + Str(high) + " ";
}

// "准确+1 " when the value is above 0.
void AddBonus(std::string& line, const char* label, int32_t value) {
    if (value > 0) line += label + Str(value) + " ";
}

}  // namespace

ItemInfoLines ItemInfoText(const ItemRec& item) {
    ItemInfoLines info;
    std::string& one = info.Line1;
    // The brackets enclose the requirements and are written even when there are none. A required
    // level of 7 and a weight of 3 give "『 等级：7 』重量：3" after the name.
    one = item.Name + "『";
    if (item.NdLevel > 0) one += " 等级：" + Str(item.NdLevel);
    if (item.NdDc > 0) one += " 攻：" + Str(item.NdDc);
    if (item.NdMc > 0) one += " 魔：" + Str(item.NdMc);
    one += " 』重量：" + Str(item.Weight);
    one += SkillBonusText(item.SP);
    if (item.dzlevel > 0) one += " 锻造+" + Str(item.dzlevel);
    // One level per full 2000 of `Ex`: 4500 shows 2, and 1999 shows 0, which is still written.
    if (item.Type == 20) one += " Lv：" + Str(IntDiv(item.Ex, 2000));

    std::string& two = info.Line2;
    AddBonus(two, "HP+", item.Hp);
    AddBonus(two, "MP+", item.Mp);
    AddRange(two, "攻击 ", item.Dc, item.DcMax);
    AddRange(two, "魔法 ", item.Mc, item.McMax);
    AddRange(two, "防御 ", item.Df, item.DfMax);
    AddRange(two, "魔防 ", item.Mf, item.MfMax);
    AddBonus(two, "准确+", item.Acc);
    AddBonus(two, "躲避+", item.Nb);
    AddBonus(two, "幸运+", item.Luck);
    AddBonus(two, "吸血+", item.XiHP);
    if (item.MaBi > 0) two += Str(item.MaBi) + "%麻痹 ";
    if (item.zd > 0) two += Str(item.zd) + "%中毒 ";
    // Only the values 1 and 2 have a word; any other speed adds nothing.
    if (item.DcSpeed == 1) two += "快攻 ";
    if (item.DcSpeed == 2) two += "急攻 ";
    if (item.Type == 2) two += "快速恢复 ";
    return info;
}

}  // namespace kz

/*
 * A table of items checks the two lines of text that describe an item to the player. Each row has
 * a small function that fills in a fresh record, and the test compares both lines exactly, blanks
 * included. The first line carries the name, needs, weight and level marks, the second the
 * bonuses.
 */
#include "mainwindow/item_info.h"

#include <gtest/gtest.h>

namespace kz::test {
namespace {

// make is a plain function pointer, so the lambdas in the table cannot capture anything. Fields
// they leave alone keep the defaults of ItemRec.
struct InfoCase {
    const char* what;
    void (*make)(ItemRec& item);
    const char* line1;
    const char* line2;
};

class ItemInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ItemInfoTest, DescribesTheItemOnTwoLines) {
    const InfoCase& c = GetParam();
    ItemRec item;
    c.make(item);
    ItemInfoLines info = ItemInfoText(item);
    EXPECT_EQ(info.Line1, c.line1);
    EXPECT_EQ(info.Line2, c.line2);
}

// Each bonus on the second line ends with a blank, also the last one, so the expected texts do
// too. A bonus of zero is left out.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemInfoTest,
    ::testing::Values(
        InfoCase{"robe",
                 [](ItemRec& i) {
                     i.Name = "布衣";
                     i.Type = 12;
                     i.Df = 0;
                     i.DfMax = 1;
                     i.Weight = 3;
                 },
                 "布衣『 』重量：3", "防御 0-1 "},
        InfoCase{"shield bonus",
                 [](ItemRec& i) {
                     i.Name = "布衣";
                     i.Type = 12;
                     i.DfMax = 1;
                     i.Weight = 3;
                     // SP selects an extra text at the end of the first line: 7 gives 精神之盾+1 and
                     // 15 gives 太极炎阵+1, while 5 adds nothing.
                     i.SP = 7;
                 },
                 "布衣『 』重量：3 精神之盾+1", "防御 0-1 "},
        InfoCase{"forged weapon",
                 [](ItemRec& i) {
                     i.Name = "X";
                     i.Type = 20;
                     i.Dc = 2;
                     i.DcMax = 7;
                     // A speed of 1 reads 快攻 and a speed of 2 reads 急攻; the number itself is not
                     // shown.
                     i.DcSpeed = 1;
                     i.Acc = 1;
                     i.Weight = 8;
                     i.dzlevel = 2;
                     i.NdLevel = 5;
                     i.Ex = 4001;
                 },
                 "X『 等级：5 』重量：8 锻造+2 Lv：2", "攻击 2-7 准确+1 快攻 "},
        InfoCase{"weapon level edge",
                 [](ItemRec& i) {
                     i.Name = "剑";
                     i.Type = 20;
                     // Just under the step to the next level: 3999 still gives Lv：1, while 4001 in
                     // the row above gives Lv：2. With no attack values the second line stays
                     // empty.
                     i.Ex = 3999;
                 },
                 "剑『 』重量：0 Lv：1", ""},
        InfoCase{"range from 0",
                 [](ItemRec& i) {
                     i.Name = "刀";
                     i.Type = 20;
                     // The upper value decides whether a range is shown, so 0-5 appears although
                     // the lower value is 0.
                     i.DcMax = 5;
                     i.Ex = 0;
                 },
                 "刀『 』重量：0 Lv：0", "攻击 0-5 "},
        InfoCase{"ring of every bonus",
                 [](ItemRec& i) {
                     i.Name = "戒指";
                     i.Type = 14;
                     i.Hp = 5;
                     i.Mp = 6;
                     i.Mc = 1;
                     i.McMax = 2;
                     i.Mf = 0;
                     i.MfMax = 3;
                     // Set before Acc but printed after it: the order of the text is fixed and
                     // does not follow the order of assignment.
                     i.Nb = 2;
                     i.Acc = 4;
                     i.Weight = 1;
                     i.XiHP = 3;
                     i.MaBi = 10;
                     i.Luck = 1;
                     i.zd = 20;
                     i.NdDc = 9;
                     i.NdMc = 8;
                     i.SP = 15;
                 },
                 "戒指『 攻：9 魔：8 』重量：1 太极炎阵+1",
                 "HP+5 MP+6 魔法 1-2 魔防 0-3 准确+4 躲避+2 幸运+1 吸血+3 10%麻痹 20%中毒 "},
        InfoCase{"potion acting at once",
                 [](ItemRec& i) {
                     i.Name = "太阳水";
                     i.Type = 2;
                     i.Hp = 30;
                     i.Weight = 1;
                 },
                 "太阳水『 』重量：1", "HP+30 快速恢复 "},
        InfoCase{"swift weapon, no skill text for 5",
                 [](ItemRec& i) {
                     i.Name = "斧";
                     // With type 21 no Lv appears, whereas type 20 shows Lv：0 even when Ex is 0.
                     i.Type = 21;
                     i.DcSpeed = 2;
                     i.Weight = -2;
                     i.SP = 5;
                 },
                 "斧『 』重量：-2", "急攻 "},
        InfoCase{"gold", [](ItemRec& i) { i.Name = "金币100"; }, "金币100『 』重量：0", ""}),
    [](const auto& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes an underscore: "range from 0" turns into range_from_0. Two rows must not become
        // equal this way.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
        return name;
    });

}  // namespace
}  // namespace kz::test

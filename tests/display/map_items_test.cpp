#include "display/map_items.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "map_items_reference.h"
#include "platform/text/text.h"

namespace kz {
namespace {

// The splitter reads a file's GBK bytes; the cases are written in UTF-8.
std::vector<std::string> OneByOneOfGbk(std::string_view gbk) {
    std::vector<std::string> out;
    MapItems items(gbk);
    while (!items.Eof()) out.emplace_back(items.Next());
    return out;
}

std::vector<std::string> OneByOne(std::string_view text) {
    return OneByOneOfGbk(Utf8ToGbk(text));
}

// Cells of four items, as the map loader reads them, then single items to the end.
std::vector<std::string> ByCells(std::string_view text, int cells) {
    std::vector<std::string> out;
    const std::string gbk = Utf8ToGbk(text);
    MapItems items(gbk);
    for (int c = 0; c < cells && !items.Eof(); ++c) {
        std::string_view four[4];
        items.NextFour(four);
        out.insert(out.end(), four, four + 4);
    }
    while (!items.Eof()) out.emplace_back(items.Next());
    return out;
}

// ByCells pads the last cell with empty items; the items are the same up to there.
void ExpectSameItems(std::string_view text) {
    const std::vector<std::string> single = OneByOne(text);
    std::vector<std::string> cells = ByCells(text, 1 << 20);
    ASSERT_GE(cells.size(), single.size()) << text;
    for (size_t i = single.size(); i < cells.size(); ++i) EXPECT_EQ(cells[i], "") << text;
    cells.resize(single.size());
    EXPECT_EQ(cells, single) << text;
}

TEST(MapItems, ItemRules) {
    EXPECT_EQ(OneByOne("a,b\r\nc\nd\re"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(OneByOne("  a b \t,\"x, y\"z,\"open"),
              (std::vector<std::string>{"a b", "x, y", "open"}));
    EXPECT_EQ(OneByOne("\r\n\r\n,"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(OneByOne("\" 0\",鸡,"), (std::vector<std::string>{" 0", "鸡"}));
    // A lead byte cut off by the end of the file decodes to nothing, so the blank before it
    // is the item's last and dropped; a lead byte before a comma is a bad byte.
    EXPECT_EQ(OneByOneOfGbk("1,\xB0\xA1 \x81"), (std::vector<std::string>{"1", "啊"}));
    EXPECT_EQ(OneByOneOfGbk("\x81,\"a\x81"), (std::vector<std::string>{"\xEF\xBF\xBD", "a"}));
}

struct CellCase {
    const char* name;
    std::string text;
};
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class MapCells : public testing::TestWithParam<CellCase> {};

TEST_P(MapCells, FourAtOnceAreTheItemsOneByOne) {
    ExpectSameItems(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MapCells,
    testing::Values(
        CellCase{"FloorLines", "\"荒野\",2,2\r\n7,,,\r\n12,,,\r\n,,,\r\n9999999999,,,\r\n#END\r\n"},
        CellCase{"FullCells",
                 "1,10002,2,\r\n2,10001,0,0102001000050\r\n3,,M鸡,\r\n4,,N老人1005,\r\n"},
        CellCase{"CellsOnOneLine", "1,,,,2,,,,3,,,,4,,,,5,,,,6,,,,7,,,\r\n"},
        CellCase{"BlanksAndTabs", " 1,,,\r\n1 ,,,\r\n\t1,,,\r\n1 2,,,\r\n1,, 2 ,\r\n1,,,\r\n"},
        CellCase{"Quotes", "\"1\",,,\r\n1\",,,\r\n\"1,2\",,,\r\n1,\"a,b\",,\r\n1,,,\r\n1,,,\r\n"},
        CellCase{"LoneLineEnds", "1\r,,,\r\n1,,,\r2,,,\n3,,,\n\r\n4,\r,,\r\n5,,,\r\n5,,,\r\n"},
        CellCase{"CrAtTheWindowEdge",
                 "123456789012345,,,\r\n1234567890,,,\r\n12345678901,,,\r\n"
                 "1,,,\r\n1,,,\r\n"},
        CellCase{"ShortTail", "1,,,\r\n2,,"},
        CellCase{"LongItems", "12345678901234567890,,,\r\n1,abcdefghijklmnopq,,\r\n1,,,\r\n"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// A random text of up to `pieces` pieces: mostly the shape of real cells, with a piece of
// `stray` now and then.
template <size_t N>
std::string RandomCells(std::mt19937& random, const std::string (&stray)[N], int pieces) {
    std::string text;
    const int length = static_cast<int>(random() % pieces);
    for (int i = 0; i < length; ++i) {
        if (random() % 4 != 0) {
            text += std::to_string(random() % 30) + ",,,\r\n";
        } else {
            text += stray[random() % N];
        }
    }
    return text;
}

// Random texts of the bytes that matter: every way of splitting gives the same items.
TEST(MapItems, RandomTextsSplitAlike) {
    const std::string stray[] = {",",  ",", ",", "\r\n", "\r", "\n", " ", "\t",
                                 "\"", "1", "2", "0",    "a",  "M",  "鸡"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        ExpectSameItems(RandomCells(random, stray, 120));
        if (HasFailure()) return;
    }
}

// GBK bytes split as they are give the items of the file decoded at once, whatever stands
// before a delimiter: a lead byte without its trail, the one-byte euro sign, a bad byte, or a
// lead byte cut off by the end of the file. The texts are long enough to be split from the
// marks as well as byte by byte.
TEST(MapItems, GbkBytesSplitAsTheDecodedText) {
    const std::string stray[] = {",",    ",",        "\r\n",     "\r",   "\n",   " ",
                                 "\"",   "\xBC\xA6", "\xB0\xA1", "\x81", "\x80", "\xFF",
                                 "\xFE", "1",        "12",       "a@",   "M",    "\t"};
    std::mt19937 random(20261219);
    for (int round = 0; round < 3000; ++round) {
        const std::string gbk = RandomCells(random, stray, 200);
        EXPECT_EQ(OneByOneOfGbk(gbk), SplitOfDecodedText(gbk)) << testing::PrintToString(gbk);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace kz

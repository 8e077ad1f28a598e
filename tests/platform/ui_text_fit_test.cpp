// Captions wrapped in the font in use: where a line may break.
#include "platform/ui/text_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/draw2d/font.h"
#include "platform/text/text.h"

namespace kz {
namespace {

bool IsLatin(const std::string& ch) {
    return !ch.empty() && ch != " " && AscW(ch) < 128;
}

struct WrapCase {
    const char* name;
    const char* text;
    const char* narrowest;  // the widest part that cannot break: the sweep starts there
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapSweep : public ::testing::TestWithParam<WrapCase> {};

// At every width from the narrowest to the whole text, the lines give the text back, each
// fits, and no line ends inside a Latin word that the next one goes on with.
TEST_P(WrapSweep, LatinWordsStayWholeAndLinesFit) {
    const WrapCase& c = GetParam();
    const TextStyle style;
    if (TextWidth(c.text, style) == 0) GTEST_SKIP() << "no font";
    for (int32_t width = TextWidth(c.narrowest, style); width <= TextWidth(c.text, style);
         ++width) {
        const std::vector<std::string> lines = WrapLines(c.text, width, style);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            EXPECT_LE(TextWidth(lines[i], style), width) << width << ": " << lines[i];
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(IsLatin(Right(lines[i], 1)) && IsLatin(Left(lines[i + 1], 1)))
                    << width << ": " << lines[i] << " / " << lines[i + 1];
            }
        }
        EXPECT_EQ(joined, c.text) << width;
    }
}

const WrapCase kWraps[] = {
    {"mode_name_after_chinese", "如果您使用这个模式有问题请选择SORVO模式。", "SORVO"},
    {"letters_and_digits", "你有一块较好的3D显卡，它需要一块较好的CPU。", "CPU"},
};

INSTANTIATE_TEST_SUITE_P(Captions, WrapSweep, ::testing::ValuesIn(kWraps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WrapLines, BreaksAtABlankAndCutsOnlyAWordLongerThanTheLine) {
    const TextStyle style;
    if (TextWidth("hello", style) == 0) GTEST_SKIP() << "no font";
    EXPECT_EQ(WrapLines("hello world", TextWidth("hello wor", style), style),
              (std::vector<std::string>{"hello", "world"}));
    const std::vector<std::string> cut = WrapLines("ABCDEFGHIJ", TextWidth("ABCD", style), style);
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut[0], "ABCD");
    EXPECT_EQ(WrapLines("一\r\n二", 200, style), (std::vector<std::string>{"一", "二"}));
}

}  // namespace
}  // namespace kz

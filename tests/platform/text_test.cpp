/*
 * Pins down the text and number helpers by comparing results with literal values, so each
 * expectation is a rule that callers can rely on. The Gbk tests convert between UTF-8 and GBK in
 * both directions, including malformed bytes. The Chars tests cover string functions that count
 * positions from 1 in characters, not bytes. The Numeric tests cover rounding, division, parsing,
 * clamping and formatting at the edges of their ranges. The tests share only constants and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/numeric.h"
#include "platform/text/text.h"

namespace kz {
namespace {

// Chinese characters whose GBK trail byte is an ASCII character: "窣" B8 40 ("@"),
// "發" B0 6C ("l"), "皕" B0 7A ("z"), "丂" 81 40, "僜" 83 5C (a backslash).
constexpr const char* kTrailChars = "窣發皕丂僜";

TEST(Gbk, TrailBytesAreAsciiButRoundTrip) {
    std::string gbk = Utf8ToGbk(kTrailChars);
    EXPECT_EQ(gbk, std::string("\xB8\x40\xB0\x6C\xB0\x7A\x81\x40\x83\x5C"));
    EXPECT_EQ(GbkToUtf8(gbk), kTrailChars);
    // ASCII characters stand directly beside pairs whose trail bytes look like ASCII, so a
    // converter that loses track of pair boundaries would break this round trip.
    std::string mixed = "a發,@窣\\z僜 1";
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk(mixed)), mixed);
}

TEST(Gbk, AsciiRunsOfEveryLengthAroundChineseText) {
    std::string reused;
    // The run length shifts both the two-byte characters and the bad byte through every offset
    // from 0 to 40, which would expose a converter that handles ASCII in blocks and slips at a
    // block's edge.
    for (size_t n = 0; n <= 40; ++n) {
        const std::string ascii(n, 'a');
        const std::string text = ascii + "鸡,@" + ascii + "丂";
        EXPECT_EQ(GbkToUtf8(Utf8ToGbk(text)), text) << n;
        GbkToUtf8(Utf8ToGbk(text), reused);  // replaces what the buffer held
        EXPECT_EQ(reused, text) << n;
        const std::string bad = ascii + "\xFF" + ascii;
        EXPECT_EQ(GbkToUtf8(bad), ascii + "\xEF\xBF\xBD" + ascii) << n;
    }
}

TEST(Gbk, BadBytesAreReplacedNeverOverRead) {
    // A lone lead byte at the end is dropped; bytes that are no GBK become U+FFFD.
    EXPECT_EQ(GbkToUtf8(std::string("ab\xB0", 3)), "ab");
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFa" would
    // be read as one oversized escape.
    EXPECT_EQ(GbkToUtf8(std::string("\xFF"
                                    "a",
                                    2)),
              "\xEF\xBF\xBD"
              "a");
    // 0x20 cannot be a trail byte, so only 0x81 is replaced and the space survives as a character
    // of its own.
    EXPECT_EQ(GbkToUtf8(std::string("\x81\x20x", 3)), "\xEF\xBF\xBD x");
    // A bad or one-byte character in front of a pair with an ASCII trail byte keeps the pair.
    EXPECT_EQ(GbkToUtf8("\xFF\x81\x40"), "\xEF\xBF\xBD丂");
    EXPECT_EQ(GbkToUtf8("\x80\xB8\x40z"), "€窣z");
    EXPECT_EQ(GbkToUtf8(""), "");
    // Characters GBK cannot hold and broken UTF-8 become "?".
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                        "b"),
              "a?b");
    // The two bytes left of a cut three-byte character give a single "?", not one each.
    EXPECT_EQ(Utf8ToGbk("a\xE4\xB8"), "a?");
    EXPECT_EQ(Utf8ToGbk(std::string("\xC3(", 2)), "?(");
}

TEST(Gbk, LengthInBytes) {
    EXPECT_EQ(GbkLength("张三"), 4);
    EXPECT_EQ(GbkLength("张a"), 3);
    EXPECT_EQ(GbkLength(""), 0);
    // Five characters at two bytes each, with the ASCII-looking trail bytes counted too.
    EXPECT_EQ(GbkLength(kTrailChars), 10);
}

TEST(Chars, CountCodePointsNotBytes) {
    const std::string t = kTrailChars;
    EXPECT_EQ(Len(t), 5);
    EXPECT_EQ(Left(t, 2), "窣發");
    EXPECT_EQ(Left(t, 0), "");
    EXPECT_EQ(Left(t, 99), t);
    EXPECT_EQ(Right(t, 2), "丂僜");
    EXPECT_EQ(Right(t, 9), t);
    EXPECT_EQ(Mid(t, 2, 2), "發皕");
    EXPECT_EQ(Mid(t, 4), "丂僜");
    EXPECT_EQ(Mid(t, 5, 9), "僜");
    EXPECT_EQ(Mid(t, 6), "");
    // A start of 0 acts like 1 and does not use up any of the requested length.
    EXPECT_EQ(Mid(t, 0, 1), "窣");
    EXPECT_EQ(Mid("M0012", 2, 4), "0012");
    EXPECT_EQ(Mid("abc", 2, 0), "");
}

TEST(Chars, BrokenUtf8CountsAsOneCharacterPerByte) {
    const std::string broken =
        "a\xE4\xB8"
        "b";  // a cut three-byte character
    // Each stray byte counts separately: a, E4, B8, b. Left and Mid can therefore return a lone
    // broken byte.
    EXPECT_EQ(Len(broken), 4);
    EXPECT_EQ(Left(broken, 2), "a\xE4");
    EXPECT_EQ(Mid(std::string("\xE4"), 1, 5), "\xE4");
    EXPECT_FALSE(IsValidUtf8(broken));
    EXPECT_TRUE(IsValidUtf8("张三 abc"));
}

TEST(Chars, InStr) {
    EXPECT_EQ(InStr("金币100", "币"), 2);
    EXPECT_EQ(InStr("金币100", "100"), 3);
    // The search starts at the 4th character, but the result still counts from the beginning of
    // the text.
    EXPECT_EQ(InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr("abc", "a", 9), 0);
    // An empty needle is found at the start position, except in an empty text, where the result is
    // 0.
    EXPECT_EQ(InStr("abc", "", 2), 2);
    EXPECT_EQ(InStr("", ""), 0);
    // The GBK trail byte "@" never shows up inside a UTF-8 text.
    EXPECT_EQ(InStr("窣@", "@"), 2);
}

TEST(Chars, CaseTrimReplaceSplit) {
    EXPECT_EQ(UCase("#mc5 張abc"), "#MC5 張ABC");
    EXPECT_EQ(LCase("Date\\MON"), "date\\mon");
    EXPECT_TRUE(EqualsIgnoreCase("DATE", "date"));
    EXPECT_FALSE(EqualsIgnoreCase("date", "dates"));
    EXPECT_EQ(Trim("  停  "), "停");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Replace("a,b,,c", ",", ";"), "a;b;;c");
    // Matches are taken from the left without overlapping: the first two letters become "b" and
    // the third stays.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("金币*100*", "*"), (std::vector<std::string>{"金币", "100", ""}));
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(ChrW(0x5F20), "张");
    EXPECT_EQ(AscW("张三"), 0x5F20u);
}

struct RoundCase {
    double x;
    int32_t floor;    // Int
    int32_t nearest;  // RoundHalfEven
};

TEST(Numeric, IntAndRounding) {
    // Halves separate the two functions: -2.5 goes down to -3 with Int but to the even -2 with
    // RoundHalfEven. Values beyond int32_t clamp to its limits.
    const RoundCase cases[] = {
        {2.5, 2, 2},
        {3.5, 3, 4},
        {-2.5, -3, -2},
        {-3.5, -4, -4},
        {2.7, 2, 3},
        {-2.7, -3, -3},
        {0.5, 0, 0},
        {1.5, 1, 2},
        {-0.5, -1, 0},
        {0.0, 0, 0},
        {2.4999, 2, 2},
        {-7.0, -7, -7},
        {1e12, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Int(c.x), c.floor) << c.x;
        EXPECT_EQ(RoundHalfEven(c.x), c.nearest) << c.x;
    }
    EXPECT_EQ(Int(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven16(40000.0), 32767);
    EXPECT_EQ(RoundHalfEven16(-4.5), -4);
    // Fractions in double precision: 2 * 0.3 + 0.7 is just below 1.3.
    EXPECT_EQ(Int((2 * 0.3 + 0.7) * 10), 12);
}

struct DivCase {
    int32_t a, b, quotient, remainder;
};

TEST(Numeric, DivisionTruncatesAndModKeepsTheDividendsSign) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The quotient drops its fraction: -7 by 2 gives -3, leaving -1. A zero divisor yields 0 for
    // both results. kMin by -1 would be 2147483648, one more than int32_t holds, so it clamps to
    // kMax.
    const DivCase cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
        {6, 3, 2, 0}, {5, 0, 0, 0},    {0, 5, 0, 0},   {kMin, -1, kMax, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
        EXPECT_EQ(Mod(c.a, c.b), c.remainder) << c.a << " mod " << c.b;
    }
}

TEST(Numeric, LeadingNumberOfText) {
    // Parsing skips leading blanks and stops at the first character that cannot continue the
    // number, so "1.2.3" gives 1.2; with no digits the value is 0.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {" -3.5x", -3.5}, {"abc", 0},     {"", 0},         {"  42", 42},
        {"+7", 7},     {".5", 0.5},      {"1.2.3", 1.2}, {"-", 0},        {"0012", 12},
        {"\t9 ", 9},   {"12 34", 12},    {"3,4", 3},     {"-.25", -0.25},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(Val(text), value) << text;
    EXPECT_EQ(ValInt("2.5"), 2);
    // The parsed 3.5 is rounded half to even, giving 4, while 2.5 above gives 2.
    EXPECT_EQ(ValInt("3.5kg"), 4);
    EXPECT_EQ(ValInt("99999999999"), std::numeric_limits<int32_t>::max());
}

TEST(Numeric, Saturation) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(SatAdd(kMax - 1, 5), kMax);
    EXPECT_EQ(SatAdd(kMin + 1, -5), kMin);
    EXPECT_EQ(SatAdd(10, -3), 7);
    // The addend may be a full 64-bit value, so it must not be narrowed before the sum is clamped.
    EXPECT_EQ(SatAdd(0, std::numeric_limits<int64_t>::max()), kMax);
    EXPECT_EQ(SatAdd(0, std::numeric_limits<int64_t>::min()), kMin);
    EXPECT_EQ(Saturate(int64_t{1} << 40), kMax);
    EXPECT_EQ(Saturate(-5), -5);
}

TEST(Numeric, NumbersAsText) {
    EXPECT_EQ(Str(42), "42");
    EXPECT_EQ(Str(-7), "-7");
    // A uint8_t must print as a number; streams would treat it as a character.
    EXPECT_EQ(Str(uint8_t{200}), "200");
    EXPECT_EQ(Str(int64_t{1} << 40), "1099511627776");
    EXPECT_EQ(Str(2.0), "2");
    EXPECT_EQ(Str(0.5), "0.5");
    EXPECT_EQ(Str(-1.25), "-1.25");
    EXPECT_EQ(Str(1.0 / 3), "0.333333333333333");
    // The sum is really 0.30000000000000004; limiting the output to 15 significant digits hides
    // the error.
    EXPECT_EQ(Str(0.1 + 0.2), "0.3");
    EXPECT_EQ(Str(-0.0), "0");
    EXPECT_EQ(Str(1e20), "1E+20");
    EXPECT_EQ(Str(0.00001), "1E-05");
    EXPECT_EQ(Str(123456789012345.0), "123456789012345");
    EXPECT_EQ(ZeroPad(7, 2), "07");
    EXPECT_EQ(ZeroPad(123, 2), "123");
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(ZeroPad(-7, 3), "-007");
}

}  // namespace
}  // namespace kz

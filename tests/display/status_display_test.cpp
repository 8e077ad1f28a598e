// The widths of the status display's bars and the experience orb's top row.
#include "display/status_display.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

struct BarCase {
    const char* what;
    int32_t value, max, length, expected;
};

// The ties at 12.5 and 37.5 are both needed: rounding halves up would give 13 and 38, cutting
// would give 12 and 37, and only rounding to even gives 12 and 38.
TEST(StatusDisplayTest, BarWidthRoundsHalfToEvenAndClamps) {
    const BarCase cases[] = {
        {"full", 30, 30, 100, 100},
        {"1 of 8: 12.5 -> 12", 1, 8, 100, 12},
        {"3 of 8: 37.5 -> 38", 3, 8, 100, 38},
        {"2 of 3: 66.67 -> 67", 2, 3, 100, 67},
        {"empty", 0, 30, 100, 0},
        {"above the maximum", 50, 30, 100, 100},
        {"negative value", -5, 30, 100, 0},
        {"divisor 0", 5, 0, 100, 0},
        {"negative divisor", 5, -4, 100, 0},
    };
    for (const BarCase& c : cases) {
        EXPECT_EQ(BarWidth(c.value, c.max, c.length), c.expected) << c.what;
    }
}

// Quarters are exact in binary, so 57.5 and 28.5 are true ties even though the division comes
// first. A share above 1 is cut to the full length, and a divisor of 0 gives 0.
TEST(StatusDisplayTest, ShareWidthDividesFirst) {
    EXPECT_EQ(ShareWidth(1, 4, 230), 58);  // 57.5 -> 58
    EXPECT_EQ(ShareWidth(3, 4, 38), 28);   // 28.5 -> 28
    EXPECT_EQ(ShareWidth(9, 4, 38), 38);
    EXPECT_EQ(ShareWidth(1, 0, 38), 0);
}

struct OrbCase {
    const char* what;
    int32_t ex, level, expected;
};

// The result is the first visible row: 39 hides the orb and 0 shows it whole. The threshold is
// level x level x 10, so 10 of 40 at level 2 gives 39 - 9.75 = 29.25, row 29.
TEST(StatusDisplayTest, ExpOrbTop) {
    const OrbCase cases[] = {
        {"no experience: nothing shows", 0, 1, 39},
        {"threshold: the whole orb", 10, 1, 0},
        {"half way: 19.5 -> 20", 5, 1, 20},
        {"level 3, 45 of 90: 19.5 -> 20", 45, 3, 20},
        {"level 2, 10 of 40: 29.25 -> 29", 10, 2, 29},
        {"above the threshold clamps to 0", 30, 1, 0},
        {"negative experience clamps to 39", -10, 1, 39},
        {"level 0 has no threshold", 5, 0, 39},
        {"a level whose square overflows 32 bits", 1, 50000, 39},
    };
    for (const OrbCase& c : cases) EXPECT_EQ(ExpOrbTop(c.ex, c.level), c.expected) << c.what;
}

}  // namespace
}  // namespace kz

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/checked.h"
#include "platform/core/clock.h"
#include "platform/core/fixed_text.h"
#include "platform/core/random.h"
#include "platform/core/text_grid.h"

namespace kz {
namespace {

TEST(Checked, ArraysRaiseOutsideTheirRange) {
    CheckedArray<int, 1, 120> slots;
    slots[1] = 5;
    slots[120] = 7;
    EXPECT_EQ(slots[1] + slots[120], 12);
    EXPECT_THROW(slots[0], IndexError);
    EXPECT_THROW(slots[121], IndexError);
    EXPECT_THROW(slots[-5], IndexError);
    EXPECT_FALSE(decltype(slots)::InRange(0));

    CellGrid<char, 4> cells;
    cells.Set(4, 4, 'M');
    cells.Set(5, 1, 'x');  // ignored
    cells.Set(0, 0, 'x');
    EXPECT_EQ(cells.Get(4, 4, '1'), 'M');
    EXPECT_EQ(cells.Get(5, 1, '1'), '1');
    EXPECT_EQ(cells.Get(1, 0, '1'), '1');
    EXPECT_THROW(cells.At(1, 5), IndexError);
}

TEST(FixedTexts, PadAndCutByCharacters) {
    FixedText<3> state = "停";
    EXPECT_EQ(state.str(), "停  ");
    EXPECT_TRUE(state == "停  ");
    EXPECT_FALSE(state == "停");
    state = "被攻击了";
    EXPECT_EQ(state.str(), "被攻击");
    FixedText<3> empty;
    EXPECT_EQ(empty.str(), "   ");
    EXPECT_EQ(FixWidth("ab", 0), "");
    // A cut-off character at the end of the text is never read past.
    EXPECT_EQ(FixWidth(std::string("a\xE5\xBC"), 3), "a\xE5\xBC ");
}

TEST(TextGrids, IgnoreCellsOffTheGridAndClearAlone) {
    TextGrid floor, objects;
    floor.Set(1, 1, "10005");
    objects.Set(200, 200, "10005");
    objects.Set(201, 1, "x");
    EXPECT_EQ(floor.Get(1, 1), "10005");
    EXPECT_EQ(objects.Get(200, 200), "10005");
    EXPECT_EQ(objects.Get(201, 1), "");
    EXPECT_EQ(floor.Get(0, 5), "");
    floor.Clear();
    EXPECT_EQ(floor.Get(1, 1), "");
    EXPECT_EQ(objects.Get(200, 200), "10005");
    floor.Set(1, 1, "7");
    EXPECT_EQ(floor.Get(1, 1), "7");
}

TEST(TextGrids, KeepEveryTextWhateverItsLength) {
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) texts.push_back(std::to_string(i));
    for (int i = 0; i < 300; ++i) texts.push_back("teleport" + std::to_string(i) + "0102000100");
    texts.push_back(std::string("1\0", 2));
    texts.push_back("1234567");
    texts.push_back("12345678");
    texts.push_back("鸡");
    // Each text twice: once as it is, once read past its end out of a longer buffer, as the
    // map reader hands its items over.
    TextGrid grid;
    for (size_t i = 0; i < texts.size(); ++i) {
        const long x = static_cast<long>(i / 100) + 1, y = static_cast<long>(i % 100) + 1;
        grid.Set(x, y, texts[i]);
        const std::string padded = texts[i] + "xxxxxxx";
        grid.SetReadingPast(x, y + 100, std::string_view(padded.data(), texts[i].size()));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const long x = static_cast<long>(i / 100) + 1, y = static_cast<long>(i % 100) + 1;
        EXPECT_EQ(grid.Get(x, y), texts[i]);
        EXPECT_EQ(grid.Get(x, y + 100), texts[i]);
    }
    grid.Set(1, 1, "");
    EXPECT_EQ(grid.Get(1, 1), "");
}

// A grid numbers its texts in 16 bits; texts that no cell holds any more give their numbers
// back, however many a long game writes.
TEST(TextGrids, ForgetTextsNoCellHolds) {
    TextGrid grid;
    grid.Set(200, 200, "kept");
    for (int i = 0; i < 200000; ++i) grid.Set(i % 50 + 1, 1, "t" + std::to_string(i));
    EXPECT_EQ(grid.Get(200, 200), "kept");
    for (int i = 200000 - 50; i < 200000; ++i) {
        EXPECT_EQ(grid.Get(i % 50 + 1, 1), "t" + std::to_string(i));
    }
    grid.Set(1, 2, "kept");
    EXPECT_EQ(grid.Get(1, 2), "kept");
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    uint64_t before = TickCount();
    {
        ManualClock clock(5000);
        EXPECT_EQ(TickCount(), 5000u);
        clock.Advance(25);
        EXPECT_EQ(TickCount(), 5025u);
        SleepMs(100);  // a sleep advances the manual clock instead of waiting
        EXPECT_EQ(TickCount(), 5125u);
    }
    EXPECT_GE(TickCount(), before);
}

// The end-to-end runs' seed: the same numbers on every run, whatever the clock says when
// the game reseeds (the display's start, every bonus roll).
TEST(Random, AFixedSeedRepeatsItsNumbersThroughReseeds) {
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 3; ++i) values.push_back(Rnd());
        Randomize();
        for (int i = 0; i < 3; ++i) values.push_back(Rnd());
        return values;
    };
    FixSeed(7);
    const std::vector<double> first = draw();
    ManualClock clock(123'456'789);
    FixSeed(7);
    EXPECT_EQ(draw(), first);
    FixSeed(8);
    EXPECT_NE(draw(), first);

    struct Case {
        const char* text;
        bool fixed;
    };
    for (const Case& c : {Case{"7", true}, Case{"", false}, Case{"7x", false}, Case{"-", false}}) {
        setenv("KZ_RANDOM_SEED", c.text, 1);
        EXPECT_EQ(FixSeedFromEnvironment(), c.fixed) << c.text;
    }
    setenv("KZ_RANDOM_SEED", "7", 1);
    FixSeedFromEnvironment();
    EXPECT_EQ(draw(), first);
    unsetenv("KZ_RANDOM_SEED");
    EXPECT_FALSE(FixSeedFromEnvironment());
    FreeSeed();
}

TEST(Random, FixedSequenceAndRolls) {
    FixedRandom fixed({0.0, 0.5, 0.999});
    EXPECT_EQ(Roll(1, 10), 1);
    EXPECT_EQ(Roll(1, 10), 6);
    EXPECT_EQ(Roll(1, 10), 10);
    EXPECT_EQ(fixed.drawn(), 3u);
    EXPECT_DOUBLE_EQ(Rnd(), 0.0);  // repeats from the start
    fixed.Reset({0.25});
    EXPECT_EQ(Roll(-4, 3), -2);  // -4 + Int(0.25 * 8)
}

}  // namespace
}  // namespace kz

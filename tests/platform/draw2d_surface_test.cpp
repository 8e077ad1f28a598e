// Golden pixels of fills, copies, the colour key, clipping and text.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw2d/font.h"
#include "platform/draw2d/surface.h"
#include "platform/ui/window.h"

namespace kz {
namespace {

// A surface drawn from rows of characters: '.' black, 'a'..'z' colours 1..26, '#' white.
Surface FromRows(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    Surface s(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (int32_t y = 0; y < s.height(); ++y) {
        for (int32_t x = 0; x < s.width(); ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // Letters count from 1, so that 'a' differs from black: 'g' becomes 7.
            s.SetPixel(x, y, c == '.' ? 0 : c == '#' ? 0xFFFFFF : static_cast<Color>(c - 'a' + 1));
        }
    }
    return s;
}

std::vector<std::string> ToRows(const Surface& s) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < s.height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < s.width(); ++x) {
            const Color c = s.Pixel(x, y);
            // The reverse of FromRows. A colour outside its range becomes '?', which matches no
            // expected row and so makes the comparison fail.
            row += c == 0          ? '.'
                   : c == 0xFFFFFF ? '#'
                   : c <= 26       ? static_cast<char>('a' + c - 1)
                                   : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

const Surface& Sprite() {
    // Built at the first call and then shared. Its black pixels at (2, 0) and (1, 1) tell a keyed
    // copy from a plain one.
    static const Surface s = FromRows({"ab.", "c.d", "efg"});
    return s;
}

struct BlitCase {
    const char* name;
    int32_t x, y;
    BlitMode mode;
    std::optional<Rect> src;
    std::vector<std::string> want;  // 5 x 4 destination filled with '#'
};

class BlitGolden : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitGolden, DrawsExactlyTheClippedPart) {
    const BlitCase& c = GetParam();
    // White occurs nowhere in the sprite, so an untouched pixel can be told from a copied black
    // one.
    Surface dst(5, 4, 0xFFFFFF);
    Blit(dst, c.x, c.y, Sprite(), c.mode, c.src);
    EXPECT_EQ(ToRows(dst), c.want);
}

// At (-1, -2) the sprite's pixel (1, 2), an 'f', lands at (0, 0), and only it and the 'g' beside
// it are visible. A source rectangle starting at (-1, -1) puts sprite pixel (0, 0) at (1, 1),
// because the part before the picture still takes up room. The huge values would overflow 32-bit
// sums of position and size, and must draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Draw2d, BlitGolden,
    ::testing::Values(
        BlitCase{
            "Plain", 1, 1, BlitMode::Plain, std::nullopt, {"#####", "#ab.#", "#c.d#", "#efg#"}},
        BlitCase{"Keyed",
                 1,
                 1,
                 BlitMode::KeyedBlack,
                 std::nullopt,
                 {"#####", "#ab##", "#c#d#", "#efg#"}},
        BlitCase{"LeftTopEdge",
                 -1,
                 -2,
                 BlitMode::Plain,
                 std::nullopt,
                 {"fg###", "#####", "#####", "#####"}},
        BlitCase{"RightBottomEdge",
                 3,
                 2,
                 BlitMode::Plain,
                 std::nullopt,
                 {"#####", "#####", "###ab", "###c."}},
        BlitCase{"WhollyOutside",
                 5,
                 0,
                 BlitMode::Plain,
                 std::nullopt,
                 {"#####", "#####", "#####", "#####"}},
        BlitCase{"SourceRect",
                 0,
                 0,
                 BlitMode::Plain,
                 Rect{1, 1, 2, 2},
                 {".d###", "fg###", "#####", "#####"}},
        // A source rectangle reaching past the picture's left and top keeps its pixels
        // where they would have been: only the part inside the picture is copied.
        BlitCase{"SourceRectOutsidePicture",
                 0,
                 0,
                 BlitMode::Plain,
                 Rect{-1, -1, 3, 3},
                 {"#####", "#ab##", "#c.##", "#####"}},
        BlitCase{"SourceRectPastRightBottom",
                 0,
                 0,
                 BlitMode::KeyedBlack,
                 Rect{2, 2, 5, 5},
                 {"g####", "#####", "#####", "#####"}},
        BlitCase{"EmptySourceRect",
                 0,
                 0,
                 BlitMode::Plain,
                 Rect{0, 0, 0, 3},
                 {"#####", "#####", "#####", "#####"}},
        BlitCase{"HugeValues",
                 INT_MAX,
                 INT_MIN,
                 BlitMode::Plain,
                 Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                 {"#####", "#####", "#####", "#####"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Draw2d, FillsAndOutlinesClipAtTheEdges) {
    Surface s(4, 3);
    // Four pixels from -2 end before 2, so only a 2 x 2 corner is visible.
    FillRect(s, {-2, -2, 4, 4}, 1);
    FillRect(s, {3, 2, 100, 100}, 2);
    // Left edge plus width exceeds INT_MAX here. A sum that wrapped to a negative right edge, or
    // to a small one, must not bring any pixel of colour 3 onto the surface.
    FillRect(s, {INT_MAX - 1, 0, INT_MAX, 3}, 3);
    EXPECT_EQ(ToRows(s), (std::vector<std::string>{"aa..", "aa..", "...b"}));
    Fill(s, 0);
    // The outline runs inside the rectangle, on columns 0 and 3 and rows 0 and 2.
    DrawRectOutline(s, {0, 0, 4, 3}, 4);
    EXPECT_EQ(ToRows(s), (std::vector<std::string>{"dddd", "d..d", "dddd"}));
}

TEST(Draw2d, LinesAndStretch) {
    Surface s(4, 4);
    // Both ends belong to the line, but its last pixel (3, 3) is covered by the row drawn next.
    DrawLine(s, 0, 0, 3, 3, 1);
    DrawLine(s, -1000000, 3, 1000000, 3, 2);  // far ends are cut, the row is drawn
    EXPECT_EQ(ToRows(s), (std::vector<std::string>{"a...", ".a..", "..a.", "bbbb"}));
    Surface big(6, 2);
    // Each source pixel becomes three wide and one high, with no blending between neighbours.
    StretchBlit(big, {0, 0, 6, 2}, FromRows({"ab", "cd"}));
    EXPECT_EQ(ToRows(big), (std::vector<std::string>{"aaabbb", "cccddd"}));
    Surface clipped(3, 1, 0xFFFFFF);
    // The clip only hides pixels and does not shift the picture: destination column 1 still takes
    // source column 1 * 2 / 6 = 0, the 'a'.
    StretchBlit(clipped, {0, 0, 6, 2}, FromRows({"ab", "cd"}), std::nullopt, BlitMode::Plain,
                Rect{1, 0, 1, 1});
    EXPECT_EQ(ToRows(clipped), (std::vector<std::string>{"#a#"}));
}

TEST(Draw2d, ChineseTextIsDrawnAndMeasured) {
    Surface s(120, 30, 0);
    const int32_t w = DrawText(s, 2, 2, "确实要退出游戏吗", Rgb(255, 255, 0));
    EXPECT_GT(w, 8 * 10);  // eight CJK glyphs of about 12 pixels
    // Drawing and measuring must agree, since a caller may place text by its measured width.
    EXPECT_EQ(w, TextWidth("确实要退出游戏吗"));
    EXPECT_GT(TextWidth("战士", {10.5, true}), TextWidth("战士"));
    int32_t lit = 0;
    for (int32_t y = 0; y < s.height(); ++y) {
        for (int32_t x = 0; x < s.width(); ++x) {
            const Color c = s.Pixel(x, y);
            if (c == 0) continue;
            ++lit;
            ASSERT_EQ(BlueOf(c), 0);  // blended from black toward yellow only
            ASSERT_EQ(RedOf(c), GreenOf(c));
        }
    }
    // Without this minimum, the colour checks above would also pass on a surface where nothing was
    // drawn.
    EXPECT_GT(lit, 100);
    // Clipped to a rectangle: nothing lands outside it.
    Surface c(120, 30, 0);
    // The clip ends at column 8, inside the first glyph, so a glyph has to be cut and not just
    // left out.
    DrawText(c, 2, 2, "确实", Rgb(255, 255, 255), {}, Rect{0, 0, 8, 30});
    for (int32_t y = 0; y < c.height(); ++y) {
        for (int32_t x = 8; x < c.width(); ++x) ASSERT_EQ(c.Pixel(x, y), 0u);
    }
}

TEST(Draw2d, RenderedTextsAreKeptUpToTheirSizeAndTheLastDrawnStay) {
    ResetFonts();
    const TextMask* name = RenderTextMask("战士");
    ASSERT_NE(name, nullptr);
    // Every version of a growing line, as a text box draws it whole: a hundred pictures of
    // some 40 kB, twice what the cache holds.
    std::string line;
    for (int i = 0; i < 100; ++i) {
        line = std::to_string(i) + "号：";
        for (int k = 0; k < 200; ++k) line += "江";
        ASSERT_NE(RenderTextMask(line), nullptr);
        EXPECT_LE(RenderedTextBytes(), kRenderedTextBytes);
        EXPECT_EQ(RenderTextMask("战士"), name) << "a text drawn every frame stays rendered";
    }
    const TextMask* last = RenderTextMask(line);
    EXPECT_EQ(RenderTextMask(line), last);
    EXPECT_GT(RenderedTextBytes(), kRenderedTextBytes / 2);
    // A single text larger than the whole budget is still drawn, and kept alone.
    std::string huge;
    for (int k = 0; k < 15000; ++k) huge += "江";
    const TextMask* big = RenderTextMask(huge);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(RenderedTextBytes(), big->alpha.size()) << big->width << "x" << big->height;
    ResetFonts();
    EXPECT_EQ(RenderedTextBytes(), 0u);
}

TEST(Draw2d, FontsCloseAtShutdownAndOpenAgainOnTheNextText) {
    // Measuring text is enough to start the font library; nothing has to be initialised by hand.
    EXPECT_GT(TextWidth("战士"), 0);
    EXPECT_GT(TTF_WasInit(), 0);
    CloseFonts();
    EXPECT_EQ(TTF_WasInit(), 0) << "the font library is closed with the fonts";
    EXPECT_GT(TextWidth("战士"), 0);
    // The window layer's shutdown closes them.
    ASSERT_TRUE(InitUi());
    // The width measured above has the library open again, so a count of 0 after this comes from
    // the shutdown.
    ShutdownUi();
    EXPECT_EQ(TTF_WasInit(), 0);
}

}  // namespace
}  // namespace kz

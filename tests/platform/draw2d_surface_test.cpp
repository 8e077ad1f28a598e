// Golden pixels of fills, copies, the colour key, clipping and pictures read by content.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw2d/font.h"
#include "platform/draw2d/picture.h"
#include "platform/draw2d/surface.h"

namespace kz {
namespace {

// A surface drawn from rows of characters: '.' black, 'a'..'z' colours 1..26, '#' white.
Surface FromRows(const std::vector<std::string>& rows) {
    Surface s(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (int32_t y = 0; y < s.height(); ++y) {
        for (int32_t x = 0; x < s.width(); ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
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
    Surface dst(5, 4, 0xFFFFFF);
    Blit(dst, c.x, c.y, Sprite(), c.mode, c.src);
    EXPECT_EQ(ToRows(dst), c.want);
}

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
    FillRect(s, {-2, -2, 4, 4}, 1);
    FillRect(s, {3, 2, 100, 100}, 2);
    FillRect(s, {INT_MAX - 1, 0, INT_MAX, 3}, 3);
    EXPECT_EQ(ToRows(s), (std::vector<std::string>{"aa..", "aa..", "...b"}));
    Fill(s, 0);
    DrawRectOutline(s, {0, 0, 4, 3}, 4);
    EXPECT_EQ(ToRows(s), (std::vector<std::string>{"dddd", "d..d", "dddd"}));
}

TEST(Draw2d, LinesAndStretch) {
    Surface s(4, 4);
    DrawLine(s, 0, 0, 3, 3, 1);
    DrawLine(s, -1000000, 3, 1000000, 3, 2);  // far ends are cut, the row is drawn
    EXPECT_EQ(ToRows(s), (std::vector<std::string>{"a...", ".a..", "..a.", "bbbb"}));
    Surface big(6, 2);
    StretchBlit(big, {0, 0, 6, 2}, FromRows({"ab", "cd"}));
    EXPECT_EQ(ToRows(big), (std::vector<std::string>{"aaabbb", "cccddd"}));
    Surface clipped(3, 1, 0xFFFFFF);
    StretchBlit(clipped, {0, 0, 6, 2}, FromRows({"ab", "cd"}), std::nullopt, BlitMode::Plain,
                Rect{1, 0, 1, 1});
    EXPECT_EQ(ToRows(clipped), (std::vector<std::string>{"#a#"}));
}

TEST(Draw2d, PicturesAreReadByContentAndBmpRoundTrips) {
    const auto dir = std::filesystem::temp_directory_path() / "kz_draw2d_test";
    std::filesystem::create_directories(dir);
    const Surface original = FromRows({"ab.#", "c.d#"});
    ASSERT_TRUE(SaveBmp(original, dir / "p.dat"));  // a bitmap under another name
    std::string error;
    auto back = LoadPicture(dir / "p.dat", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(ToRows(*back), ToRows(original));

    std::ifstream in(dir / "p.dat", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto from_memory = LoadPictureFromMemory(bytes);
    ASSERT_TRUE(from_memory);
    EXPECT_EQ(ToRows(*from_memory), ToRows(original));

    // An uncompressed 2 x 1 true-colour TGA (no signature: found by trying).
    const std::vector<uint8_t> tga = {0, 0, 2, 0, 0,  0,    0, 0, 0, 0, 0, 0,
                                      2, 0, 1, 0, 24, 0x20, 3, 2, 1, 0, 0, 0};
    auto t = LoadPictureFromMemory(tga, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Pixel(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(t->Pixel(1, 0), 0u);

    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    EXPECT_FALSE(LoadPictureFromMemory(junk, &error));
    // 43 bytes of GIF that claim 9000 x 2 pixels for the screen and the image, and the same
    // with a small screen: refused before any decoding.
    const std::vector<uint8_t> wide_gif = {
        'G',  'I',  'F',  '8',  '9',  'a',  0x28, 0x23, 0x02, 0x00, 0xF0, 0x00, 0x00, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x28, 0x23, 0x02, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    EXPECT_FALSE(LoadPictureFromMemory(wide_gif, &error));
    EXPECT_EQ(error, "picture size makes no sense");
    std::vector<uint8_t> small_screen = wide_gif;
    small_screen[6] = 1;
    small_screen[7] = 0;
    EXPECT_FALSE(LoadPictureFromMemory(small_screen, &error));
    EXPECT_EQ(error, "picture size makes no sense");
    // Stray bytes before an image of 65535 x 65535, which the decoder skips.
    const std::vector<uint8_t> stray_gif = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x47, 0x00, 0x00, 0x00, 0x00, 0x5E, 0xFF, 0xFF, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x2C, 0x38, 0x34, 0x61, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x2C, 0x38, 0x34, 0x61, 0x24, 0x00, 0x24, 0x01, 0x24, 0x00, 0x00, 0x00,
        0x02, 0x35, 0x84, 0x8F, 0xA9, 0x24, 0xDD, 0x35, 0x00, 0x24, 0xA7, 0x00};
    EXPECT_FALSE(LoadPictureFromMemory(stray_gif, &error));
    EXPECT_EQ(error, "picture size makes no sense");
    // Any other kind of picture is refused once decoded: a TGA of 9000 x 1.
    std::vector<uint8_t> wide_tga = {0, 0, 2, 0,    0,    0, 0, 0,  0,
                                     0, 0, 0, 0x28, 0x23, 1, 0, 24, 0x20};
    wide_tga.resize(wide_tga.size() + 9000 * 3, 0);
    EXPECT_FALSE(LoadPictureFromMemory(wide_tga, &error));
    EXPECT_NE(error.find("9000 x 1"), std::string::npos) << error;
    EXPECT_FALSE(LoadPicture(dir / "missing.bmp", &error));
    EXPECT_NE(error.find("missing.bmp"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Draw2d, ChineseTextIsDrawnAndMeasured) {
    Surface s(120, 30, 0);
    const int32_t w = DrawText(s, 2, 2, "确实要退出游戏吗", Rgb(255, 255, 0));
    EXPECT_GT(w, 8 * 10);  // eight CJK glyphs of about 12 pixels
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
    EXPECT_GT(lit, 100);
    // Clipped to a rectangle: nothing lands outside it.
    Surface c(120, 30, 0);
    DrawText(c, 2, 2, "确实", Rgb(255, 255, 255), {}, Rect{0, 0, 8, 30});
    for (int32_t y = 0; y < c.height(); ++y) {
        for (int32_t x = 8; x < c.width(); ++x) ASSERT_EQ(c.Pixel(x, y), 0u);
    }
}

}  // namespace
}  // namespace kz

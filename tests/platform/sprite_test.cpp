// The sprite layer: file images checked before they are decoded, the colour key, and the
// software renderer's sprites, tints, alpha, copies, texts, budgets and read-back by pixels.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/tga.h"
#include "platform/sprite/device.h"
#include "platform/sprite/file_image.h"
#include "platform/ui/window.h"
#include "test_sprite_driver.h"

namespace kz {
namespace {

// The span only points into the string, so the string has to stay alive and unchanged in size
// while the span is used.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void PutLe16(std::string& b, size_t at, uint32_t v) {
    // The low byte goes first, as BMP and TGA store their numbers: 300 is 0x012C and becomes 2C
    // 01. Both bytes must already exist in the string.
    b[at] = static_cast<char>(v & 255);
    b[at + 1] = static_cast<char>((v >> 8) & 255);
}
void PutLe32(std::string& b, size_t at, uint32_t v) {
    // Low half first, then the high half: 100000 is 0x000186A0 and is stored as A0 86 01 00.
    PutLe16(b, at, v & 0xFFFF);
    PutLe16(b, at + 2, v >> 16);
}

// A 5 by 3 picture: a colour ramp with one black pixel at (1, 1).
Canvas RampCanvas() {
    Canvas c(5, 3);
    for (int y = 0; y < 3; ++y) {
        // Red runs from 20 to 180 and green from 10 to 130, so no pixel of the ramp itself is
        // black and the one put in below is the only one the colour key can hit.
        for (int x = 0; x < 5; ++x) c.Put(x, y, MakeRgb(40 * x + 20, 60 * y + 10, 200));
    }
    c.Put(1, 1, 0);
    return c;
}
// Alpha of the ramp's pixels: opaque but for (3, 0), half, and (4, 2), clear.
std::vector<uint8_t> RampAlpha() {
    std::vector<uint8_t> a(15, 255);
    // Pixels lie row by row, so the index is y * 5 + x: (3, 0) is 3 and (4, 2) is 14.
    a[3] = 128;
    a[14] = 0;
    return a;
}

struct DecodeCase {
    const char* name;
    // A function and not the bytes themselves, so the file is encoded when its test runs.
    std::function<std::string()> encode;
    bool own_alpha;  // the file keeps the ramp's alpha
};

class FileImageDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FileImageDecodeTest, KeepsPixelsAndOwnAlpha) {
    const std::string bytes = GetParam().encode();
    std::string why;
    // The check and the decoder must agree: what the check accepts has to decode as well.
    ASSERT_TRUE(CheckFileImage(Bytes(bytes), &why)) << why;
    auto image = DecodeFileImage(Bytes(bytes), &why);
    ASSERT_TRUE(image) << why;
    const Canvas c = RampCanvas();
    ASSERT_EQ(image->width, 5);
    ASSERT_EQ(image->height, 3);
    const std::vector<uint8_t> alpha = RampAlpha();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint32_t a = GetParam().own_alpha ? alpha[static_cast<size_t>(y * 5 + x)] : 255;
            // Alpha sits in the top byte. With its own alpha, pixel (3, 0) is 140, 10, 200 at 128,
            // so 0x808C0AC8. The black pixel must still be opaque black here, since decoding does
            // not apply the colour key, and the clear pixel keeps its colour under alpha 0.
            EXPECT_EQ(image->At(x, y), (a << 24) | c.Get(x, y)) << x << "," << y;
        }
    }
}

// The 15 pixels have at most 15 colours, so even the 8-bit palette file loses nothing and the
// pixels can be compared exactly. The last argument names each test after its case, so the names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, FileImageDecodeTest,
    ::testing::Values(DecodeCase{"bmp24", [] { return EncodeBmp24(RampCanvas()); }, false},
                      DecodeCase{"bmp8", [] { return EncodeBmpPalette(RampCanvas(), 8); }, false},
                      DecodeCase{"tga24", [] { return EncodeTga(RampCanvas()); }, false},
                      DecodeCase{"tga32",
                                 [] {
                                     // The first flag stores the alpha in 32-bit pixels, the
                                     // second packs them in runs.
                                     return EncodeTga(RampCanvas(), {true, false}, RampAlpha());
                                 },
                                 true},
                      DecodeCase{"tga32_rle",
                                 [] {
                                     return EncodeTga(RampCanvas(), {true, true}, RampAlpha());
                                 },
                                 true},
                      DecodeCase{"tga24_rle_long_runs",
                                 [] {
                                     return EncodeTga(RampCanvas(), {false, true});
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    bool tga;  // mutate a TGA, else a BMP
    // Changes a valid encoded file in place, so the case differs from a readable picture only in
    // what it spoils.
    std::function<void(std::string&)> spoil;
};

class FileImageBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(FileImageBrokenTest, IsRefusedBeforeDecoding) {
    // The TGA starts as 32-bit pixels in runs, the BMP as 8 bits with a palette; the offsets and
    // sizes in the cases below count on these forms.
    std::string bytes = GetParam().tga ? EncodeTga(RampCanvas(), {true, true}, RampAlpha())
                                       : EncodeBmpPalette(RampCanvas(), 8);
    GetParam().spoil(bytes);
    std::string why;
    EXPECT_FALSE(CheckFileImage(Bytes(bytes), &why));
    EXPECT_FALSE(why.empty());
    // The decoder has to refuse the file on its own, whether or not its caller ran the check
    // first, and it can be called without asking for a reason.
    EXPECT_FALSE(DecodeFileImage(Bytes(bytes)));
}

// The cases write straight to the header fields. In a BMP these are the pixel offset at 10, header
// size at 14, width at 18, height at 22, bits per pixel at 28, compression at 30 and colours used
// at 46. In a TGA they are the id length at 0, colour map type at 1, image type at 2, width at 12,
// height at 14 and depth at 16. The height 0x80000000 is the lowest 32-bit number, which has no
// positive counterpart when a negative height is turned round.
INSTANTIATE_TEST_SUITE_P(Headers, FileImageBrokenTest,
                         ::testing::Values(BrokenCase{"bmp_width_zero", false,
                                                      [](std::string& b) { PutLe32(b, 18, 0); }},
                                           BrokenCase{
                                               "bmp_width_huge", false,
                                               [](std::string& b) { PutLe32(b, 18, 100000); }},
                                           BrokenCase{
                                               "bmp_height_min", false,
                                               [](std::string& b) { PutLe32(b, 22, 0x80000000u); }},
                                           BrokenCase{"bmp_bits_7", false,
                                                      [](std::string& b) { PutLe16(b, 28, 7); }},
                                           BrokenCase{"bmp_run_length", false,
                                                      [](std::string& b) { PutLe32(b, 30, 1); }},
                                           BrokenCase{"bmp_300_colours", false,
                                                      [](std::string& b) { PutLe32(b, 46, 300); }},
                                           BrokenCase{"bmp_header_size_20", false,
                                                      [](std::string& b) { PutLe32(b, 14, 20); }},
                                           BrokenCase{
                                               "bmp_pixels_cut", false,
                                               [](std::string& b) { b.resize(b.size() - 3); }},
                                           BrokenCase{"bmp_offset_past_end", false,
                                                      [](std::string& b) { PutLe32(b, 10, 5000); }},
                                           BrokenCase{"bmp_headers_cut", false,
                                                      [](std::string& b) { b.resize(30); }},
                                           BrokenCase{"tga_type_5", true,
                                                      [](std::string& b) { b[2] = 5; }},
                                           BrokenCase{"tga_width_zero", true,
                                                      [](std::string& b) { PutLe16(b, 12, 0); }},
                                           BrokenCase{"tga_side_9000", true,
                                                      [](std::string& b) { PutLe16(b, 14, 9000); }},
                                           BrokenCase{"tga_depth_12", true,
                                                      [](std::string& b) { b[16] = 12; }},
                                           BrokenCase{"tga_grey_of_24_bits", true,
                                                      [](std::string& b) { b[2] = 11; }},
                                           BrokenCase{"tga_colour_map_type_2", true,
                                                      [](std::string& b) { b[1] = 2; }},
                                           // 8192 by 8192 pixels need at least 524288 packets: a
                                           // few bytes cannot hold them.
                                           BrokenCase{"tga_rle_too_short_for_its_size", true,
                                                      [](std::string& b) {
                                                          // One packet covers at most 128 pixels, and 8192 *
                                                          // 8192 / 128 is 524288. Each packet takes more than
                                                          // one byte, so the size can be refused from the
                                                          // file's length without unpacking anything.
                                                          PutLe16(b, 12, 8192);
                                                          PutLe16(b, 14, 8192);
                                                      }},
                                           BrokenCase{"tga_plain_pixels_cut", true,
                                                      [](std::string& b) {
                                                          // Type 2 is true colour without runs, so the size is
                                                          // exact: 18 bytes of header and 15 pixels of 4 bytes
                                                          // make 78, and the file is given 77.
                                                          b[2] = 2;
                                                          b.resize(18 + 15 * 4 - 1);
                                                      }},
                                           BrokenCase{"tga_id_past_end", true,
                                                      [](std::string&
                                                             b) { b[0] = static_cast<char>(250); }},
                                           BrokenCase{"too_short_for_anything", true,
                                                      [](std::string& b) { b.resize(10); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileImageTest, OnlyOpaqueBlackBecomesTransparent) {
    // The pixels are opaque black, half-transparent black, the darkest red, and one already clear.
    // Only the first may change, so the key compares the whole value with its alpha, not the
    // colour alone.
    ArgbImage image{4, 1, {0xFF000000u, 0x80000000u, 0xFF010000u, 0x00000000u}};
    KeyOpaqueBlack(image);
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0, 0x80000000u, 0xFF010000u, 0}));
}

TEST(FileImageTest, ScaledSurfaceMixesTheNearestPixelsLinearly) {
    ArgbImage image{2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu}};
    const Surface s = ScaledSurface(image, 4, 4);
    ASSERT_EQ(s.width(), 4);
    ASSERT_EQ(s.height(), 4);
    EXPECT_EQ(s.Pixel(0, 0), Rgb(0, 0, 255)) << "the corners keep their own colours";
    EXPECT_EQ(s.Pixel(3, 0), Rgb(0, 255, 0));
    EXPECT_EQ(s.Pixel(0, 3), Rgb(255, 0, 0));
    EXPECT_EQ(s.Pixel(3, 3), Rgb(255, 255, 255)) << "the alpha is dropped";
    EXPECT_EQ(s.Pixel(1, 0), Rgb(0, 64, 191)) << "a quarter of the way from blue to green";
    EXPECT_EQ(s.Pixel(2, 0), Rgb(0, 191, 64));
    EXPECT_EQ(s.Pixel(1, 1), Rgb(64, 64, 159)) << "four pixels mixed";
}

TEST(FileImageTest, ScaledSurfaceAtTheSameSizeCopiesAndHalvingAveragesPairs) {
    ArgbImage strip{4, 1, {0xFF000000u, 0xFF646464u, 0xFFC8C8C8u, 0xFF323232u}};
    const Surface same = ScaledSurface(strip, 4, 1);
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(same.Pixel(x, 0), strip.pixels[x] & 0xFFFFFFu);
    const Surface half = ScaledSurface(strip, 2, 1);
    EXPECT_EQ(half.Pixel(0, 0), Rgb(50, 50, 50));
    EXPECT_EQ(half.Pixel(1, 0), Rgb(125, 125, 125));
}

class SpriteDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitUi());  // a GPU renderer needs the video driver
        SetSpriteDriver(TestSpriteDriver());
        ASSERT_TRUE(OpenSpriteDevice(64, 48));
        ASSERT_EQ(SpriteDriverInUse(), TestSpriteDriver());
        ClearTarget(Tint{10, 20, 30, 255});
    }
    void TearDown() override {
        CloseSpriteDevice();
        SetTextureFailure({});
        SetTextureBudget(TexturePool::Default, 0);
        SetTextureBudget(TexturePool::Managed, 0);
        SetSpriteDriver("");
    }
    Color At(int32_t x, int32_t y) {
        EXPECT_TRUE(ReadBackTarget(view_));
        return view_.Pixel(x, y);
    }
    static Texture Solid(int32_t w, int32_t h, Color c, bool black_corner = false) {
        Surface s(w, h, c);
        if (black_corner) s.SetPixel(0, 0, 0);
        auto t = MakeTexture(s, TexturePool::Default);
        EXPECT_TRUE(t);
        return t ? std::move(*t) : Texture();
    }

    Surface view_;
};

TEST_F(SpriteDeviceTest, SpritesAreTintedBlendedAndKeyed) {
    const Texture t = Solid(4, 4, Rgb(200, 100, 50), true);
    DrawSprite(t, 2, 2);
    EXPECT_EQ(At(3, 3), Rgb(200, 100, 50));
    EXPECT_EQ(At(2, 2), Rgb(10, 20, 30)) << "opaque black is transparent";
    // Red is 200 * 128 / 255, about 100, green stays 100 under 255, and blue becomes 0.
    DrawSprite(t, 10, 2, Tint{128, 255, 0, 255});
    EXPECT_EQ(At(11, 3), Rgb(100, 100, 0)) << "each channel multiplied by the tint";
    DrawSprite(t, 20, 2, Tint{255, 255, 255, 0});
    EXPECT_EQ(At(21, 3), Rgb(10, 20, 30)) << "alpha 0 draws nothing";
    DrawSprite(t, 30, 2, Tint{255, 255, 255, 200});
    const Color half = At(31, 3);
    // The drawn colour counts 200 parts and the background 55: red is (40000 + 550) / 255, about
    // 159, and blue (10000 + 1650) / 255, about 45. The margin of 2 leaves room for the renderer's
    // rounding.
    EXPECT_NEAR(RedOf(half), (200 * 200 + 10 * 55) / 255, 2) << "alpha 200 is translucent";
    EXPECT_NEAR(BlueOf(half), (50 * 200 + 30 * 55) / 255, 2);
}

TEST_F(SpriteDeviceTest, SourceRectanglesAndScale) {
    Surface s(4, 4, Rgb(0, 0, 200));
    // The left two columns stay blue and the right two turn red, so a pixel's colour tells which
    // half of the source it came from.
    FillRect(s, Rect{2, 0, 2, 4}, Rgb(200, 0, 0));
    auto t = MakeTexture(s, TexturePool::Default);
    ASSERT_TRUE(t);
    DrawSprite(*t, 0, 0, kTintWhite, Rect{2, 0, 2, 4});
    EXPECT_EQ(At(0, 0), Rgb(200, 0, 0));
    EXPECT_EQ(At(2, 0), Rgb(10, 20, 30)) << "only two columns of the source";
    // The rectangle covers columns -2 to 1, of which only 0 and 1 exist. They keep their place
    // within it and land at x 12 and 13, so the sprite does not slide left to fill the gap.
    DrawSprite(*t, 10, 10, kTintWhite, Rect{-2, 0, 4, 2});
    EXPECT_EQ(At(10, 10), Rgb(10, 20, 30)) << "what lies left of the texture is cut off";
    EXPECT_EQ(At(12, 10), Rgb(0, 0, 200));
    // Each source pixel covers 2 by 2, so x 23 is still source column 1, blue, and x 24 is column
    // 2, red.
    DrawSprite(*t, 20, 20, kTintWhite, std::nullopt, 2.0f);
    EXPECT_EQ(At(23, 27), Rgb(0, 0, 200));
    EXPECT_EQ(At(24, 27), Rgb(200, 0, 0));
    EXPECT_EQ(At(28, 20), Rgb(10, 20, 30)) << "eight pixels wide at scale 2";
    // The target is 64 by 48, so of this 4 by 4 sprite only x 60 to 63 and y 46 and 47 are left.
    DrawSprite(*t, 60, 46);  // crossing the target's corner is cut there
    EXPECT_EQ(At(61, 47), Rgb(0, 0, 200));
}

TEST_F(SpriteDeviceTest, OwnAlphaOfAFileImageStays) {
    const std::string tga = EncodeTga(RampCanvas(), {true, false}, RampAlpha());
    auto image = DecodeFileImage(Bytes(tga));
    ASSERT_TRUE(image);
    // Making the texture from a decoded image applies the colour key and keeps the file's own
    // alpha beside it.
    auto t = MakeTexture(*image, TexturePool::Managed);
    ASSERT_TRUE(t);
    DrawSprite(*t, 0, 0);
    EXPECT_EQ(At(1, 1), Rgb(10, 20, 30)) << "its opaque black is keyed";
    EXPECT_EQ(At(4, 2), Rgb(10, 20, 30)) << "its own clear pixel";
    // Red 140 at alpha 128 over 10 gives (17920 + 1270) / 255, about 75.
    EXPECT_NEAR(RedOf(At(3, 0)), (140 * 128 + 10 * 127) / 255, 2) << "its own half alpha";
    EXPECT_EQ(At(0, 0), Rgb(20, 10, 200));
}

TEST_F(SpriteDeviceTest, SurfaceCopiesAreExactAndUnkeyed) {
    Surface canvas(100, 80, Rgb(5, 5, 5));
    FillRect(canvas, Rect{40, 30, 10, 10}, 0);
    FillRect(canvas, Rect{50, 30, 10, 10}, Rgb(1, 2, 3));
    // From (40, 30) the 100 by 80 image has 60 columns and 50 rows left. The copy is therefore 60
    // wide, its last column at x 59, while the 48 rows asked for are all there.
    CopySurfaceToTarget(canvas, Rect{40, 30, 64, 48}, 0, 0);
    EXPECT_EQ(At(0, 0), 0u) << "black is copied, not keyed";
    EXPECT_EQ(At(10, 0), Rgb(1, 2, 3));
    EXPECT_EQ(At(59, 47), Rgb(5, 5, 5));
    EXPECT_EQ(At(60, 47), Rgb(10, 20, 30)) << "the copy ends with the image";
    ClearTarget(Tint{10, 20, 30, 255});
    canvas.SetPixel(0, 0, Rgb(7, 8, 9));
    // The first ten columns and rows of the rectangle lie outside the image, so image pixel (0, 0)
    // lands at 20 + 10 = 30. The other ten fill 30 to 39, and both 29 and 40 keep the background.
    CopySurfaceToTarget(canvas, Rect{-10, -10, 20, 20}, 20, 20);
    EXPECT_EQ(At(30, 30), Rgb(7, 8, 9)) << "a part above and left of the image moves the copy";
    EXPECT_EQ(At(29, 29), Rgb(10, 20, 30));
    EXPECT_EQ(At(39, 39), Rgb(5, 5, 5));
    EXPECT_EQ(At(40, 40), Rgb(10, 20, 30));
    canvas.SetPixel(5, 3, Rgb(4, 4, 4));
    // Image pixel (5, 3) lands on the target's corner, since 5 - 5 and 3 - 3 are both 0.
    CopySurfaceToTarget(canvas, Rect{0, 0, 20, 20}, -5, -3);
    EXPECT_EQ(At(0, 0), Rgb(4, 4, 4)) << "a copy reaching above and left of the target is cut";
    // Only 4 by 4 pixels fit here, from (60, 44) to (63, 47), so the last one shows image pixel
    // (3, 3).
    CopySurfaceToTarget(canvas, Rect{0, 0, 20, 20}, 60, 44);
    EXPECT_EQ(At(60, 44), Rgb(7, 8, 9)) << "and one reaching past its right and bottom";
    EXPECT_EQ(At(63, 47), Rgb(5, 5, 5));
}

TEST_F(SpriteDeviceTest, TextStaysInsideItsClip) {
    // Tells whether a pixel in the rectangle differs from the background; right and bottom are
    // exclusive. Any difference counts, so the test does not depend on the exact shape or shading
    // of the letters.
    auto inked = [&](const Rect& r) {
        EXPECT_TRUE(ReadBackTarget(view_));
        for (int32_t y = r.y; y < r.bottom(); ++y) {
            for (int32_t x = r.x; x < r.right(); ++x) {
                if (view_.Pixel(x, y) != Rgb(10, 20, 30)) return true;
            }
        }
        return false;
    };
    DrawSpriteText("WWWW", 2, 2, Tint{255, 255, 0, 255}, TextStyle{9.0}, Rect{2, 2, 10, 6});
    EXPECT_TRUE(inked(Rect{2, 2, 10, 6}));
    // The clip covers x 2 to 11 and y 2 to 7. These two rectangles begin right after it, at x 12
    // and y 8.
    EXPECT_FALSE(inked(Rect{12, 0, 52, 48}));
    EXPECT_FALSE(inked(Rect{0, 8, 64, 40}));
    // The same text without a clip leaves ink from x 14 on, beyond the ten columns allowed above.
    // So the first text really was wide enough to need cutting.
    DrawSpriteText("WWWW", 2, 20, Tint{255, 255, 0, 255}, TextStyle{9.0});
    EXPECT_TRUE(inked(Rect{14, 20, 30, 14}));
}

TEST_F(SpriteDeviceTest, BudgetsAndInjectedFailuresRefuseTextures) {
    SetTextureBudget(TexturePool::Default, 2);
    Surface s(2, 2, Rgb(9, 9, 9));
    auto a = MakeTexture(s, TexturePool::Default);
    auto b = MakeTexture(s, TexturePool::Default);
    std::string why;
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(MakeTexture(s, TexturePool::Default, &why)) << "the third is past the budget";
    EXPECT_EQ(why, "out of texture memory");
    // The texture is a temporary that is freed at the end of the statement, so it does not count
    // towards later checks.
    EXPECT_TRUE(MakeTexture(s, TexturePool::Managed)) << "the other pool has its own";
    a.reset();
    // Only b is left. The texture made in the next line is again a temporary, so the count falls
    // back to 1 and the later attempt in this pool still fits the budget of 2.
    EXPECT_EQ(TextureCount(TexturePool::Default), 1);
    EXPECT_TRUE(MakeTexture(s, TexturePool::Default)) << "a freed texture makes room";
    std::vector<TexturePool> asked;
    // The hook is asked with the pool each time a texture is to be made, and an answer of true
    // refuses it. The list at the end shows one question per attempt, in order.
    SetTextureFailure([&](TexturePool p) {
        asked.push_back(p);
        return p == TexturePool::Managed;
    });
    EXPECT_TRUE(MakeTexture(s, TexturePool::Default));
    EXPECT_FALSE(MakeTexture(s, TexturePool::Managed));
    EXPECT_EQ(asked, (std::vector<TexturePool>{TexturePool::Default, TexturePool::Managed}));
}

TEST_F(SpriteDeviceTest, TexturesOutlivingTheDeviceAreEmptyAndHarmless) {
    Texture t = Solid(3, 3, Rgb(50, 60, 70));
    EXPECT_EQ(TextureCount(TexturePool::Default), 1);
    ASSERT_TRUE(OpenSpriteDevice(64, 48));
    // The count starts again at zero with the new device, although the object t still exists.
    EXPECT_EQ(TextureCount(TexturePool::Default), 0);
    DrawSprite(t, 0, 0);  // a texture of the closed renderer draws nothing and frees nothing
    t = Texture();
    // Had the old texture been drawn, (1, 1) would be 50, 60, 70.
    EXPECT_EQ(At(1, 1), 0u) << "a reopened target starts opaque black";
    // Without a device, making a texture and reading back report failure through their results.
    // TearDown closes once more, so closing a closed device must do no harm.
    CloseSpriteDevice();
    EXPECT_FALSE(MakeTexture(Surface(1, 1), TexturePool::Default));
    EXPECT_FALSE(ReadBackTarget(view_));
    EXPECT_EQ(SpriteDriverInUse(), "");
}

}  // namespace
}  // namespace kz

// Pictures read by their content in the formats their place accepts, our GIF reader against
// the library's on good files, and hostile headers refused before any decoding.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/gif.h"
#include "platform/draw2d/gif_reader.h"
#include "platform/draw2d/picture.h"
#include "test_folder.h"

namespace kz {
namespace {

// The span only points into the string and owns nothing, so the string must outlive its use. A
// temporary, as in Bytes(SmallTga()), lasts until the end of the full expression, which covers the
// call it is passed to.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A picture of `colours` colours in stripes and blocks, so that LZW finds runs and fresh
// strings alike.
Canvas Pattern(int w, int h, int colours) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With 4 colours the pixel (6, 4) gives 42 + 52 + 1 * 1 = 95, and 95 % 4 = 3, so its
            // colour is (111, 17, 73).
            const int k = (x * 7 + y * 13 + (x / 5) * (y / 3)) % colours;
            // 37 is odd, so k * 37 % 256 differs for every k below 256. The red part alone
            // therefore keeps up to 256 colours distinct.
            c.Put(x, y, MakeRgb(k * 37 % 256, k * 91 % 256, (k * 11 + 40) % 256));
        }
    }
    return c;
}

// The bytes of an SDL surface of the canvas saved by the library (JPEG, PNG).
std::string LibrarySaved(const Canvas& c, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // The pitch is a row's length in bytes and may include padding, so the row is found in
            // bytes before the cast to 32-bit pixels.
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                c.Get(x, y);
        }
    }
    // A memory stream of SDL writes into the buffer it is given and cannot grow it, so 1 MiB is
    // set aside in advance.
    std::vector<char> buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after the stream leaves it open. Its position is the number of bytes written and can
    // be read only before SDL_RWclose.
    const int saved = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    const auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    // An empty string stands for a failed save; the format test asserts that it got bytes.
    return saved == 0 ? std::string(buffer.data(), size) : std::string();
}

// A 2 x 1 uncompressed true-colour TGA: blue-green-red (1, 2, 3), then black.
std::string SmallTga() {
    // 18 bytes of header and two pixels of 3 bytes make the 24 given as the length, without which
    // the string would stop at its first zero. The pixel bytes 3, 2, 1 are blue, green, red, hence
    // Rgb(1, 2, 3).
    return std::string("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\1\0\x18\x20\3\2\1\0\0\0", 24);
}

TEST(Pictures, BitmapsAreReadWhateverTheirNameSays) {
    TestFolder dir("kz-picture");
    Canvas c = Pattern(5, 3, 6);
    Surface original(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) original.SetPixel(x, y, c.Get(x, y));
    // The name ends in .dat, so only the content can tell the loader that this is a bitmap.
    ASSERT_TRUE(SaveBmp(original, dir.path() / "p.dat"));
    std::string error;
    auto back = LoadPicture(dir.path() / "p.dat", kGamePictures, &error);
    ASSERT_TRUE(back) << error;
    for (int bits : {1, 4, 8}) {
        // One bit per pixel has room for two colours; the 4-bit and 8-bit pictures use four.
        const Canvas few = Pattern(7, 5, 1 << (bits == 1 ? 1 : 2));
        auto p = LoadPictureFromMemory(Bytes(EncodeBmpPalette(few, bits)), kGamePictures, &error);
        ASSERT_TRUE(p) << bits << " " << error;
        // This is the last pixel of the last row, so a mistake in row padding or row order is
        // likely to show here.
        EXPECT_EQ(p->Pixel(6, 4), few.Get(6, 4)) << bits;
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->Pixel(x, y), c.Get(x, y));
    EXPECT_FALSE(LoadPicture(dir.path() / "missing.bmp", kGamePictures, &error));
    // The message must name the file that could not be read.
    EXPECT_NE(error.find("missing.bmp"), std::string::npos);
    EXPECT_FALSE(LoadPicture(dir.path(), kGamePictures, &error)) << "a folder is no picture";
}

// One good picture in each format, and which places read it.
struct FormatCase {
    const char* name;
    std::string bytes;
    PictureFormats format;  // 0: no place reads it
};

// GoogleTest prints a parameter with this operator; without it a failing case would show up as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    return out << c.name;
}

class PictureFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormatTest, EachPlaceReadsOnlyItsFormats) {
    const FormatCase& c = GetParam();
    // Empty bytes would be refused by every place, and the PNG case would then pass without having
    // tested a PNG.
    ASSERT_FALSE(c.bytes.empty());
    const PictureFormats places[] = {kGamePictures, kMinimapPictures, kKelmPictures, kAnyPicture};
    for (PictureFormats place : places) {
        std::string error;
        const bool read = LoadPictureFromMemory(Bytes(c.bytes), place, &error).has_value();
        // Place and format are bit sets, so a shared bit means the place reads the format. The PNG
        // case has format 0, which shares no bit with any place and so must be refused by all
        // four.
        EXPECT_EQ(read, (place & c.format) != 0) << "place " << place << ": " << error;
        // The two entry points must agree on what they accept.
        EXPECT_EQ(DecodePicture(Bytes(c.bytes), place) != nullptr, read);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureFormatTest,
    ::testing::Values(FormatCase{"bmp", EncodeBmp24(Pattern(6, 4, 5)), kPictureBmp},
                      FormatCase{"gif", EncodeGif(Pattern(6, 4, 5)), kPictureGif},
                      FormatCase{"jpeg", LibrarySaved(Pattern(16, 8, 3), true), kPictureJpeg},
                      FormatCase{"tga", SmallTga(), kPictureTga},
                      FormatCase{"png", LibrarySaved(Pattern(6, 4, 5), false), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A TGA file does not begin with a signature, so it can be told only by whether its header fields
// make sense. The text at the end is 20 bytes, longer than the 18-byte header, and must fail on
// its content even where TGA is accepted.
TEST(Pictures, ATgaIsFoundByItsHeaderWhereTgaIsRead) {
    std::string error;
    auto t = LoadPictureFromMemory(Bytes(SmallTga()), kKelmPictures, &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Pixel(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(t->Pixel(1, 0), 0u);
    EXPECT_FALSE(LoadPictureFromMemory(Bytes("not a picture at all"), kAnyPicture, &error));
}

// Our reader draws exactly what the library draws from good files of every code size, with
// the table filled and cleared, interlaced or not.
TEST(Pictures, OurGifReaderMatchesTheLibraryOnGoodFiles) {
    struct GoodGif {
        const char* name;
        Canvas canvas;
        bool interlaced;
    };
    // GIF interlacing sends the rows in four passes, and a height of 19 gives each pass several:
    // 3, 2, 5 and 9 rows. The last picture has 19,200 pixels in 255 colours, enough to fill the
    // 4096 entries of the LZW table.
    const GoodGif gifs[] = {
        {"two colours", Pattern(9, 5, 2), false},
        {"sixteen colours", Pattern(20, 12, 16), false},
        {"interlaced", Pattern(13, 19, 40), true},
        {"full tables", Pattern(160, 120, 255), false},
    };
    for (const GoodGif& g : gifs) {
        const std::string bytes = EncodeGif(g.canvas, GifLayout{g.interlaced});
        // The stream reads straight from bytes, which must stay alive until the load is done. The
        // 1 lets the library close the stream, also when loading fails.
        SDL_Surface* lib = IMG_LoadTyped_RW(
            SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "GIF");
        ASSERT_NE(lib, nullptr) << g.name << ": " << IMG_GetError();
        // The library may hand back a picture with a palette, so it is brought to 32-bit pixels
        // before the comparison.
        SDL_Surface* lib_rgb = SDL_ConvertSurfaceFormat(lib, SDL_PIXELFORMAT_RGB888, 0);
        std::string error;
        const std::optional<RgbaPixels> ours = DecodeGif(Bytes(bytes), &error);
        ASSERT_TRUE(ours) << g.name << ": " << error;
        ASSERT_EQ(ours->width, lib->w);
        ASSERT_EQ(ours->height, lib->h);
        int differ = 0;
        for (int y = 0; y < lib->h; ++y) {
            for (int x = 0; x < lib->w; ++x) {
                const uint32_t theirs = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(lib_rgb->pixels) + y * lib_rgb->pitch)[x];
                const uint32_t mine = ours->pixels[static_cast<size_t>(y * ours->width + x)];
                // The top byte of the library's pixel carries no colour in this format and is
                // masked off. Ours holds the alpha, which must be full.
                differ += (theirs & 0xFFFFFF) != (mine & 0xFFFFFF) || (mine >> 24) != 0xFF;
                // Checking against the canvas as well catches an error that both readers would
                // share.
                differ += (mine & 0xFFFFFF) != g.canvas.Get(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << g.name;
        SDL_FreeSurface(lib_rgb);
        SDL_FreeSurface(lib);
    }
}

TEST(Pictures, AGifImageSitsOnItsScreenWithItsTransparentColour) {
    Canvas c = Pattern(3, 2, 4);
    const CanvasColor clear = c.Get(1, 0);
    // The image is placed at (2, 1) on a 6 x 4 screen, so canvas pixel (1, 0), the transparent
    // one, lands at (3, 1), and (0, 1) lands at (2, 2).
    const std::string bytes = EncodeGif(c, GifLayout{false, clear, 2, 1, 6, 4});
    const std::optional<RgbaPixels> p = DecodeGif(Bytes(bytes));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 6);
    ASSERT_EQ(p->height, 4);
    auto at = [&](int x, int y) { return p->pixels[static_cast<size_t>(y * 6 + x)]; };
    EXPECT_EQ(at(0, 0), 0u) << "the screen around the image is transparent";
    EXPECT_EQ(at(2, 1), 0xFF000000u | c.Get(0, 0));
    EXPECT_EQ(at(3, 1), 0u) << "the transparent colour";
    EXPECT_EQ(at(2, 2), 0xFF000000u | c.Get(0, 1));

    // Data cut short keeps what was read; the rest stays transparent.
    const Canvas big = Pattern(40, 30, 200);
    const std::string whole = EncodeGif(big);
    const size_t table = 13 + 3 * 256;  // the header and the colour table stay whole
    // The table ends at byte 781, and half of the compressed data after it is kept. That is enough
    // for the first pixel but does not reach the last.
    const std::optional<RgbaPixels> part =
        DecodeGif(Bytes(whole.substr(0, table + (whole.size() - table) / 2)));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->pixels[0], 0xFF000000u | big.Get(0, 0));
    EXPECT_EQ(part->pixels.back(), 0u);
}

// Headers whose stated sizes would take gigabytes or minutes, and files no place reads: all
// refused from their headers, before anything is decoded or allocated.
TEST(Pictures, HostileHeadersAreRefusedBeforeDecoding) {
    struct Hostile {
        const char* name;
        std::string bytes;
    };
    // Joins signature, screen size, three zero bytes, the image separator, the image's place and
    // size, and a few bytes of data. GIF sizes have the low byte first: \x28\x23 is 0x2328, or
    // 9000.
    auto gif = [](std::string screen, std::string image) {
        return "GIF89a" + screen + std::string("\x00\x00\x00", 3) + "\x2C" + image +
               std::string("\x00\x02\x02\x44\x01\x00\x3B", 7);
    };
    // Left 0, top 0, 2 wide, 2 high: a harmless image for the cases where another part holds the
    // bad size.
    const std::string small_image = std::string("\0\0\0\0\x02\0\x02\0", 8);
    // The helper's GIF is 29 bytes, so cutting it at 28 drops only the end mark and lets a second
    // image follow. JPEG and PNG store sizes high byte first, BMP and TGA low byte first. In a
    // BMP, offset 18 is the width, 22 the height and 30 the compression. The lowest height,
    // -2147483648, has no positive counterpart in 32 bits, so turning its sign around would
    // overflow.
    const Hostile hostile[] = {
        {"gif screen 9000 wide", gif(std::string("\x28\x23\x02\x00", 4), small_image)},
        {"gif image 9000 wide",
         gif(std::string("\x02\x00\x02\x00", 4), std::string("\0\0\0\0\x28\x23\x02\0", 8))},
        {"gif later image 65535 square",
         gif(std::string("\x02\x00\x02\x00", 4), small_image).substr(0, 28) +
             std::string("\x2C\0\0\0\0\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00\x3B", 16)},
        {"gif stray bytes",
         std::string("GIF89a\x02\0\x02\0\0\0\0\x5E\xFF\xFF", 16) +
             std::string("\x2C\0\0\0\0\x02\0\x02\0\0\x02\x02\x44\x01\0\x3B", 16)},
        {"tga 65535 square", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\x20\x20", 18) +
                                 std::string(64, '\xFF')},
        {"tga 9000 x 1", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x28\x23\1\0\x18\x20", 18)},
        {"jpeg frame 9000 wide",
         std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x23\x28\x01\x01\x11\x00", 15)},
        {"jpeg height from a later marker",
         std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x00\x00\x10\x01\x01\x11\x00", 15)},
        {"bmp 9000 x 1", EncodeBmp24(Canvas(1, 1)).replace(18, 4, std::string("\x28\x23\0\0", 4))},
        {"bmp lowest height",
         EncodeBmp24(Canvas(1, 1)).replace(22, 4, std::string("\0\0\0\x80", 4))},
        {"bmp wrapping a png",
         EncodeBmp24(Canvas(1, 1)).replace(30, 4, std::string("\5\0\0\0", 4))},
        {"png 65535 square",
         std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\xFF\xFF\0\0\xFF\xFF", 24)},
        {"empty", ""},
    };
    for (const Hostile& h : hostile) {
        std::string error;
        // The size reader looks at the header alone and must give a reason; the full loader must
        // refuse the same bytes when no error string is passed.
        EXPECT_FALSE(ReadPictureSize(Bytes(h.bytes), kAnyPicture, &error)) << h.name;
        EXPECT_FALSE(error.empty()) << h.name;
        EXPECT_FALSE(LoadPictureFromMemory(Bytes(h.bytes), kAnyPicture)) << h.name;
    }
}

}  // namespace
}  // namespace kz

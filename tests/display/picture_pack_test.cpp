#include "display/picture_pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "bmp_fixtures.h"
#include "display/display.h"
#include "display_data_fixture.h"
#include "mkdata/writers/packs.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

using fixtures::TestPicture;
constexpr auto TestCanvas = fixtures::ColourfulPicture;

// The sizes are asserted first so that the pixel loop stays inside both pictures. A failed
// assertion leaves only this helper, and the calling test goes on.
void ExpectSame(const Surface& s, const TestPicture& c) {
    ASSERT_EQ(s.width(), c.w);
    ASSERT_EQ(s.height(), c.h);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) EXPECT_EQ(s.Pixel(x, y), c.Get(x, y)) << x << "," << y;
    }
}

// Overwrites four bytes in place, lowest byte first, so the string must already reach at + 4.
// Writing 16 gives the bytes 16, 0, 0, 0.
void PutLe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 255);
}

struct PackCase {
    const char* name;
    int bits;        // 24, or 1, 4, 8 with a palette
    bool zero_used;  // colours-used field written as 0
    IndexFill fill;  // how the index lines are filled
    int picture;     // which of the three pictures to read
};

// DisplayDataTest is already a fixture, so the parameter comes in through WithParamInterface and
// not through TestWithParam, which would bring a second test base class.
class PackReadTest : public DisplayDataTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackReadTest, ReadsEachPictureOfAPack) {
    const PackCase& p = GetParam();
    // The colour count must fit the palette of the bit depth: at most 2 for 1 bit and 16 for 4
    // bits. For 8 bits, 60 is well within 256.
    const int colors = p.bits == 24 ? 50 : (p.bits == 1 ? 2 : (p.bits == 4 ? 16 : 60));
    // Three different sizes make a wrong record show up at once, and the odd widths need row
    // padding: at 24 bits, 5 pixels are 15 bytes, stored as 16.
    const std::vector<TestPicture> canvases = {TestCanvas(5, 3, colors), TestCanvas(7, 2, colors),
                                               TestCanvas(9, 4, colors)};
    std::vector<std::string> images;
    for (const TestPicture& c : canvases) {
        std::string bmp = fixtures::EncodeTestBmp(c, p.bits);
        // Offset 46 is the colours-used field; 0 there stands for the full palette of the bit
        // depth, for example 16 entries at 4 bits.
        if (p.zero_used) PutLe32(bmp, 46, 0);
        images.push_back(bmp);
    }
    ASSERT_TRUE(WritePack(root_ / "date" / "pk", images, p.fill));
    Surface s;
    PictureDesc d;
    // The pack was written as date/pk, so the upper-case name with a backslash also checks that
    // such names are resolved to the file on disk.
    ASSERT_EQ(LoadPackPicture(s, d, ProgramPack("DATE\\PK"), p.picture), PictureResult::Ok);
    ExpectSame(s, canvases[static_cast<size_t>(p.picture - 1)]);
    EXPECT_EQ(d.Width, canvases[static_cast<size_t>(p.picture - 1)].w);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PackReadTest,
    ::testing::Values(PackCase{"bits24_first_blanks", 24, false, IndexFill::Blanks, 1},
                      PackCase{"bits24_last_zeros", 24, false, IndexFill::Zeros, 3},
                      PackCase{"bits8_used256", 8, false, IndexFill::Blanks, 2},
                      PackCase{"bits8_used0", 8, true, IndexFill::Zeros, 3},
                      PackCase{"bits4_used16", 4, false, IndexFill::Blanks, 1},
                      PackCase{"bits4_used0", 4, true, IndexFill::Blanks, 3},
                      PackCase{"bits1_used0", 1, true, IndexFill::Zeros, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An 8-bit picture whose palette has only 16 entries: the pixels follow those 64 bytes.
TEST_F(DisplayDataTest, EightBitsWithSixteenColoursUsed) {
    const TestPicture c = TestCanvas(6, 3, 16);
    std::string full = fixtures::EncodeTestBmp(c, 8);
    // Keeps the 54 header bytes and 16 palette entries of 4 bytes, then joins the pixels that
    // followed the full 1024-byte palette. They now start at byte 118, while the offset field
    // below says 1078.
    std::string bmp = full.substr(0, 54 + 64) + full.substr(54 + 1024);
    PutLe32(bmp, 46, 16);
    PutLe32(bmp, 10, 54 + 1024);  // a pixel offset that lies: it is not used
    bmp += std::string(2, '\0');  // the spare bytes
    bmp += '\0';                  // and the one byte more the reader hands over
    Surface s;
    PictureDesc d;
    ASSERT_TRUE(PictureBytesToSurface(
        s, d, std::span(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size())));
    ExpectSame(s, c);
}

// Without the two spare bytes the last two pixel bytes, the top row's right end, stay 0.
TEST_F(DisplayDataTest, RecordWithoutSpareBytesLosesTwoPixelBytes) {
    const TestPicture c = TestCanvas(4, 2, 50);  // 12-byte rows: no row padding
    ASSERT_TRUE(
        WritePack(root_ / "date" / "pk", {fixtures::EncodeTestBmp(c, 24)}, IndexFill::Blanks, 0));
    Surface s;
    PictureDesc d;
    ASSERT_EQ(LoadPackPicture(s, d, ProgramPack("date\\pk"), 1), PictureResult::Ok);
    // Rows are stored bottom-up and each pixel as blue, green, red. The record's last two bytes
    // are therefore green and red of the top right pixel, and only its blue survives.
    EXPECT_EQ(s.Pixel(3, 0), Rgb(0, 0, BlueOf(c.Get(3, 0))));
    EXPECT_EQ(s.Pixel(2, 0), c.Get(2, 0));
    EXPECT_EQ(s.Pixel(3, 1), c.Get(3, 1));
}

TEST_F(DisplayDataTest, MissingFilesAndNumbersAreMissingNotFatal) {
    const TestPicture c = TestCanvas(3, 3, 5);
    ASSERT_TRUE(WritePack(root_ / "date" / "pk",
                          {fixtures::EncodeTestBmp(c, 24), fixtures::EncodeTestBmp(c, 24)}));
    Surface s;
    PictureDesc d;
    // Two pictures give an index of three lines, since a record runs from its own line's offset to
    // that of the next line. Number 3 thus has a start but no end.
    const PackFiles pack = ProgramPack("date\\pk");
    EXPECT_EQ(LoadPackPicture(s, d, pack, 0), PictureResult::Missing);
    EXPECT_EQ(LoadPackPicture(s, d, pack, -4), PictureResult::Missing);
    EXPECT_EQ(LoadPackPicture(s, d, pack, 3), PictureResult::Missing);  // line 3 is the size
    EXPECT_EQ(LoadPackPicture(s, d, ProgramPack("date\\none"), 1), PictureResult::Missing);
    std::filesystem::remove(root_ / "date" / "pk.dat");
    EXPECT_EQ(LoadPackPicture(s, d, pack, 1), PictureResult::Missing);
}

// An index whose offsets leave the data file, or run backwards, names no picture.
TEST_F(DisplayDataTest, OffsetsOutsideTheDataFileAreMissing) {
    const std::string bmp = fixtures::EncodeTestBmp(TestCanvas(3, 3, 5), 24);
    const std::string data = EncodePackData({bmp, bmp});
    ASSERT_TRUE(WritePack(root_ / "date" / "pk", {bmp, bmp}));
    const PackFiles pack = ProgramPack("date\\pk");
    struct Index {
        const char* what;
        int64_t first, second, size;  // the three lines
    };
    const Index cases[] = {
        {"the last record ends past the data", 0, static_cast<int64_t>(data.size() / 2),
         static_cast<int64_t>(data.size()) + 1},
        {"a record ends before it starts", 40, 20, static_cast<int64_t>(data.size())},
        {"an empty record", 0, 0, static_cast<int64_t>(data.size())},
    };
    for (const Index& c : cases) {
        std::string index;
        for (int64_t v : {c.first, c.second, c.size}) {
            std::string line = std::to_string(v);
            // Each number is right-aligned in nine characters before the line end, so a value may
            // have at most nine digits.
            index += std::string(9 - line.size(), ' ') + line + "\r\n";
        }
        ASSERT_TRUE(WriteFileAtomic(root_ / "date" / "pk.Mxx", index));
        std::string bytes, why;
        // Picks the record that the case spoils: number 2 in the first case, whose end is the
        // oversized third line, and number 1 in the others, spanning 40 to 20 or 0 to 0.
        const int32_t n = c.first == 0 && c.second > 0 ? 2 : 1;
        EXPECT_EQ(ReadPackRecord(pack, n, bytes, &why), PictureResult::Missing) << c.what;
        EXPECT_NE(why.find("pk.Mxx"), std::string::npos) << c.what << ": " << why;
    }
    std::filesystem::remove(root_ / "date" / "pk.dat");
    std::string bytes, why;
    EXPECT_EQ(ReadPackRecord(pack, 1, bytes, &why), PictureResult::Missing);
    // The index on disk is still the last case's, but with the data file gone the reason must name
    // pk.dat.
    EXPECT_NE(why.find("pk.dat"), std::string::npos) << why;
}

// Records whose headers make no sense are conversion errors, never over-reads.
TEST_F(DisplayDataTest, BrokenRecordsAreConversionErrors) {
    // The three zero bytes are the two spare ones and the extra one the reader hands over. Each
    // case patches a fresh copy, so just one field is wrong at a time.
    const std::string good =
        fixtures::EncodeTestBmp(TestCanvas(4, 4, 16), 8) + std::string(3, '\0');
    struct Broken {
        const char* what;
        size_t at;
        uint32_t value;  // a 32-bit field written at `at`
    };
    // 0xFFFFFFF0 is -16 when the height is read as a signed number, and 300 colours exceed the 256
    // that 8 bits can address.
    const Broken cases[] = {
        {"width zero", 18, 0},
        {"huge width", 18, 100000},
        {"negative height", 22, 0xFFFFFFF0u},
        {"bits 7", 28, 7 | (0u << 16)},
        {"compressed", 30, 1},
        {"300 colours for 8 bits", 46, 300},
        {"header size 12", 14, 12},
    };
    for (const Broken& b : cases) {
        std::string bytes = good;
        // The bit count is a 16-bit field, so only its two bytes are written; the compression
        // field starts right behind it at 30.
        if (b.at == 28) {
            bytes[28] = static_cast<char>(b.value);
            bytes[29] = 0;
        } else {
            PutLe32(bytes, b.at, b.value);
        }
        Surface s;
        PictureDesc d;
        std::string why;
        EXPECT_FALSE(PictureBytesToSurface(
            s, d, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &why))
            << b.what;
        EXPECT_FALSE(why.empty()) << b.what;
    }
    // A text that is no picture, read from a pack.
    ASSERT_TRUE(WritePack(root_ / "date" / "pk", {std::string(80, 'x'), std::string(10, 'y')}));
    Surface s;
    PictureDesc d;
    const PackFiles pack = ProgramPack("date\\pk");
    // Both records are found through the index, so the result is ConvertFailed and not Missing.
    // The second, at 10 characters, is even shorter than the bitmap headers.
    EXPECT_EQ(LoadPackPicture(s, d, pack, 1), PictureResult::ConvertFailed);
    EXPECT_EQ(LoadPackPicture(s, d, pack, 2), PictureResult::ConvertFailed);
}

// A record that promises more pixels than it holds gives the rest as black.
TEST_F(DisplayDataTest, ShortPixelDataIsReadAsFarAsItGoes) {
    const TestPicture c = TestCanvas(20, 20, 50);
    // 20 pixels of 3 bytes make 60-byte rows without padding. Rows are stored bottom-up, so the
    // cut leaves y = 19, 18 and 17, and row 0 reads as black.
    std::string bmp =
        fixtures::EncodeTestBmp(c, 24).substr(0, 54 + 60 * 3);  // the bottom three rows
    ASSERT_TRUE(WritePack(root_ / "date" / "pk", {bmp}));
    Surface s;
    PictureDesc d;
    ASSERT_EQ(LoadPackPicture(s, d, ProgramPack("date\\pk"), 1), PictureResult::Ok);
    EXPECT_EQ(s.Pixel(5, 19), c.Get(5, 19));
    EXPECT_EQ(s.Pixel(5, 0), 0u);
}

TEST_F(DisplayDataTest, ConversionFailureBeforeAGameSavesNothing) {
    std::optional<ExitStatus> ended;
    SetProcessEnd([&](ExitStatus status) {
        ended = status;
        throw std::runtime_error("end");
    });
    EXPECT_THROW(PictureConversionFailed("test"), std::runtime_error);
    SetProcessEnd({});
    EXPECT_EQ(ended, ExitStatus::Fatal);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], kConvertFailText);
    EXPECT_EQ(boxes_[0].find("已保存"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root_ / "Save") &&
                 !std::filesystem::is_empty(root_ / "Save"));
}

}  // namespace
}  // namespace kz

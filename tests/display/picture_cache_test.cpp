/*
 * Exercises the picture caches against packs and loose bitmaps written into the fixture's
 * temporary game folder. The tests write files first, then ask a cache for a picture by number.
 * They compare the returned surface, the loaded flags, the load counter, and the faults reported
 * through PictureFaults and the fixture's message boxes. Hot-spot text is checked in two ways:
 * directly through the parser with a table of cases, and through the loaders that read it from
 * disk beside the pictures.
 */
#include "display/picture_cache.h"

#include <gtest/gtest.h>

#include "bmp_fixtures.h"
#include "display/loaders.h"
#include "display_data_fixture.h"
#include "mkdata/writers/packs.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// Widths cycle through 3, 4, 5 and 6 as the picture number grows, so a test can tell from the
// width which picture it got: number 3 has i = 2 and is 5 wide.
void WritePicturePack(const std::filesystem::path& base, int count) {
    std::vector<std::string> images;
    for (int i = 0; i < count; ++i) {
        images.push_back(fixtures::EncodeTestBmp(fixtures::ColourfulPicture(3 + i % 4, 2, 7), 24));
    }
    ASSERT_TRUE(WritePack(base, images));
}

void WriteLoose(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(
        WriteFileAtomic(file, fixtures::EncodeTestBmp(fixtures::ColourfulPicture(4, 4, 3), 24)));
}

TEST_F(DisplayDataTest, FloorTileIsReadOnceUntilTheMapCachesEmpty) {
    WritePicturePack(root_ / "date" / "floor", 5);
    const int64_t before = FloorTiles.LoadCount();
    const Surface* a = FloorTiles.Get(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 5);
    // The same pointer and a count raised by just one show that the second request was answered
    // from the cache.
    EXPECT_EQ(FloorTiles.Get(3), a);
    EXPECT_EQ(FloorTiles.LoadCount(), before + 1);
    EmptyMapCaches();
    EXPECT_EQ(FloorTiles.Loaded(0, 3), 0);
    EXPECT_NE(FloorTiles.Get(3), nullptr);
    EXPECT_EQ(FloorTiles.LoadCount(), before + 2);
}

TEST_F(DisplayDataTest, BadNumbersAndMissingFilesDrawNothingAndReportOnce) {
    WritePicturePack(root_ / "date" / "floor", 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FloorTiles.Get(0), nullptr);    // below 1
        EXPECT_EQ(FloorTiles.Get(221), nullptr);  // past the cache
        EXPECT_EQ(FloorTiles.Get(-5), nullptr);
    }
    // Nine bad requests with three different numbers give one fault, so out-of-range numbers of a
    // cache share a single report.
    EXPECT_EQ(PictureFaults().size(), 1u);
    const int64_t loads = MonFrames.LoadCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MonFrames.Get(9, 1 + i), nullptr);  // no pack 9
    EXPECT_EQ(MonFrames.Get(93, 1), nullptr);                                 // no set 93
    EXPECT_EQ(MonFrames.LoadCount(), loads);
    // Two faults join the first: one for set 9, although three different frames of it were asked
    // for, and one for set 93.
    EXPECT_EQ(PictureFaults().size(), 3u);
    EXPECT_EQ(boxes_.size(), 3u);
    // Number 3 lies inside the cache's range but the pack holds two pictures, so this is a fault
    // of its own, again reported once.
    EXPECT_EQ(FloorTiles.Get(3), nullptr);  // a number the pack lacks
    EXPECT_EQ(FloorTiles.Get(3), nullptr);
    EXPECT_EQ(PictureFaults().size(), 4u);
}

TEST_F(DisplayDataTest, ObjectSheetsHaveTheirOwnRanges) {
    WritePicturePack(root_ / "date" / "fj" / "2", 3);
    EXPECT_FALSE(FjPictures.InRange(1, 610));
    EXPECT_TRUE(FjPictures.InRange(2, 610));
    EXPECT_TRUE(FjPictures.InRange(4, 5551));
    EXPECT_FALSE(FjPictures.InRange(5, 1));
    EXPECT_NE(FjPictures.Get(2, 2), nullptr);
    LoadFjPicture(5, 1);  // any other sheet does nothing
    EXPECT_EQ(FjPictures.Get(5, 1), nullptr);
}

// Asking for one frame of such a family loads its whole set. The set's flag goes up even when
// there is nothing to read or some frames are missing, which keeps the set from being tried again
// at each draw.
TEST_F(DisplayDataTest, WholeSetFamiliesRaiseTheirFlags) {
    LoadMagicSprites(0);
    EXPECT_EQ(MagicSprites.SetLoaded(0), 1);
    for (int skill : {0, 1, 6, 16, 20}) {
        LoadSpellFrames(skill);
        EXPECT_EQ(SpellFrames.SetLoaded(skill), 1) << skill;
    }
    EXPECT_TRUE(PictureFaults().empty());
    std::string xy;
    for (int f = 1; f <= 8; ++f) {
        WriteLoose(root_ / "date" / "mgc" / "14" / (std::to_string(f) + ".bmp"));
        xy += std::to_string(-f) + "," + std::to_string(2 * f) + ".7\r\n";
    }
    ASSERT_TRUE(WriteFileAtomic(root_ / "date" / "mgc" / "14" / "xy.txt", xy));
    EXPECT_NE(SpellFrames.Get(14, 8), nullptr);
    EXPECT_EQ(SpellFrames.Get(14, 9), nullptr);  // skill 14 has 8 frames
    EXPECT_EQ(SpellOffs.At(14, 3), (HotSpot{-3, 6}));
    // The single request for frame 8 read all eight frames, while the skills above and the refused
    // frame 9 added nothing to the count.
    EXPECT_EQ(SpellFrames.LoadCount(), 8);
    for (int f = 1; f <= 3; ++f)
        WriteLoose(root_ / "date" / "Dead" / "2" / (std::to_string(f) + ".bmp"));
    EXPECT_NE(DeathFrames.Get(2, 3), nullptr);
    EXPECT_EQ(DeathFrames.Get(2, 4), nullptr);  // missing frames: reported, drawn as nothing
    EXPECT_EQ(DeathFrames.SetLoaded(2), 1);
}

TEST_F(DisplayDataTest, SetBodyLookKeepsTheHead) {
    WritePicturePack(root_ / "date" / "Rpg" / "Head", 280);
    WritePicturePack(root_ / "date" / "Rpg" / "101", 3);
    std::string head, body;
    std::filesystem::create_directories(root_ / "date" / "mgc" / "14");
    for (int f = 1; f <= 280; ++f) {
        head += std::to_string(f) + "," + std::to_string(-f) + "\r\n";
        // Body lines separate their numbers by a space and head lines by a comma; both forms must
        // parse.
        body += std::to_string(2 * f) + " 1\r\n";
    }
    ASSERT_TRUE(WriteFileAtomic(root_ / "date" / "Rpg" / "Head.zb", head));
    ASSERT_TRUE(WriteFileAtomic(root_ / "date" / "Rpg" / "101.zb", body));
    LoadHeadFrames();
    Hero.HeroFrame = 2;
    // Marks the frame as loaded by hand, so the check after SetBodyLook proves that changing the
    // look drops old body frames.
    BodyFrames.Entry(0, 2)->Loaded = 1;
    SetBodyLook(101);
    EXPECT_EQ(BodyLook, 101);
    EXPECT_EQ(BodyFrames.Loaded(0, 2), 0);
    EXPECT_EQ(BodyOffs.At(280), (HotSpot{560, 1}));
    EXPECT_EQ(HeadOffs.At(280), (HotSpot{280, -280}));
    EXPECT_EQ(HeadFrames.Loaded(0, 280), 1);
    // Loads the body picture for Hero.HeroFrame, set to 2 above; that number has to exist in the
    // three-picture pack.
    LoadBodyFrame();
    EXPECT_NE(BodyFrames.Get(2), nullptr);
}

// One row of the parser table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores; faults must match in text and order.
struct OffsetCase {
    const char* name;
    const char* text;
    OffsetConversion how;
    HotSpot first, second;
    std::vector<std::string> faults;
};

class OffsetParseTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetParseTest, Converts) {
    const OffsetCase& c = GetParam();
    std::vector<std::string> faults;
    // Two spots are requested whatever the text holds, so a short text is filled up with (0, 0)
    // and reported.
    auto spots = ParseOffsets(c.text, 2, c.how, &faults);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0], c.first);
    EXPECT_EQ(spots[1], c.second);
    EXPECT_EQ(faults, c.faults);
}

// Int16 and Int32 round halves to the even neighbour (2.5 gives 2, 3.5 gives 4), and Int16 also
// clamps 40000 to 32767. IntPart rounds down, so -2.5 gives -3. A strict non-number counts as 0
// but still takes its place: "x1,2" gives (0, 2). Lenient keeps leading digits, so "12x" is 12
// without a fault, while "abc" and "00" give 0 and are reported, unlike a plain "0".
INSTANTIATE_TEST_SUITE_P(
    HotSpots, OffsetParseTest,
    ::testing::Values(
        OffsetCase{"int16_half_even",
                   "2.5,3.5\r\n-2.5 -0.5\r\n",
                   OffsetConversion::Int16,
                   {2, 4},
                   {-2, 0},
                   {}},
        OffsetCase{"int16_saturates",
                   "40000,-40000,1,1",
                   OffsetConversion::Int16,
                   {32767, -32768},
                   {1, 1},
                   {}},
        OffsetCase{
            "int32_half_even", "1.5,-1.5\n7,8", OffsetConversion::Int32, {2, -2}, {7, 8}, {}},
        OffsetCase{
            "intpart_floor", "2.7,-2.5\r\n-0.1,3", OffsetConversion::IntPart, {2, -3}, {-1, 3}, {}},
        OffsetCase{"strict_not_a_number",
                   "x1,2,3,4",
                   OffsetConversion::Int16,
                   {0, 2},
                   {3, 4},
                   {"not a number: x1"}},
        OffsetCase{"lenient_mzb",
                   "abc,0\r\n12x, 00\r\n",
                   OffsetConversion::Lenient,
                   {0, 0},
                   {12, 0},
                   {"mzb abc", "mzb 00"}},
        OffsetCase{
            "short_file", "5,6", OffsetConversion::Int32, {5, 6}, {0, 0}, {"too few hot spots"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only "a1" is reported; the 207 lines of plain zeros after it must stay silent, or a valid file
// would raise a box for each zero.
TEST_F(DisplayDataTest, MonsterHotSpotFilesReportEveryNonNumber) {
    std::string zb = "a1,2\r\n";
    for (int f = 2; f <= 208; ++f) zb += "0,0\r\n";
    std::filesystem::create_directories(root_ / "date" / "Mon");
    ASSERT_TRUE(WriteFileAtomic(root_ / "date" / "Mon" / "1.zb", zb));
    auto spots = ReadOffsetFile(root_ / "date" / "Mon" / "1.zb", 208, OffsetConversion::Lenient);
    EXPECT_EQ(spots[0], (HotSpot{0, 2}));
    EXPECT_EQ(boxes_, std::vector<std::string>{"mzb a1"});
}

}  // namespace
}  // namespace kz

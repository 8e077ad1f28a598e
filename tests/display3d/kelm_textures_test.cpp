// The Kelm build's textures: the road of a texture that cannot be made (the managed pool,
// the purge of more than 300 monster textures, the message and the end), reached through the
// texture budgets and injected failures; broken packs and files on the same road; the colour
// key and a TGA's own alpha; the Kelm files the loaders read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/picture_cache.h"
#include "kelm_window_fixture.h"
#include "mkdata/writers/bmp.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/skill_pictures.h"
#include "mkdata/writers/tga.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

constexpr Color kMonster = Rgb(200, 60, 60);

class KelmTexturesTest : public KelmWindowTest {
protected:
    // Monster packs of `frames` small pictures for sets 1 and 2, in the program folder.
    void WriteMonsterPacks(int frames) {
        std::vector<std::string> images;
        for (int f = 1; f <= frames; ++f) images.push_back(EncodeBmp24(Canvas(4, 4, kMonster)));
        // A failed ASSERT_TRUE leaves this helper but not the test that called it, which then goes
        // on without the packs.
        ASSERT_TRUE(WritePack(root_ / "date" / "Mon" / "1", images));
        ASSERT_TRUE(WritePack(root_ / "date" / "Mon" / "2", images));
        ClearPathCache();
    }
    // Loads monster frames of sets 1 and 2 in order until `count` are loaded.
    void LoadMonsterFrames(int count) {
        // A set has 208 frames here: n = 207 gives set 1 frame 208, n = 208 gives set 2 frame 1,
        // and a count of 300 ends at set 2 frame 92. A later call starts again at set 1 frame 1
        // and reaches the new frames last.
        for (int n = 0; n < count; ++n) MonFrames.Find(1 + n / 208, 1 + n % 208);
    }
    // True when `f` reached the replaced process end, false when it returned normally. Other
    // exceptions pass through and fail the test.
    bool Ended(const std::function<void()>& f) {
        try {
            f();
        } catch (const KelmEnded&) {
            return true;
        }
        return false;
    }
};

TEST_F(KelmTexturesTest, DefaultPoolRefusedManagedPoolServesSilently) {
    WriteMonsterPacks(3);
    // Returning true refuses the texture. The default pool is refused and the managed pool is not,
    // so the frame has to come from the second attempt.
    SetTextureFailure([](TexturePool pool) { return pool == TexturePool::Default; });
    const PictureEntry* frame = MonFrames.Find(1, 2);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Tex.width(), 4);
    EXPECT_EQ(TextureCount(TexturePool::Managed), 1);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(MonTexCount, 1);
}

TEST_F(KelmTexturesTest, With300MonsterTexturesAFailureEnds) {
    WriteMonsterPacks(208);
    SetTextureBudget(TexturePool::Default, 1);
    SetTextureBudget(TexturePool::Managed, 299);
    LoadMonsterFrames(300);
    EXPECT_EQ(MonTexCount, 300);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(Ended([&] { LoadMonsterFrames(301); }));
    EXPECT_EQ(ended_, ExitStatus::Fatal);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind(PictureFailureText(PictureFailure::TextureMemory, false, ""), 0), 0u)
        << boxes_[0];
    EXPECT_NE(boxes_[0].find("out of texture memory"), std::string::npos);
}

TEST_F(KelmTexturesTest, With301MonsterTexturesThePurgeMakesRoomOnce) {
    WriteMonsterPacks(208);
    SetTextureBudget(TexturePool::Default, 1);
    // One more than in the test before: 1 + 300 = 301 textures fit, and a count of 301 is over the
    // purge's limit.
    SetTextureBudget(TexturePool::Managed, 300);
    LoadMonsterFrames(301);
    ASSERT_EQ(MonTexCount, 301);
    // Frame 302 fits neither pool: the 301 are dropped and it is made again.
    const PictureEntry* last = MonFrames.Find(2, 302 - 208);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->Tex.empty());
    // The purge takes the count from 301 to 0, and the frame made again brings it to 1.
    EXPECT_EQ(MonTexCount, 1);
    EXPECT_EQ(MonFrames.Loaded(1, 1), 0) << "the earlier frames are gone, to load again";
    EXPECT_TRUE(boxes_.empty());
    EXPECT_NE(MonFrames.Find(1, 1), nullptr) << "and load again when they are met";
    EXPECT_EQ(MonTexCount, 2);
}

TEST_F(KelmTexturesTest, PictureThatStillFailsAfterThePurgeEnds) {
    WriteMonsterPacks(3);
    // Set by hand to pass the purge's limit without loading 301 frames; TearDown puts it back to
    // 0.
    MonTexCount = 301;
    int asked = 0;
    SetTextureFailure([&](TexturePool) {
        ++asked;
        return true;
    });
    EXPECT_TRUE(Ended([] { MonFrames.Find(1, 1); }));
    // A count of 2 would mean that nothing was tried after the purge, and more than 4 that the
    // purge was repeated.
    EXPECT_EQ(asked, 4) << "two pools, the purge, two pools again";
    EXPECT_EQ(boxes_.size(), 1u);
}

struct BrokenPack {
    const char* name;
    std::function<void(const std::filesystem::path& base)> spoil;
    const char* named;    // the file the message names
    PictureFailure kind;  // what the message says failed
};

class KelmBrokenPackTest : public KelmTexturesTest,
                           public ::testing::WithParamInterface<BrokenPack> {};

TEST_P(KelmBrokenPackTest, TakesTheRoadOfATextureThatCannotBeMade) {
    WriteMonsterPacks(3);
    GetParam().spoil(root_ / "date" / "Mon" / "1");
    ClearPathCache();
    EXPECT_TRUE(Ended([] { MonFrames.Find(1, 2); }));
    EXPECT_EQ(ended_, ExitStatus::Fatal);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind(PictureFailureText(GetParam().kind, false, ""), 0), 0u) << boxes_[0];
    EXPECT_NE(boxes_[0].find(GetParam().named), std::string::npos) << boxes_[0];
}

INSTANTIATE_TEST_SUITE_P(
    Packs, KelmBrokenPackTest,
    ::testing::Values(
        BrokenPack{"index_missing",
                   [](const auto& base) { std::filesystem::remove(base.string() + ".Mxx"); },
                   "1.Mxx", PictureFailure::Missing},
        BrokenPack{"data_missing",
                   [](const auto& base) { std::filesystem::remove(base.string() + ".dat"); },
                   "1.dat", PictureFailure::Missing},
        BrokenPack{"number_beyond_the_index",
                   [](const auto& base) {
                       const std::string bmp = EncodeBmp24(Canvas(4, 4, kMonster));
                       WritePack(base, {bmp});
                   },
                   "1.Mxx", PictureFailure::Unreadable},
        BrokenPack{"offsets_past_the_data",
                   [](const auto& base) {
                       std::string index = *ReadWholeFile(base.string() + ".Mxx");
                       index.replace(22, 9, "999999999");
                       WriteFileAtomic(base.string() + ".Mxx", index);
                   },
                   "1.Mxx", PictureFailure::Unreadable},
        BrokenPack{"header_of_no_size",
                   [](const auto& base) {
                       std::string data = *ReadWholeFile(base.string() + ".dat");
                       const size_t second = data.find("BM", 2);
                       for (int i = 0; i < 4; ++i) data[second + 18 + i] = 0;  // width 0
                       WriteFileAtomic(base.string() + ".dat", data);
                   },
                   "1.dat 2", PictureFailure::Unreadable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KelmTexturesTest, MissingLooseFileEndsNamingIt) {
    EXPECT_TRUE(Ended([] { DeathFrames.Find(1, 1); }));
    EXPECT_EQ(ended_, ExitStatus::Fatal);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind(PictureFailureText(PictureFailure::Missing, false, ""), 0), 0u);
    EXPECT_NE(boxes_[0].find("1.tga"), std::string::npos) << boxes_[0];
}

TEST_F(KelmTexturesTest, KelmLoadersReadTheirOwnFiles) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    // The BMP versions are the Sorvo build's: the Kelm build must not need them.
    std::filesystem::remove(root_ / "date" / "Dead" / "2" / "3.bmp");
    std::filesystem::remove(root_ / "date" / "mgc" / "sp4" / "1.bmp");
    std::filesystem::remove(root_ / "date" / "mgc" / "2" / "5.bmp");
    ClearPathCache();
    EXPECT_NE(DeathFrames.Find(2, 3), nullptr);
    EXPECT_NE(MagicSprites.Find(4, 1), nullptr);
    EXPECT_NE(SpellFrames.Find(2, 5), nullptr);
    EXPECT_NE(SpellFrames.Find(9, 1), nullptr) << "skill 9 keeps its BMP sprites";
    EXPECT_NE(SpellFrames.Find(10, 3), nullptr) << "the three snow flakes";
    EXPECT_EQ(SpellFrames.Find(14, 1), nullptr) << "skill 14 only raises its flag";
    // Find gives null for skill 14, so the set's flag is the one sign that its load took place.
    EXPECT_EQ(SpellFrames.SetLoaded(14), 1);
    HotSpot spot;
    // The expected hot spot comes from the function and not from a literal, so the check follows
    // the sample data if that changes.
    SkillSpriteHotSpot(2, 5, spot.x, spot.y);
    EXPECT_EQ(SpellOffs.At(2, 5), spot) << "the hot spots of xy.txt";
    EXPECT_NE(MonFrames.Find(83, 1), nullptr) << "the spirit's frames from the program folder";
    const PictureEntry* floor = FloorTiles.Find(0, 1);
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->Tex.empty()) << "a floor tile is an image surface";
    EXPECT_EQ(floor->Picture.width(), 48);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(KelmTexturesTest, FloorTilesOfAnySizeAreScaledTo48By32) {
    Canvas big(96, 64, Rgb(10, 20, 30));
    FillRect(big, 48, 0, 48, 64, Rgb(200, 0, 0));
    Canvas ramp(2, 1, 0);
    ramp.Put(1, 0, Rgb(240, 240, 240));
    ASSERT_TRUE(
        WritePack(root_ / "date" / "floor",
                  {EncodeBmp24(big), EncodeBmp24(Canvas(6, 4, Rgb(0, 0, 0))), EncodeBmp24(ramp)}));
    ClearPathCache();
    const PictureEntry* tile = FloorTiles.Find(0, 1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Picture.width(), 48);
    EXPECT_EQ(tile->Picture.height(), 32);
    EXPECT_EQ(tile->Picture.Pixel(10, 10), Rgb(10, 20, 30));
    EXPECT_EQ(tile->Picture.Pixel(30, 10), Rgb(200, 0, 0));
    const PictureEntry* small = FloorTiles.Find(0, 2);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Picture.height(), 32);
    EXPECT_EQ(small->Picture.Pixel(47, 31), 0u) << "black stays: no colour key on the floor";
    const PictureEntry* smooth = FloorTiles.Find(0, 3);
    ASSERT_NE(smooth, nullptr);
    EXPECT_EQ(smooth->Picture.Pixel(0, 0), 0u);
    EXPECT_EQ(smooth->Picture.Pixel(47, 0), Rgb(240, 240, 240));
    EXPECT_EQ(smooth->Picture.Pixel(24, 16), Rgb(125, 125, 125))
        << "scaled with linear filtering, not to the nearest pixel";
}

TEST_F(KelmTexturesTest, TgaKeepsItsOwnAlphaAndLosesItsOpaqueBlack) {
    Canvas c(3, 1);
    c.Put(0, 0, Rgb(200, 200, 200));
    c.Put(1, 0, 0);                   // opaque black
    c.Put(2, 0, Rgb(200, 200, 200));  // its own alpha 0
    // The last list holds one alpha for each pixel: 255, 255, 0. Pixels 0 and 2 share a colour, so
    // alpha alone can make them differ on the screen.
    ASSERT_TRUE(WriteTga(root_ / "date" / "Dead" / "1" / "1.tga", c, {true, false}, {255, 255, 0}));
    // A missing loose file ends the program, so frames 2 to 8 are written too, although the test
    // looks at frame 1.
    for (int f = 2; f <= 8; ++f) {
        ASSERT_TRUE(WriteTga(root_ / "date" / "Dead" / "1" / (std::to_string(f) + ".tga"), c));
    }
    ClearPathCache();
    const PictureEntry* frame = DeathFrames.Find(1, 1);
    ASSERT_NE(frame, nullptr);
    // The background is a grey found nowhere in the picture, so a pixel that was skipped can be
    // told from one drawn black.
    ClearTarget(Tint{9, 9, 9, 255});
    DrawSprite(frame->Tex, 0, 0);
    Surface view;
    ASSERT_TRUE(ReadBackTarget(view));
    EXPECT_EQ(view.Pixel(0, 0), Rgb(200, 200, 200));
    EXPECT_EQ(view.Pixel(1, 0), Rgb(9, 9, 9)) << "opaque black is transparent";
    EXPECT_EQ(view.Pixel(2, 0), Rgb(9, 9, 9)) << "its own clear pixel stays clear";
}

}  // namespace
}  // namespace kz

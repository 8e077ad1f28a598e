// The table of what each picture cache and single picture reads: the names and folders both
// builds' loaders take from it, with the program and working folders apart so that the
// folder each file is found through shows.
#include "display/cache_sources.h"

#include <gtest/gtest.h>

#include <string>

#include "display/loaders.h"
#include "display/status_display.h"
#include "test_folder.h"
#include "world/state.h"

namespace kz {
namespace {

class CacheSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(program_.path());
        SetWorkingFolder(working_.path());
    }
    void TearDown() override {
        SetProgramFolder({});
        SetWorkingFolder({});
        ResetWorldState();
    }
    // The folder a path lies in: "program" or "working".
    std::string RootOf(const std::filesystem::path& file) const {
        const std::string f = file.string();
        if (f.starts_with(program_.path().string())) return "program";
        if (f.starts_with(working_.path().string())) return "working";
        return "elsewhere: " + f;
    }

    TestFolder program_{"kz-program"};
    TestFolder working_{"kz-working"};
};

struct SourceCase {
    const char* name;
    PictureCache* cache;
    Build build;
    int32_t set, frame;
    const char* file;  // the pack's base, or the loose file, as the game writes it
    const char* root;
};

class CacheSourceCaseTest : public CacheSourcesTest,
                            public ::testing::WithParamInterface<SourceCase> {};

TEST_P(CacheSourceCaseTest, NamesTheFileAndItsFolder) {
    const SourceCase& c = GetParam();
    BodyLook = 3;
    WeaponLook = 7;
    const CacheSource& source = SourceOf(*c.cache);
    ASSERT_EQ(source.cache, c.cache) << "every cache has its row";
    if (source.pack) {
        const PackFiles pack = SourcePack(source, c.build, c.set);
        EXPECT_EQ(pack.Name, c.file);
        EXPECT_EQ(RootOf(pack.Index), c.root);
        EXPECT_EQ(RootOf(pack.Data), c.root);
    } else {
        std::string name;
        const std::filesystem::path file = SourceFile(source, c.build, c.set, c.frame, &name);
        EXPECT_EQ(name, c.file);
        EXPECT_EQ(RootOf(file), c.root);
    }
}

constexpr Build S = Build::Sorvo, K = Build::Kelm;

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, CacheSourceCaseTest,
    ::testing::Values(
        SourceCase{"floor", &FloorTiles, S, 0, 4, "date\\floor", "program"},
        SourceCase{"floor_kelm", &FloorTiles, K, 0, 4, "date\\floor", "program"},
        SourceCase{"objects", &FjPictures, S, 3, 9, "date\\fj\\3", "program"},
        SourceCase{"monsters", &MonFrames, S, 5, 1, "Date\\Mon\\5", "working"},
        SourceCase{"monsters_kelm", &MonFrames, K, 5, 1, "Date\\Mon\\5", "program"},
        SourceCase{"npcs", &NpcFrames, K, 53, 1, "date\\NPC\\53", "program"},
        SourceCase{"body_by_look", &BodyFrames, S, 0, 9, "date\\Rpg\\3", "program"},
        SourceCase{"head", &HeadFrames, K, 0, 9, "date\\Rpg\\Head", "program"},
        SourceCase{"weapon_by_look", &WeaponFrames, K, 0, 9, "date\\weapon\\7", "program"},
        SourceCase{"items", &ItemPictures, S, 0, 32, "Date\\Item\\32.bmp", "working"},
        SourceCase{"items_kelm", &ItemPictures, K, 0, 32, "Date\\Item\\32.bmp", "working"},
        SourceCase{"death", &DeathFrames, S, 2, 3, "date\\Dead\\2\\3.bmp", "program"},
        SourceCase{"death_kelm", &DeathFrames, K, 2, 3, "date\\Dead\\2\\3.tga", "program"},
        SourceCase{"map_effects", &MagicSprites, S, 4, 1, "date\\mgc\\sp4\\1.bmp", "program"},
        SourceCase{"map_effects_kelm", &MagicSprites, K, 4, 1, "date\\mgc\\sp4\\1.tga", "program"},
        SourceCase{"skill", &SpellFrames, S, 2, 5, "date\\mgc\\2\\5.bmp", "program"},
        SourceCase{"skill_kelm", &SpellFrames, K, 2, 5, "date\\mgc\\2\\5.tga", "program"},
        SourceCase{"skill_9_kelm_keeps_bmp", &SpellFrames, K, 9, 1, "date\\mgc\\9\\1.bmp",
                   "program"},
        SourceCase{"skill_12_kelm_keeps_bmp", &SpellFrames, K, 12, 8, "date\\mgc\\12\\8.bmp",
                   "program"},
        SourceCase{"snow_kelm", &SpellFrames, K, 10, 3, "date\\mgc\\10\\3.tga", "program"},
        SourceCase{"digits", &DigitPics, K, 0, 0, "date\\Number\\0.bmp", "program"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheSourcesTest, WholeSetsLoadTheirBuildsFrameCounts) {
    const CacheSource& spells = SourceOf(SpellFrames);
    EXPECT_EQ(SourceFrameCount(spells, Build::Sorvo, 14), 8);
    EXPECT_EQ(SourceFrameCount(spells, Build::Kelm, 14), 0) << "no sprites of its own";
    EXPECT_EQ(SourceFrameCount(spells, Build::Kelm, 10), 3) << "the three snow flakes";
    EXPECT_EQ(SourceFrameCount(spells, Build::Kelm, 6), 0);
    EXPECT_EQ(SourceFrameCount(SourceOf(MagicSprites), Build::Kelm, 3), 4);
    EXPECT_EQ(SourceFrameCount(SourceOf(MagicSprites), Build::Sorvo, 0), 0);
    EXPECT_EQ(SourceFrameCount(SourceOf(DeathFrames), Build::Kelm, 1), kDeathFrames);
    EXPECT_EQ(SourceFrameCount(SourceOf(FloorTiles), Build::Kelm, 0), 1) << "one at a time";
    EXPECT_EQ(spells.hot_spots, &SpellOffs);
    EXPECT_EQ(SourceOf(MonFrames).kelm.counts_monster_textures, true);
    EXPECT_EQ(SourceOf(FloorTiles).kelm.surface_width, 48);
    EXPECT_EQ(SourceOf(FloorTiles).sorvo.surface_width, 0);
}

TEST_F(CacheSourcesTest, SinglePicturesOfTheGamePackAndLooseFiles) {
    EXPECT_EQ(SourceOf(SinglePicture::TargetBarFrame).game_picture, 16);
    EXPECT_EQ(SourceOf(SinglePicture::HudFrame).held_in, &HudFrame);
    EXPECT_EQ(SourceOf(SinglePicture::SpiritGlow).held_in, &SpiritGlowPic);
    std::string name;
    const SingleSource& icon = SourceOf(SinglePicture::SetIcon);
    EXPECT_EQ(RootOf(SingleFile(icon, Build::Sorvo, &name)), "working");
    EXPECT_EQ(name, "date\\mgc\\tz.dat");
    EXPECT_EQ(RootOf(SingleFile(icon, Build::Kelm, &name)), "program");
    EXPECT_EQ(name, "date\\mgc\\tz.tga");
    const SingleSource& glow = SourceOf(SinglePicture::SpiritGlow);
    EXPECT_EQ(RootOf(SingleFile(glow, Build::Sorvo, &name)), "working");
    EXPECT_EQ(RootOf(SingleFile(glow, Build::Kelm, &name)), "program");
    EXPECT_EQ(name, "date\\Mgc\\Sp.bmp");
}

}  // namespace
}  // namespace kz

// The Kelm display's opening, its splash, start-up, intro and ending screens and its map load
// in a headless window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/frame_painter.h"
#include "display/picture_cache.h"
#include "display/screens.h"
#include "display/sound_player.h"
#include "display3d/kelm_screens.h"
#include "kelm_window_fixture.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/save_template.h"
#include "platform/files/binary.h"
#include "world/monster_table.h"
#include "world/save_file.h"

namespace kz {
namespace {

constexpr Color kSplash5 = 0xE6C878;  // the fill of the sample's splash picture 5
constexpr Color kSplash6 = 0xB43C28;  // and of picture 6
constexpr Color kWhite = Rgb(255, 255, 255);

using KelmScreensTest = KelmWindowTest;

TEST_F(KelmScreensTest, OpenSetsTheKelmStartValues) {
    EXPECT_TRUE(KelmDisplayOpen());
    EXPECT_EQ(SpriteDriverInUse(), TestSpriteDriver());
    EXPECT_EQ(Running, 1);
    EXPECT_EQ(Fps, 0) << "the frame rate waits for the first second";
    EXPECT_EQ(FrameInterval, 25);
    EXPECT_EQ(SoundChannels, 8);
    EXPECT_EQ(Hero.PlayerTint.A, 255);
    EXPECT_EQ(Spirit.State, "停止");
    EXPECT_EQ(GameScreen->ClientRect().w, 720);
    EXPECT_EQ(FloorCanvas.width(), kFloorCanvasWidth);
    int32_t lit = 0;
    for (int32_t y = 0; y < kFloorCanvasHeight; y += 4) {
        for (int32_t x = 0; x < kFloorCanvasWidth; x += 4) lit += FloorCanvas.Pixel(x, y) != 0;
    }
    EXPECT_GT(lit, 100) << "filled from date\\Item\\1.bmp";
    EXPECT_THROW(CloseKelmDisplay(ExitStatus::Quit), KelmEnded);
    EXPECT_EQ(ended_, ExitStatus::Quit);
    EXPECT_FALSE(SpriteDeviceOpen());
}

TEST_F(KelmScreensTest, SplashFadesEachPictureInAndOutOver256Scenes) {
    struct Wait {
        int64_t presented;
        Color picture, around;
    };
    std::vector<Wait> waits;
    // The key hook doubles as a probe: it runs during the wait and notes the scene count and the
    // view. Returning true ends the wait; a wait that asked twice would add an entry and fail the
    // size check.
    hooks().KeyDown = [&](int) {
        const bool first = waits.empty();
        // The sample points lie 30 pixels inside each picture: (180, 170) gives (210, 200) and
        // (150, 120) gives (180, 150). The point (10, 10) is outside both and shows the
        // background.
        waits.push_back(
            {PresentedScenes(), Shown(first ? 210 : 180, first ? 200 : 150), Shown(10, 10)});
        return true;
    };
    ShowKelmSplash();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].presented, 256) << "picture 5 faded in";
    EXPECT_EQ(waits[0].picture, kSplash5) << "at (180, 170), as it is";
    EXPECT_EQ(waits[0].around, kWhite) << "the screen faded to white behind it";
    EXPECT_EQ(waits[1].presented, 3 * 256) << "out, and picture 6 in";
    EXPECT_EQ(waits[1].picture, kSplash6) << "at (150, 120)";
    EXPECT_EQ(PresentedScenes(), 4 * 256);
    EXPECT_EQ(Shown(180, 150), 0u) << "faded out to black";
    EXPECT_EQ(Shown(10, 10), 0u);
}

TEST_F(KelmScreensTest, StartUpLoadsTexturesShowsTheMenuAndTheVersion) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    // A monster hot spot that is no number counts 0 and is not reported in this build.
    std::string offsets = "x,3\r\n";
    for (int pair = 2; pair <= 208; ++pair) offsets += "2,-12\r\n";
    ASSERT_TRUE(WriteFileAtomic(root_ / "date" / "Mon" / "1.zb", offsets));
    // These files were written after SetUp opened the display, so remembered paths are dropped
    // before the loaders look for them.
    ClearPathCache();
    LoadKelmStartResources();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(TitlePicA.width(), 180);
    EXPECT_EQ(TitlePicA.height(), 40);
    EXPECT_EQ(TitlePicB.width(), 190);
    EXPECT_EQ(TitlePicB.height(), 190);
    EXPECT_EQ(KelmSingle(SinglePicture::HudFrame).width(), 160);
    EXPECT_EQ(KelmSingle(SinglePicture::SetIcon).width(), 37) << "date\\Mgc\\Tz.tga";
    EXPECT_FALSE(KelmSingle(SinglePicture::SpiritGlow).empty());
    EXPECT_TRUE(KelmSingle(SinglePicture::TargetBarFrame).empty()) << "no target bar frame";
    EXPECT_TRUE(HeadFrames.Loaded(0, 280));
    EXPECT_TRUE(DigitPics.Loaded(0, 10));
    EXPECT_EQ(MonOffs.At(1, 1), (HotSpot{0, 3}));
    EXPECT_TRUE(Get("MainMeun").Visible);
    // Counts pixels whose three channels are equal and above 128, in a box of 140 by 16. Asking
    // for more than 40 finds white text without depending on the exact glyph shapes.
    int light = 0;
    for (int32_t y = 420; y < 436; ++y) {
        for (int32_t x = 20; x < 160; ++x) {
            const Color c = Shown(x, y);
            light += RedOf(c) > 128 && RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c);
        }
    }
    EXPECT_GT(light, 40) << "the version text in white at (20, 420)";
    EXPECT_EQ(Shown(10, 410), 0u);
}

TEST_F(KelmScreensTest, IntroIsScaledTo400By200) {
    std::vector<bool> strips_during_wait;
    hooks().KeyDown = [&](int) {
        strips_during_wait.push_back(Get("PbkUp").Visible);
        return true;
    };
    ShowKelmIntroPicture();
    // Equality with {false} checks two things: the key was asked for once, and the strip was
    // hidden at that moment.
    EXPECT_EQ(strips_during_wait, std::vector<bool>{false});
    EXPECT_TRUE(Get("PbkUp").Visible);
    EXPECT_EQ(Shown(155, 105), 0x5A8CD2u) << "the intro's sky at (150, 100)";
    // From the corner (150, 100) a picture of 400 by 200 ends at x = 150 + 400 - 1 = 549 and y =
    // 100 + 200 - 1 = 299. The points (550, 300) and (149, 99) lie just outside its corners.
    EXPECT_NE(Shown(549, 299), 0u) << "420 by 250 made 400 by 200";
    EXPECT_EQ(Shown(550, 300), 0u);
    EXPECT_EQ(Shown(149, 99), 0u);
    EXPECT_EQ(clock_.now(), 10'000'000u) << "no sleep";
}

TEST_F(KelmScreensTest, EndingResetsTheTownProgressBeforeItSaves) {
    Hero.ID = "张三";
    Hero.ZhiYe = "战士";
    Hero.HP = 3, Hero.HpMax = 40, Hero.Mp = 1, Hero.MpMax = 20, Hero.Level = 1;
    Hero.MapS = 3;
    WriteNewSaveFile(SaveFilePath(Hero.ID), Hero.ID, Hero.ZhiYe);
    HeroSaveFile.clear();
    MapWidth[1] = 20;
    GameLevel = 1;
    Et[5] = 1;
    std::vector<std::string> order;
    // Logs MapS when the save file has been replaced, so the entry shows the value at the time of
    // saving. The key hook writes to the same list, which puts the save and the pictures in one
    // sequence.
    SetSaveStepHook([&](SaveStep step) {
        if (step != SaveStep::kReplaced) return;
        order.push_back("saved with MapS " + std::to_string(Hero.MapS));
    });
    hooks().KeyDown = [&](int) {
        order.push_back("picture " + std::to_string(Shown(151, 101)) + " at " +
                        std::to_string(clock_.now() - 10'000'000u));
        return true;
    };
    EXPECT_THROW(ShowKelmEnding(), KelmEnded);
    // The hook holds a reference to the local `order` and TearDown does not remove it, so it goes
    // before an ASSERT can leave the test.
    SetSaveStepHook({});
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "saved with MapS 0");
    EXPECT_NE(order[1], order[2]) << "three different pictures";
    EXPECT_NE(order[2], order[3]);
    EXPECT_NE(order[1].find(" at 0"), std::string::npos) << "the sleep comes after the wait";
    EXPECT_NE(order[2].find(" at 200"), std::string::npos);
    EXPECT_NE(order[3].find(" at 400"), std::string::npos);
    // Three pictures have two sleeps of 200 between them, hence 400 past the clock's start.
    EXPECT_EQ(clock_.now(), 10'000'400u) << "no sleep after the last picture";
    EXPECT_FALSE(Get("Pspt").Visible);
    const SavedHero saved = LoadSaveFile(SaveFilePath("张三"), "张三");
    EXPECT_EQ(saved.hero.MapS, 0);
    EXPECT_EQ(saved.et[5], 0);
    EXPECT_EQ(saved.et[20], 1);
    EXPECT_EQ(saved.main_map, 1);
}

TEST_F(KelmScreensTest, MapLoadShowsTheTitlesAndStartsTheMonsterTexturesAgain) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    ClearPathCache();
    LoadKelmStartResources();
    ASSERT_TRUE(LoadMonKinds(1));
    // Find loads a frame on demand. Filling both caches first gives the later checks for 0
    // something to prove.
    ASSERT_NE(MonFrames.Find(1, 1), nullptr);
    ASSERT_NE(FloorTiles.Find(0, 1), nullptr);
    // Set by hand, so that the reset to 0 shows without loading 250 textures.
    MonTexCount = 250;
    std::vector<bool> strips;
    // Replaces the fixture's event counter: each call notes whether the strip is visible, and the
    // load is expected to make three calls, all with it hidden.
    hooks().DoEvents = [&] { strips.push_back(Get("PbkUp").Visible); };
    LoadKelmMainMap(1);
    EXPECT_EQ(MainMap, 1);
    EXPECT_EQ(MonTexCount, 0);
    EXPECT_EQ(MonFrames.Loaded(1, 1), 0) << "the map caches are empty";
    EXPECT_EQ(FloorTiles.Loaded(0, 1), 0);
    EXPECT_EQ(strips, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Get("PbkUp").Visible);
    EXPECT_FALSE(Get("Psys2").Visible);
    EXPECT_EQ(Shown(260 + 20, 120 + 20), TitlePicB.Pixel(20, 20)) << "the logo at (260, 120)";
    EXPECT_EQ(Shown(500 + 20, 400 + 20), TitlePicA.Pixel(20, 20)) << "the text at (500, 400)";
    EXPECT_GT(MapWidth[1], 0);
}

}  // namespace
}  // namespace kz

// The splash, loading, intro and ending screens in a headless window.
#include "display/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/status_display.h"
#include "mkdata/writers/save_template.h"
#include "platform/core/random.h"
#include "screens_fixture.h"
#include "world/effect_slots.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

using ScreensTest = DisplayWindowTest;

constexpr Color kSplash5 = 0xE6C878;  // the fill of the sample's splash picture 5
constexpr Color kSplash6 = 0xB43C28;  // and of picture 6

TEST_F(ScreensTest, SplashShowsBothPicturesAndSetsTheRectangles) {
    WriteScreens();
    // The first white fill is presented before the rectangles are set: nothing reaches the
    // view then.
    ShowSplash();
    EXPECT_EQ(ViewRect, (Rect{96, 64, 720, 448}));
    // The window is the view plus one pixel on each side: 720 + 2 by 448 + 2.
    EXPECT_EQ(WindowRect.w, 722);
    EXPECT_EQ(WindowRect.h, 450);
    // Back buffer points include the margins of 96 and 64, view points do not. Picture 6's corner
    // (246, 184) is therefore view point (150, 120), the one that Shown is asked for below.
    EXPECT_EQ(BackBuffer.Pixel(246 + 30, 184 + 30), kSplash6) << "picture 6 at (246, 184)";
    EXPECT_EQ(BackBuffer.Pixel(100, 100), Rgb(255, 255, 255)) << "the white fill around it";
    EXPECT_EQ(Shown(150 + 30, 120 + 30), kSplash6);
    EXPECT_EQ(clock_.now(), 10'000'000u + 400) << "200 ms after each picture";
}

TEST_F(ScreensTest, SplashPictureSixSmallerThanFiveLeavesFiveAround) {
    WriteScreens(true);
    ShowSplash();
    // From (246, 184) a 20 x 20 picture ends at (265, 203). This point is inside it, and the next
    // one, (376, 314), lies well outside, where picture 5 must still show.
    EXPECT_EQ(BackBuffer.Pixel(250, 190), Rgb(9, 90, 9));
    EXPECT_EQ(BackBuffer.Pixel(276 + 100, 234 + 80), kSplash5);
}

TEST_F(ScreensTest, StartUpLoadsThePicturesShowsTheMenuAndTheVersionInsideTheView) {
    WriteScreens();
    // One value for each of a flake's three draws: 0.5 becomes Y 201, 0.25 becomes X 225 and 0.9
    // becomes picture 3.
    FixedRandom random({0.5, 0.25, 0.9});
    // The splash has to come first because it sets the view rectangle; until then nothing drawn
    // reaches the view.
    ShowSplash();
    LoadStartResources();
    EXPECT_EQ(TitlePicA.width(), 200);
    EXPECT_EQ(TitlePicB.height(), 150);
    EXPECT_EQ(HudFrame.width(), 160);
    EXPECT_EQ(ExpGauge.width(), 39);
    EXPECT_EQ(HpBar.width(), 100);
    EXPECT_EQ(TargetBarFrame.width(), 230);
    EXPECT_EQ(SetIcon.width(), 37);
    EXPECT_FALSE(SpiritGlowPic.empty());
    EXPECT_TRUE(Get("MainMeun").Visible);
    // Three draws per flake, in the order Y, X, picture.
    EXPECT_EQ(SnowFlakes[0].Y, 201);
    EXPECT_EQ(SnowFlakes[0].X, 225);
    EXPECT_EQ(SnowFlakes[0].Pic, 3);
    // A late flake still gets 0.9 for its picture only if the draws stay in step with the three
    // values, so one draw more or less per flake would show here.
    EXPECT_EQ(SnowFlakes[25].Pic, 3);
    // The version text: white, at view point (20, 420), on the black of the last fill; the
    // buffer's text colour stays the fill's black.
    int light = 0;
    for (int32_t y = 420; y < 436; ++y) {
        for (int32_t x = 20; x < 160; ++x) {
            Color c = Shown(x, y);
            // Counts grey to white pixels, so the softened edges of letters count too, while
            // coloured pixels do not.
            light += RedOf(c) > 128 && RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c);
        }
    }
    EXPECT_GT(light, 40);
    EXPECT_EQ(Shown(10, 410), Rgb(0, 0, 0));
    EXPECT_EQ(BackTextColor, Rgb(0, 0, 0));
}

TEST_F(ScreensTest, MissingPicturesAreReportedAndDrawNothing) {
    // No WriteScreens before this: the pictures cannot be loaded, and the white fill is what
    // remains.
    ShowSplash();
    EXPECT_FALSE(PictureFaults().empty());
    EXPECT_EQ(BackBuffer.Pixel(300, 300), Rgb(255, 255, 255));
}

TEST_F(ScreensTest, IntroHidesTheStripsWhileItShows) {
    WriteScreens();
    ShowSplash();
    std::vector<bool> strips_during_wait;
    // Samples a strip each time the wait pumps events, which is the only moment the test can look
    // while the intro is up.
    hooks().DoEvents = [&] { strips_during_wait.push_back(Get("PbkUp").Visible); };
    // Hidden beforehand, yet expected visible at the end: the intro shows all six controls
    // afterwards and does not restore their earlier state.
    Get("Pminimap").Visible = false;
    ShowIntroPicture();
    ASSERT_FALSE(strips_during_wait.empty());
    EXPECT_FALSE(strips_during_wait.back());
    for (const char* name : {"PbkUp", "PbkLeft", "PbkRight", "PBkDown1", "PbkDown2", "Pminimap"}) {
        EXPECT_TRUE(Get(name).Visible) << name;
    }
    EXPECT_EQ(Shown(150 + 5, 100 + 5), 0x5A8CD2u) << "the intro's sky at view (150, 100)";
    // The 400 ms are the splash's two waits, so the intro has added nothing to the clock.
    EXPECT_EQ(clock_.now(), 10'000'000u + 400) << "no sleep before the intro's wait";
}

// The unlocked value is Et[20]. The ending raises it to the level just finished, at most 2, and
// never lowers it: 0 at level 1 gives 1, but 2 at level 1 stays 2.
struct EndingCase {
    const char* what;
    int32_t unlocked_before;
    uint8_t level;
    int32_t unlocked_after;
};

class EndingTest : public DisplayWindowTest, public ::testing::WithParamInterface<EndingCase> {};

// The ending's order: story flags, return point, full HP and MP, the save, then the three
// pictures, then the end of the program.
TEST_P(EndingTest, UnlocksSavesThenShowsThePicturesAndEnds) {
    const EndingCase& c = GetParam();
    WriteScreens();
    ShowSplash();
    Hero.ID = "张三";
    Hero.ZhiYe = "战士";
    // HP and MP start far below their maxima so that the refill to 40 and 20 can be seen.
    Hero.HP = 3, Hero.HpMax = 40, Hero.Mp = 1, Hero.MpMax = 20, Hero.Level = 1;
    WriteNewSaveFile(SaveFilePath(Hero.ID), Hero.ID, Hero.ZhiYe);
    HeroSaveFile.clear();
    MapWidth[1] = 20;
    GameLevel = c.level;
    // The three other flags start non-zero to show that they are cleared, while Et[20] has to
    // survive the clearing.
    Et[5] = 1, Et[19] = 1, Et[20] = c.unlocked_before, Et[40] = 7;
    MainMap = 2, SubMap = 4;

    std::vector<std::string> order;
    // These checks run inside the save, at the step where the file has been replaced. They prove
    // that flags, return point and HP were set before saving, which checks after the ending could
    // not tell.
    SetSaveStepHook([&](SaveStep step) {
        if (step != SaveStep::kReplaced) return;
        order.push_back("saved");
        EXPECT_EQ(Et[5] + Et[19] + Et[40], 0);
        EXPECT_EQ(Et[20], c.unlocked_after);
        EXPECT_EQ(GoPoint.GoX, 13);
        EXPECT_EQ(Hero.HP, 40);
    });
    // Each picture waits for a key. The hook notes the colour at view point (150, 100), that is
    // (246 - 96, 164 - 64), plus one pixel, then reports a key so that the ending moves on.
    hooks().KeyDown = [&](int) {
        order.push_back("picture " + std::to_string(BackBuffer.Pixel(246 + 1, 164 + 1)));
        return true;
    };
    // The end of the program arrives as an exception, which lets the test go on and inspect the
    // state.
    EXPECT_THROW(ShowEnding(), ProcessEnded);
    // The hook refers to locals of this test, so it must not outlive them.
    SetSaveStepHook({});
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "saved");
    EXPECT_NE(order[1], order[2]) << "three different pictures";
    EXPECT_NE(order[2], order[3]);
    EXPECT_FALSE(Get("Pspt").Visible);
    EXPECT_EQ(Et[20], c.unlocked_after) << c.what;
    EXPECT_EQ(MainMap, 1);
    EXPECT_EQ(SubMap, 1);
    EXPECT_EQ(GoPoint.GoMain, 1);
    EXPECT_EQ(GoPoint.GoSub, 1);
    EXPECT_EQ(GoPoint.GoY, 13);
    EXPECT_EQ(Hero.Mp, 20);
    // Reads the file back, since the globals alone would not show that the new values were
    // written.
    SavedHero saved = LoadSaveFile(SaveFilePath("张三"), "张三");
    EXPECT_EQ(saved.et[20], c.unlocked_after);
    EXPECT_EQ(saved.et[5], 0);
    EXPECT_EQ(saved.go_point.GoX, 13);
    EXPECT_EQ(saved.main_map, 1);
}

// Tests are named by index because GoogleTest names may hold only letters, digits and underscores,
// and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Difficulties, EndingTest,
                         ::testing::Values(EndingCase{"difficulty 1 unlocks difficulty 2", 0, 1, 1},
                                           EndingCase{"difficulty 2 unlocks difficulty 3", 1, 2, 2},
                                           EndingCase{"difficulty 3 changes nothing more", 2, 3, 2},
                                           EndingCase{"difficulty 1 with 3 unlocked keeps it", 2, 1,
                                                      2}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace kz

// Opening, presenting and closing the Sorvo display in a headless window.
#include "display/display.h"

#include <gtest/gtest.h>

#include "display/sound_player.h"
#include "screens_fixture.h"
#include "world/state.h"

namespace kz {
namespace {

TEST(CloseDisplayTest, SafeWhenNothingWasOpened) {
    SetProcessEnd([](ExitStatus) { throw ProcessEnded{}; });
    ASSERT_FALSE(DisplayOpen());
    EXPECT_THROW(CloseDisplay(ExitStatus::Quit), ProcessEnded);
    EXPECT_THROW(CloseDisplay(ExitStatus::Quit), ProcessEnded) << "a second close is as safe";
    EXPECT_NO_THROW(Present());
    EXPECT_NO_THROW(FillAndPresent(Rgb(1, 2, 3)));
    SetProcessEnd({});
}

using DisplayTest = DisplayWindowTest;

TEST_F(DisplayTest, OpenSetsTheStartValuesAndMakesTheGameView) {
    EXPECT_TRUE(DisplayOpen());
    ASSERT_NE(GameScreen, nullptr);
    EXPECT_EQ(GameScreen, form_->Find("GameScreen"));
    EXPECT_EQ(GameScreen->Width, 722);
    EXPECT_EQ(GameScreen->Height, 450);
    EXPECT_EQ(GameScreen->ClientRect().w, kViewWidth);
    EXPECT_EQ(GameScreen->ClientRect().h, kViewHeight);
    EXPECT_EQ(BackBuffer.width(), 912);
    EXPECT_EQ(BackBuffer.height(), 576);
    EXPECT_EQ(Fps, 33);
    EXPECT_EQ(FrameInterval, 25);
    EXPECT_EQ(Running, -1);
    EXPECT_EQ(GamePause, 0);
    EXPECT_EQ(SoundChannels, 8);
    EXPECT_EQ(Spirit.Frame, 1);
    EXPECT_EQ(Spirit.State, "停止");
    EXPECT_TRUE(ViewRect.empty()) << "the splash sets the rectangles";
}

TEST_F(DisplayTest, OpenKeepsAGameViewTheWindowAlreadyHas) {
    // The fixture's display has to go first, so that the second form is opened from a closed
    // state.
    ReleaseDisplay();
    Form& other = CreateForm("Form2", "", 800, 600);
    Control& own = other.Add(ControlType::PictureBox, "GameScreen", Rect{40, 30, 100, 100});
    OpenDisplay(other);
    EXPECT_EQ(GameScreen, &own);
    EXPECT_EQ(own.Left, 40);
    // The control is found by its name; its place stays but its width of 100 is replaced.
    EXPECT_EQ(own.Width, 722);
}

TEST_F(DisplayTest, OnlyTheViewIsPresented) {
    Present();
    EXPECT_EQ(GameScreen->Presented, nullptr) << "nothing before the splash sets ViewRect";
    ViewRect = Rect{kViewOriginX, kViewOriginY, kViewWidth, kViewHeight};
    Fill(BackBuffer, Rgb(255, 0, 0));
    FillRect(BackBuffer, ViewRect, Rgb(0, 0, 200));
    // Marks the view's first and last pixels: 96 + 719 = 815 and 64 + 447 = 511. With red all
    // round the view, a copy shifted by even one pixel would miss these marks.
    BackBuffer.SetPixel(96, 64, Rgb(0, 255, 0));
    BackBuffer.SetPixel(815, 511, Rgb(0, 250, 0));
    Present();
    ASSERT_NE(GameScreen->Presented, nullptr);
    EXPECT_EQ(GameScreen->Presented->width(), kViewWidth);
    EXPECT_EQ(GameScreen->Presented->height(), kViewHeight);
    EXPECT_EQ(Shown(0, 0), Rgb(0, 255, 0));
    EXPECT_EQ(Shown(719, 447), Rgb(0, 250, 0));
    EXPECT_EQ(Shown(360, 200), Rgb(0, 0, 200));
    Surface view = CaptureControl(*GameScreen);
    EXPECT_EQ(view.Pixel(1, 1), Rgb(0, 255, 0)) << "inside the one-pixel border";
}

TEST_F(DisplayTest, FillAndPresentBlanksTheViewAndSetsTheTextColour) {
    ViewRect = Rect{kViewOriginX, kViewOriginY, kViewWidth, kViewHeight};
    Fill(BackBuffer, Rgb(9, 9, 9));
    FillAndPresent(Rgb(255, 255, 255));
    EXPECT_EQ(BackTextColor, Rgb(255, 255, 255));
    EXPECT_EQ(BackBuffer.Pixel(96, 64), Rgb(255, 255, 255));
    // The filled box runs from (96, 64) to (819, 539), so it is 724 by 476, while the view itself
    // ends at (815, 511).
    EXPECT_EQ(BackBuffer.Pixel(819, 539), Rgb(255, 255, 255)) << "the box reaches past the view";
    EXPECT_EQ(BackBuffer.Pixel(820, 540), Rgb(9, 9, 9));
    EXPECT_EQ(BackBuffer.Pixel(95, 63), Rgb(9, 9, 9));
    EXPECT_EQ(Shown(719, 447), Rgb(255, 255, 255));
}

TEST_F(DisplayTest, CloseReleasesEverythingAndEnds) {
    FloorTiles.Entry(0, 1)->Loaded = 1;
    EXPECT_THROW(CloseDisplay(ExitStatus::Quit), ProcessEnded);
    EXPECT_FALSE(DisplayOpen());
    EXPECT_TRUE(BackBuffer.empty());
    EXPECT_EQ(GameScreen, nullptr);
    EXPECT_EQ(FloorTiles.Loaded(0, 1), 0);
}

}  // namespace
}  // namespace kz

// Frames of the sample game: the sample folder's main map loaded, the hero and the monsters
// on one of its sub-maps, and the composer drawing them from the sample pictures. Set
// KZ_SAMPLE_FRAME_BMP to a file name to keep the last frame's view as a picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/frame_composer.h"
#include "display/loaders.h"
#include "display/map_loader.h"
#include "display/sorvo_painter.h"
#include "display/status_display.h"
#include "mkdata/writers/items.h"
#include "platform/draw2d/picture.h"
#include "sample_frame_checks.h"
#include "sample_pose.h"
#include "screens_fixture.h"

namespace kz {
namespace {

using SampleFrameTest = DisplayWindowTest;

TEST_F(SampleFrameTest, DrawsFloorObjectsMonstersAndTheStatusDisplay) {
    ASSERT_TRUE(WriteSampleGameFolder(root_));
    ShowSplash();
    LoadStartResources();
    // Every start-up picture and hot-spot file of the sample folder is there.
    EXPECT_TRUE(PictureFaults().empty()) << PictureFaults().front();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_TRUE(HeadFrames.Loaded(0, 280));
    ASSERT_TRUE(scene::PoseSampleFrame(LoadMainMap)) << "monsters and objects on sub-map 2";

    for (int frame = 0; frame < 3; ++frame) DrawFrame();

    EXPECT_TRUE(PictureFaults().empty()) << PictureFaults().front();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    // Every kind of sample picture shows: many colours across the view.
    ASSERT_TRUE(GameScreen->Presented);
    EXPECT_GT(scene::ColoursIn(*GameScreen->Presented), 20u);
    // The status panel's first pixel is the panel's own wherever it is not transparent.
    if (HudFrame.Pixel(0, 0) != 0) {
        EXPECT_EQ(Shown(20, 20), HudFrame.Pixel(0, 0));
    }
    if (const char* file = std::getenv("KZ_SAMPLE_FRAME_BMP")) {
        EXPECT_TRUE(SaveBmp(*GameScreen->Presented, file));
    }
}

TEST_F(SampleFrameTest, EachThingIsSeenOnTheCellWhereTheRulesHaveIt) {
    ASSERT_TRUE(WriteSampleGameFolder(root_) && WriteItems(root_));
    ASSERT_TRUE(sample_frame::WriteUnseenLook(root_));
    ShowSplash();
    LoadStartResources();
    ASSERT_TRUE(LoadMonKinds(1));
    LoadMainMap(1);
    EnterSubMap(2);
    sample_frame::CheckEachThingIsSeenOnItsCell(
        [] {
            DrawFrame();
            return *GameScreen->Presented;
        },
        SetBodyLook);
    EXPECT_TRUE(PictureFaults().empty()) << PictureFaults().front();
}

TEST_F(SampleFrameTest, TextsReadOnThePicturesUnderThem) {
    ASSERT_TRUE(WriteSampleGameFolder(root_) && WriteItems(root_));
    ShowSplash();
    LoadStartResources();
    ASSERT_TRUE(LoadMonKinds(1));
    sample_frame::CheckTextsRead(SorvoPainter(), LoadMainMap);
}

}  // namespace
}  // namespace kz

// Frames of the sample game in the Kelm build: the sample folder's main map loaded, the hero
// and the monsters on one of its sub-maps, and the Kelm composer drawing them from the sample
// textures. Set KZ_KELM_FRAME_BMP to a file name to keep the last frame's view as a picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/sample_frame_checks.h"
#include "display/sample_pose.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "kelm_window_fixture.h"
#include "platform/draw2d/picture.h"
#include "world/equipment_set.h"

namespace kz {
namespace {

using KelmSampleFrameTest = KelmWindowTest;

TEST_F(KelmSampleFrameTest, DrawsTheSampleMapWithItsTexturesAndStatusDisplay) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    ClearPathCache();
    hooks().ChooseSetColour = ChooseSetColour;
    LoadKelmStartResources();
    ASSERT_TRUE(scene::PoseSampleFrame(LoadKelmMainMap)) << "monsters and objects on sub-map 2";
    SetLevel = kSetBonusLevel;  // the Kelm build's set aura
    ChooseSetColour("圣尊");

    for (int frame = 0; frame < 3; ++frame) DrawKelmFrame();

    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    // Every kind of sample picture shows: many colours across the view.
    ASSERT_TRUE(GameScreen->Presented);
    EXPECT_GT(scene::ColoursIn(*GameScreen->Presented), 20u);
    EXPECT_EQ(PresentedScenes(), 2 + 1 + 3) << "the start-up's two scenes, the map's, the frames";
    if (const char* file = std::getenv("KZ_KELM_FRAME_BMP")) {
        EXPECT_TRUE(SaveBmp(*GameScreen->Presented, file));
    }
}

TEST_F(KelmSampleFrameTest, EachThingIsSeenOnTheCellWhereTheRulesHaveIt) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    ASSERT_TRUE(sample_frame::WriteUnseenLook(root_));
    ClearPathCache();
    LoadKelmStartResources();
    ASSERT_TRUE(LoadMonKinds(1));
    LoadKelmMainMap(1);
    EnterSubMap(2);
    sample_frame::CheckEachThingIsSeenOnItsCell(
        [] {
            DrawKelmFrame();
            return *GameScreen->Presented;
        },
        SetBodyLook);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(KelmSampleFrameTest, TextsReadOnThePicturesUnderThem) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    ClearPathCache();
    LoadKelmStartResources();
    ASSERT_TRUE(LoadMonKinds(1));
    sample_frame::CheckTextsRead(KelmPainter(), LoadKelmMainMap);
}

}  // namespace
}  // namespace kz

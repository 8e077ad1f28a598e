// The frame composer's scene drawn through the Kelm painter: the software sprite device (or
// the renderer the test run asks for) at the view's size, the scene's pictures as textures,
// every monster white and opaque, and the floor canvas filled with the colour that was there
// before.
#pragma once

#include <gtest/gtest.h>

#include "display/composer_scene.h"
#include "display/display.h"
#include "display/loaders.h"
#include "display/status_display.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_scene.h"
#include "display3d/kelm_textures.h"
#include "platform/sprite/device.h"
#include "platform/ui/window.h"
#include "test_sprite_driver.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

class KelmFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitUi());  // a GPU renderer needs the video driver
        hooks() = Hooks{};
        SetSpriteDriver(TestSpriteDriver());
        ASSERT_TRUE(OpenSpriteDevice(kViewWidth, kViewHeight));
        ASSERT_EQ(SpriteDriverInUse(), TestSpriteDriver());
        PoseKelmScene();
    }
    void TearDown() override {
        ForgetKelmScene();
        SetSpriteDriver("");
    }

public:
    // The scene's pictures as textures of the open device, the golden scene with white opaque
    // monsters, and the floor canvas in the colour that was there before.
    static void PoseKelmScene() {
        ResetEffectSlots();
        UseKelmLoaders();
        scene::LoadScenePictures();
        scene::PutKelmSinglePictures();
        scene::BuildGoldenScene();
        for (int32_t k = 1; k <= 3; ++k) Mons[k].R = Mons[k].G = Mons[k].B = Mons[k].A = 255;
        for (int32_t k = 1; k <= 2; ++k) {
            MonKinds[k].R = MonKinds[k].G = MonKinds[k].B = MonKinds[k].A = 255;
        }
        FloorCanvas = Surface(kFloorCanvasWidth, kFloorCanvasHeight, scene::kBefore);
        SetIconAlpha = 0;
        SetIconColour = SetIconColourRec{255, 255, 255};
    }
    // Its pictures, the device and the world state gone again.
    static void ForgetKelmScene() {
        hooks() = Hooks{};
        EmptyAllCaches();
        ReleaseKelmSinglePictures();
        ReleaseStatusPictures();
        FloorCanvas = Surface();
        CloseSpriteDevice();
        UseSorvoLoaders();
        SetIconAlpha = 0;
        SetIconColour = SetIconColourRec{};
        ResetWorldState();
        ResetEffectSlots();
    }

protected:
    // Draws one frame and reads the view back.
    void Draw() {
        DrawKelmFrame();
        ASSERT_TRUE(ReadBackTarget(view_));
    }
    Color At(int32_t x, int32_t y) const { return view_.Pixel(x, y); }

    Surface view_;
};

}  // namespace kz

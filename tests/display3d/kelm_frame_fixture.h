// The frame composer's scene drawn through the Kelm painter: the software sprite device at
// the view's size, the scene's pictures as textures, every monster white and opaque, and the
// floor canvas filled with the colour that was there before.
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
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

class KelmFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        hooks() = Hooks{};
        SetSpriteDriver("software");
        ASSERT_TRUE(OpenSpriteDevice(kViewWidth, kViewHeight));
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
    void TearDown() override {
        hooks() = Hooks{};
        EmptyAllCaches();
        ReleaseKelmSinglePictures();
        ReleaseStatusPictures();
        FloorCanvas = Surface();
        CloseSpriteDevice();
        SetSpriteDriver("");
        UseSorvoLoaders();
        SetIconAlpha = 0;
        SetIconColour = SetIconColourRec{};
        ResetWorldState();
        ResetEffectSlots();
    }

    // Draws one frame and reads the view back.
    void Draw() {
        DrawKelmFrame();
        ASSERT_TRUE(ReadBackTarget(view_));
    }
    Color At(int32_t x, int32_t y) const { return view_.Pixel(x, y); }

    Surface view_;
};

}  // namespace kz

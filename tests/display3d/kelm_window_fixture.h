// A game window for the Kelm display's tests: a temporary game folder with the sample's
// folders, item pictures and screen pictures, SDL's dummy video, the main window with a
// hidden start menu and the border strips, the Kelm display opened on the software
// renderer (or the one the test run asks for), a manual clock and keys that are always down (so
// every wait for a key returns).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/loaders.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_textures.h"
#include "platform/core/clock.h"
#include "platform/files/paths.h"
#include "platform/sprite/device.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "test_folder.h"
#include "test_sprite_driver.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

// The sample's folders, item pictures and screen pictures (what the Kelm display opens
// with), and the whole sample folder with the Kelm build's pictures.
bool WriteKelmScreenFiles(const std::filesystem::path& root);
bool WriteKelmSampleFolder(const std::filesystem::path& root);

// Thrown by the replaced process end, so a test sees where the program would have ended.
struct KelmEnded {};

class KelmWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitUi());
        ResetWorldState();
        EmptyAllCaches();
        ASSERT_TRUE(WriteKelmScreenFiles(root_));
        ClearPathCache();
        SetMessageBoxHook([this](const MsgBoxRequest& r) {
            boxes_.push_back(r.text);
            return kMsgOk;
        });
        SetProcessEnd([this](ExitStatus status) {
            ended_ = status;
            throw KelmEnded{};
        });
        SetSpriteDriver(TestSpriteDriver());
        hooks() = Hooks{};
        hooks().KeyDown = [](int) { return true; };
        hooks().DoEvents = [this] { ++events_; };
        UseKelmLoaders();
        form_ = &CreateForm("Form1", "KZVelden KELM模式", 800, 600);
        for (const char* name : {"PbkUp", "PbkLeft", "PbkRight", "PBkDown1", "PbkDown2", "Pminimap",
                                 "Pspt", "MainMeun", "Psys2"}) {
            form_->Add(ControlType::PictureBox, name, Rect{0, 500, 10, 10}).Visible =
                std::string(name) != "MainMeun";
        }
        form_->Show();
        OpenKelmDisplay(*form_);
        ASSERT_EQ(SpriteDriverInUse(), TestSpriteDriver());
    }
    void TearDown() override {
        ReleaseKelmDisplay();
        UseSorvoLoaders();
        SetTextureFailure({});
        SetTextureBudget(TexturePool::Default, 0);
        SetTextureBudget(TexturePool::Managed, 0);
        SetSpriteDriver("");
        hooks() = Hooks{};
        SetProcessEnd({});
        SetMessageBoxHook({});
        DestroyAllForms();
        MonTexCount = 0;
        ResetWorldState();
    }

    // The presented view (720 by 448), as the game view shows it.
    Color Shown(int32_t x, int32_t y) const {
        return GameScreen->Presented ? GameScreen->Presented->Pixel(x, y) : 0xFFFFFFFF;
    }
    Control& Get(const char* name) const { return form_->Get(name); }

    TestGameFolder folder_{"kz-kelm"};
    const std::filesystem::path root_ = folder_.path();
    ManualClock clock_;
    Form* form_ = nullptr;
    int events_ = 0;
    std::vector<std::string> boxes_;   // every message box's text, in order
    std::optional<ExitStatus> ended_;  // the status the process would have ended with
};

}  // namespace kz

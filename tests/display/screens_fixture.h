// A game window for the display's tests: on top of the temporary game folder of the picture
// tests, SDL's dummy video, the main window with a hidden start menu and the border strips,
// an opened display, a manual clock and keys that are always down (so every wait for a key
// returns).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/loaders.h"
#include "display/picture_cache.h"
#include "display/screens.h"
#include "display_data_fixture.h"
#include "platform/core/clock.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

// The sample's screen pictures written under `root` (kept apart from the display's headers:
// the writers' colour type and the surfaces' colour function share a name). With
// `small_splash`, splash picture 6 is a 20 by 20 square of (9, 90, 9).
bool WriteScreenFixture(const std::filesystem::path& root, bool small_splash = false);

// The sample game folder's folders, pictures, monster tables, maps and screen pictures.
bool WriteSampleGameFolder(const std::filesystem::path& root);

// Thrown by the replaced process end, so a test sees where the program would have ended.
struct ProcessEnded {};

class DisplayWindowTest : public DisplayDataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitUi());
        DisplayDataTest::SetUp();
        SetProcessEnd([this](ExitStatus status) {
            ended_ = status;
            throw ProcessEnded{};
        });
        hooks() = Hooks{};
        hooks().KeyDown = [](int) { return true; };
        hooks().DoEvents = [this] { ++events_; };
        form_ = &CreateForm("Form1", "KZVelden SORVO模式", 800, 600);
        for (const char* name : {"PbkUp", "PbkLeft", "PbkRight", "PBkDown1", "PbkDown2", "Pminimap",
                                 "Pspt", "MainMeun"}) {
            form_->Add(ControlType::PictureBox, name, Rect{0, 500, 10, 10}).Visible =
                std::string(name) != "MainMeun";
        }
        form_->Show();
        OpenDisplay(*form_);
    }
    void TearDown() override {
        ReleaseDisplay();
        hooks() = Hooks{};
        SetProcessEnd({});
        DestroyAllForms();
        DisplayDataTest::TearDown();
        ResetWorldState();
    }

    void WriteScreens(bool small_splash = false) {
        ASSERT_TRUE(WriteScreenFixture(root_, small_splash));
    }
    // The presented view (720 by 448), as the game view shows it.
    Color Shown(int32_t x, int32_t y) const {
        return GameScreen->Presented ? GameScreen->Presented->Pixel(x, y) : 0xFFFFFFFF;
    }
    Control& Get(const char* name) const { return form_->Get(name); }

    ManualClock clock_;
    Form* form_ = nullptr;
    int events_ = 0;
    std::optional<ExitStatus> ended_;  // the status the process would have ended with
};

}  // namespace kz

#include "display/display.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "display/frame_composer.h"
#include "display/loaders.h"
#include "display/screens.h"
#include "display/sound_player.h"
#include "display/status_display.h"
#include "platform/core/random.h"
#include "platform/draw2d/font.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

Surface BackBuffer;
Rect ViewRect;
Rect WindowRect;
Rect SrcRect;
int32_t DrawX = 0, DrawY = 0;
Color BackTextColor = 0;
Control* GameScreen = nullptr;

namespace {

bool display_open = false;                    // set by OpenDisplay, cleared by the release
std::function<void(ExitStatus)> process_end;  // a test's replacement of the process end
constexpr const char* kGameScreenName = "GameScreen";

}  // namespace

Control& MakeGameScreen(Form& form) {
    Control* screen = form.Find(kGameScreenName);
    if (screen == nullptr) {
        screen = &form.Add(ControlType::PictureBox, kGameScreenName,
                           Rect{0, 0, kGameScreenWidth, kGameScreenHeight});
    }
    // A control the form already had keeps its place but is brought to the same border and size as
    // a new one: 720 + 2 by 448 + 2 pixels.
    screen->BorderStyle = 1;
    screen->Move(Rect{screen->Left, screen->Top, kGameScreenWidth, kGameScreenHeight});
    return *screen;
}

void SetDisplayStartValues() {
    SoundChannels = 8;
    FrameInterval = 25;
    GamePause = 0;
    Spirit.Frame = 1;
    Spirit.State = "停止";
}

void OpenDisplay(Form& form) {
    Randomize();
    GameScreen = &MakeGameScreen(form);
    SetDisplayStartValues();
    Fps = 33;
    Running = -1;
    BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight);
    BackTextColor = 0;
    display_open = true;
}

bool DisplayOpen() {
    return display_open;
}

void Present() {
    if (GameScreen == nullptr || ViewRect.empty() || BackBuffer.empty()) return;
    Present(BackBuffer, ViewRect, *GameScreen);
}

void FillAndPresent(Color color) {
    // The colour stays set afterwards, so DrawBackText would write in the colour of the fill until
    // BackTextColor is changed.
    BackTextColor = color;
    // The box reaches past the view's right and bottom edges; only the view is ever seen.
    FillRect(BackBuffer, Rect{96, 64, 820 - 96, 540 - 64}, color);
    Present();
}

void DrawBackText(int32_t x, int32_t y, std::string_view text) {
    DrawText(BackBuffer, x, y, text, BackTextColor, TextStyle{kBackBufferTextPoints});
}

void ReleaseDisplay() {
    EmptyAllCaches();
    ReleaseStartPictures();
    CloseFonts();
    BackBuffer = Surface();
    ViewRect = Rect{};
    WindowRect = Rect{};
    SrcRect = Rect{};
    GameScreen = nullptr;
    display_open = false;
}

void CloseDisplay(ExitStatus status) {
    ReleaseDisplay();
    EndProcess(status);
}

void EndProcess(ExitStatus status) {
    if (process_end) process_end(status);
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(status));
}

void SetProcessEnd(std::function<void(ExitStatus)> end) {
    process_end = std::move(end);
}

}  // namespace kz

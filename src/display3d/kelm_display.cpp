#include "display3d/kelm_display.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>

#include "display/display.h"
#include "display/loaders.h"
#include "display/picture_pack.h"
#include "display/screens.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "display3d/kelm_textures.h"
#include "platform/core/random.h"
#include "platform/draw2d/font.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/sprite/file_image.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

Surface FloorCanvas;

namespace {

bool display_open = false;  // set by OpenKelmDisplay, cleared by the release
int64_t presented = 0;      // scenes presented since the display opened
Surface view;               // a target of another size than the game view, read back

// The floor canvas's first picture: date\Item\1.bmp scaled to the whole canvas. The floor
// pass overwrites it.
void FillFloorCanvas() {
    FloorCanvas = Surface(kFloorCanvasWidth, kFloorCanvasHeight);
    LoadFileIntoSurface(FloorCanvas, ProgramPath("date\\Item\\1.bmp"));
}

}  // namespace

Tint PackColour(int32_t r, int32_t g, int32_t b, int32_t a) {
    return MakeTint(r, g, b, a);
}

void OpenKelmDisplay(Form& form) {
    Randomize();
    GameScreen = &MakeGameScreen(form);
    const Rect inside = GameScreen->ClientRect();
    std::string error;
    if (!OpenSpriteDevice(inside.w, inside.h, &error)) {
        std::fprintf(stderr, "no sprite device: %s\n", error.c_str());
        MsgBox("游戏无法打开KELM模式的显示：" + error, MsgBoxButtons::Ok);
        EndProcess(ExitStatus::Fatal);
    }
    display_open = true;
    presented = 0;
    FillFloorCanvas();
    SetDisplayStartValues();
    Running = 1;
    Hero.PlayerTint = TintRec{255, 255, 255, 255};
}

bool KelmDisplayOpen() {
    return display_open;
}

void PresentScene() {
    // Counted before the check for a view, so scenes count even when there is no game screen to
    // show them.
    ++presented;
    if (GameScreen == nullptr) return;
    const Rect inside = GameScreen->ClientRect();
    const Rect drawn = TargetBounds();
    if (drawn.w == inside.w && drawn.h == inside.h) {
        // The target is read back straight into the view the game screen shows.
        if (ReadBackTarget(PresentedView(*GameScreen))) ShowPresented(*GameScreen);
    } else if (ReadBackTarget(view)) {
        Present(view, view.bounds(), *GameScreen);
    }
}

int64_t PresentedScenes() {
    return presented;
}

void DrawTextAt(std::string_view text, Tint colour, float left, float top, int32_t right,
                int32_t bottom) {
    const auto x = static_cast<int32_t>(std::lrint(left));
    const auto y = static_cast<int32_t>(std::lrint(top));
    std::optional<Rect> clip;
    if (right > x && bottom > y) clip = Rect{x, y, right - x, bottom - y};
    const double points = clip ? KelmTextPointsFor(text, clip->w) : kKelmTextPoints;
    DrawSpriteText(text, x, y, colour, TextStyle{points}, clip);
}

double KelmTextPointsFor(std::string_view text, int32_t width) {
    // Texts come back every frame, each in the same rectangle: each is measured once, and
    // found again without making a key.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Fit {
        int32_t width;
        double points;
    };
    static std::unordered_map<std::string, Fit, Hash, std::equal_to<>> fitted;
    if (auto it = fitted.find(text); it != fitted.end() && it->second.width == width) {
        return it->second.points;
    }
    if (fitted.size() > 4096) fitted.clear();
    double points = kKelmTextPoints;
    while (points - 0.5 >= kKelmSmallestTextPoints && TextWidth(text, TextStyle{points}) > width) {
        points -= 0.5;
    }
    fitted.insert_or_assign(std::string(text), Fit{width, points});
    return points;
}

void ReleaseKelmDisplay() {
    // Caches and single pictures are emptied before CloseSpriteDevice, while the device their
    // textures came from is still open.
    EmptyAllCaches();
    ReleaseKelmSinglePictures();
    TitlePicA = Surface();
    TitlePicB = Surface();
    FloorCanvas = Surface();
    view = Surface();
    CloseSpriteDevice();
    CloseFonts();
    GameScreen = nullptr;
    display_open = false;
}

void CloseKelmDisplay(ExitStatus status) {
    ReleaseKelmDisplay();
    EndProcess(status);
}

}  // namespace kz

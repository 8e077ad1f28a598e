#include "display3d/kelm_screens.h"

#include "display/cache_sources.h"
#include "display/display.h"
#include "display/loaders.h"
#include "display/map_loader.h"
#include "display/picture_pack.h"
#include "display/screens.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_textures.h"
#include "platform/core/clock.h"
#include "platform/ui/controls.h"
#include "world/game_loop.h"
#include "world/hooks.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr uint32_t kPictureSleepMs = 200;
constexpr Tint kBlack{0, 0, 0, 255};
constexpr int32_t kTitleAx = 500, kTitleAy = 400;  // TitlePicA, the loading text
constexpr int32_t kTitleBx = 260, kTitleBy = 120;  // TitlePicB, the loading logo
constexpr int32_t kStoryX = 150, kStoryY = 100;    // the intro and ending pictures
constexpr int32_t kStoryW = 400, kStoryH = 200;

void DoEventsOnce() {
    CallHook(hooks().DoEvents);
}

// Null when there is no game screen, when it has no form or when the form has no such control, so
// callers test the result before using it.
Control* WindowControl(const char* name) {
    if (GameScreen == nullptr || GameScreen->form() == nullptr) return nullptr;
    return GameScreen->form()->Find(name);
}

// Picture n of the game pack scaled into an image surface of the given size.
Surface GameSurface(int32_t n, int32_t w, int32_t h) {
    // The surface is made at its final size first, because LoadPackIntoSurface scales the picture
    // to the size it finds.
    Surface picture(w, h);
    LoadPackIntoSurface(picture, ProgramPack(kGamePack), n);
    return picture;
}

// A blank screen with the surface copied whole to (x, y), presented.
void ShowSurface(const Surface& picture, int32_t x, int32_t y) {
    ClearTarget(kBlack);
    CopySurfaceToTarget(picture, picture.bounds(), x, y);
    PresentScene();
}

// The loading screen: a blank screen with both title pictures.
void ShowTitlePictures() {
    ClearTarget(kBlack);
    CopySurfaceToTarget(TitlePicA, TitlePicA.bounds(), kTitleAx, kTitleAy);
    CopySurfaceToTarget(TitlePicB, TitlePicB.bounds(), kTitleBx, kTitleBy);
    PresentScene();
}

// One step of a splash fade: the screen and the picture in grey v.
void FadeStep(const Texture& picture, int32_t x, int32_t y, int32_t v) {
    const Tint grey = PackColour(v, v, v, 255);
    // The clear takes the same grey as the picture, so the background moves between black at 0 and
    // white at 255 along with it.
    ClearTarget(grey);
    DrawSprite(picture, static_cast<float>(x), static_cast<float>(y), grey);
    PresentScene();
}

}  // namespace

void ShowKelmSplash() {
    Texture first, second;
    LoadPackTexture(first, ProgramPack(kGamePack), 5);
    LoadPackTexture(second, ProgramPack(kGamePack), 6);
    DoEventsOnce();
    struct Shown {
        const Texture& picture;
        int32_t x, y;
    };
    for (const Shown& s : {Shown{first, 180, 170}, Shown{second, 150, 120}}) {
        for (int32_t v = 0; v <= 255; ++v) FadeStep(s.picture, s.x, s.y, v);
        DoEventsOnce();
        WaitForKey();
        for (int32_t v = 255; v >= 0; --v) FadeStep(s.picture, s.x, s.y, v);
    }
}

void LoadKelmStartResources() {
    TitlePicA = GameSurface(8, 180, 40);
    TitlePicB = GameSurface(7, 190, 190);
    DoEventsOnce();
    ShowTitlePictures();
    DoEventsOnce();

    LoadHeadFrames();
    LoadNpcOffsets();
    LoadMonOffsets(OffsetConversion::Silent);
    LoadKelmSinglePictures();
    PlaceSnowFlakes();

    ClearTarget(kBlack);
    DrawTextAt(kVersionText, PackColour(255, 255, 255, 255), 20, 420, 800, 20);
    PresentScene();
    if (Control* menu = WindowControl("MainMeun")) menu->Visible = true;
    DoEventsOnce();
}

void ShowKelmIntroPicture() {
    ShowBorderStrips(false);
    const Surface intro = GameSurface(1, kStoryW, kStoryH);
    DoEventsOnce();
    ShowSurface(intro, kStoryX, kStoryY);
    DoEventsOnce();
    WaitForKey();
    ShowBorderStrips(true);
}

void ShowKelmEnding() {
    ShowBorderStrips(false);
    EndPlaythrough();
    Hero.MapS = 0;  // the town progress starts again with the next playthrough
    SaveGame();
    if (Control* dialogue = WindowControl("Pspt")) dialogue->Visible = false;
    DoEventsOnce();
    for (int32_t n : {2, 3, 4}) {
        const Surface picture = GameSurface(n, kStoryW, kStoryH);
        if (n == 2) DoEventsOnce();
        ShowSurface(picture, kStoryX, kStoryY);
        DoEventsOnce();
        WaitForKey();
        if (n != 4) SleepMs(kPictureSleepMs);
    }
    CloseKelmDisplay(ExitStatus::Quit);
}

void LoadKelmMainMap(int32_t m) {
    ShowMapStrips(false);
    DoEventsOnce();
    MainMap = m;
    DoEventsOnce();
    // Shown before the caches are emptied and the map is read, so that the loading screen stands
    // during the slow part.
    ShowTitlePictures();
    DoEventsOnce();
    EmptyMapCaches();
    // Goes back to 0 with the caches, because LoadPackTextureRetry uses this count to decide
    // whether dropping monster frames is worth a try.
    MonTexCount = 0;
    ReadMainMap(m);
    ShowMapStrips(true);
}

}  // namespace kz

#include "display/screens.h"

#include <array>

#include "display/cache_sources.h"
#include "display/display.h"
#include "display/loaders.h"
#include "display/picture_cache.h"
#include "display/picture_pack.h"
#include "display/status_display.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/draw2d/font.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "world/effect_slots.h"
#include "world/game_loop.h"
#include "world/hooks.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {

Surface TitlePicA;
Surface TitlePicB;

namespace {

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr uint32_t kPictureSleepMs = 200;
// The main window's border strips round the game view, hidden while a full picture shows.
constexpr std::array<const char*, 6> kBorderStrips = {"PbkUp",    "PbkLeft",  "PbkRight",
                                                      "PBkDown1", "PbkDown2", "Pminimap"};

void DoEventsOnce() {
    CallHook(hooks().DoEvents);
}

// Picture n of the game pack; a missing one is reported once and leaves an empty picture,
// which draws nothing.
Surface GamePicture(int32_t n) {
    Surface picture;
    PictureDesc desc;
    std::string error;
    PackFiles pack = ProgramPack(kGamePack);
    PictureResult result = LoadPackPicture(picture, desc, pack, n, &error);
    if (result == PictureResult::ConvertFailed) {
        PictureConversionFailed(pack.Name + " " + StrInt(n) + ": " + error);
    }
    if (result != PictureResult::Ok) {
        ReportPictureFault(pack.Name + "#" + StrInt(n), error);
        return Surface();
    }
    return picture;
}

// A single picture of the status display; a missing one is reported once and draws nothing.
Surface LoadSingle(const SingleSource& source) {
    if (source.game_picture > 0) return GamePicture(source.game_picture);
    Surface picture;
    PictureDesc desc;
    std::string name, error;
    const std::filesystem::path file = SingleFile(source, Build::Sorvo, &name);
    if (LoadPictureFile(picture, desc, file, 0, &error) != PictureResult::Ok) {
        ReportPictureFault(name, error);
        return Surface();
    }
    return picture;
}

Control* WindowControl(const char* name) {
    if (GameScreen == nullptr || GameScreen->form() == nullptr) return nullptr;
    return GameScreen->form()->Find(name);
}

// A screen picture copied plain, whole, at a fixed place of BackBuffer.
void CopyScreenPicture(const Surface& picture, int32_t x, int32_t y) {
    Blit(BackBuffer, x, y, picture, BlitMode::Plain);
}

// The ending's story flags: all cleared but the unlocked difficulty, which goes one step on.
void EndStoryFlags() {
    // The loop reaches index kStoryFlagCount itself, so Et must hold kStoryFlagCount + 1 elements.
    for (int k = 0; k <= kStoryFlagCount; ++k) {
        if (k != 20) Et[k] = 0;
    }
    // The two tests run in turn: at GameLevel 2 a value of 0 becomes 1 and then 2 in the same
    // call, while at other levels it stops at 1.
    if (Et[20] == 0) Et[20] = 1;
    if (Et[20] == 1 && GameLevel == 2) Et[20] = 2;
}

}  // namespace

void ShowBorderStrips(bool visible) {
    for (const char* name : kBorderStrips) {
        if (Control* c = WindowControl(name)) c->Visible = visible;
    }
}

void PlaceSnowFlakes() {
    for (SnowFlakeRec& flake : SnowFlakes) {
        // With Rnd() in [0, 1) this gives Y 1 to 400, X 50 to 749 and Pic 1 to 3. Swapping the
        // draws would change the layout that a given random sequence yields.
        flake.Y = Int(Rnd() * 400) + 1;
        flake.X = Int(Rnd() * 700) + 50;
        flake.Pic = Int(Rnd() * 3) + 1;
    }
}

void EndPlaythrough() {
    EndStoryFlags();
    MainMap = 1;
    SubMap = 1;
    GoPoint = GoPointRec{1, 1, 13, 13};
    Hero.HP = Hero.HpMax;
    Hero.Mp = Hero.MpMax;
}

void ShowSplash() {
    Surface first = GamePicture(5);
    Surface second = GamePicture(6);
    FillAndPresent(kWhite);
    CopyScreenPicture(first, 276, 234);
    ViewRect = Rect{kViewOriginX, kViewOriginY, kViewWidth, kViewHeight};
    if (GameScreen != nullptr && GameScreen->form() != nullptr) {
        Rect client = FormScreenRect(*GameScreen->form());
        Rect control = GameScreen->FormRect();
        // The form's corner is added to the control's: a client corner of (100, 50) and a control
        // at (10, 20) give (110, 70).
        WindowRect = Rect{client.x + control.x, client.y + control.y, control.w, control.h};
    }
    DoEventsOnce();
    Present();
    SleepMs(kPictureSleepMs);
    WaitForKey();
    DoEventsOnce();
    // No fill comes before this copy, so whatever the second picture does not cover of the first
    // stays on screen.
    CopyScreenPicture(second, 246, 184);
    Present();
    SleepMs(kPictureSleepMs);
    WaitForKey();
}

void LoadStartResources() {
    TitlePicA = GamePicture(8);
    TitlePicB = GamePicture(7);
    FillAndPresent(kBlack);
    DoEventsOnce();
    CopyScreenPicture(TitlePicB, 356, 184);
    CopyScreenPicture(TitlePicA, 596, 464);
    DoEventsOnce();
    Present();

    LoadHeadFrames();
    LoadNpcOffsets();
    LoadMonOffsets(OffsetConversion::Lenient);

    using P = SinglePicture;
    for (P which : {P::ExpGauge, P::HudFrame, P::HpBar, P::MpBar, P::TargetBar, P::TargetBarFrame,
                    P::MonHpFrame, P::MonHpFill, P::SetIcon, P::SpiritGlow}) {
        const SingleSource& source = SourceOf(which);
        *source.held_in = LoadSingle(source);
    }
    LoadDigitPics();

    PlaceSnowFlakes();

    if (Control* menu = WindowControl("MainMeun")) menu->Visible = true;
    FillAndPresent(kBlack);
    DoEventsOnce();
    // The version text keeps its own white and leaves the buffer's text colour alone.
    DrawText(BackBuffer, kVersionTextX, kVersionTextY, kVersionText, kWhite,
             TextStyle{kBackBufferTextPoints});
    Present();
}

void ShowIntroPicture() {
    ShowBorderStrips(false);
    Surface intro = GamePicture(1);
    DoEventsOnce();
    FillAndPresent(kBlack);
    CopyScreenPicture(intro, 246, 164);
    Present();
    DoEventsOnce();
    WaitForKey();
    ShowBorderStrips(true);
}

void ShowEnding() {
    ShowBorderStrips(false);
    EndPlaythrough();
    SaveGame();
    if (Control* dialogue = WindowControl("Pspt")) dialogue->Visible = false;
    DoEventsOnce();
    for (int32_t n : {2, 3, 4}) {
        Surface picture = GamePicture(n);
        DoEventsOnce();
        FillAndPresent(kBlack);
        CopyScreenPicture(picture, 246, 164);
        Present();
        DoEventsOnce();
        SleepMs(kPictureSleepMs);
        WaitForKey();
    }
    CloseDisplay(ExitStatus::Quit);
}

void ReleaseStartPictures() {
    TitlePicA = Surface();
    TitlePicB = Surface();
    ReleaseStatusPictures();
}

}  // namespace kz

// The map-effect runners of both builds run as each program's start-up table installs them:
// the same pictures in the same places of the view, and the Kelm build's longer
// transformation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "display/composer_scene.h"
#include "display/display.h"
#include "display3d/kelm_display.h"
#include "effects/transform.h"
#include "mainwindow/game_program.h"
#include "platform/sprite/device.h"
#include "platform/ui/window.h"
#include "test_sprite_driver.h"
#include "variants/kelm_program.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr Color kBackground = Rgb(5, 6, 7);
constexpr Color kSprite = Rgb(90, 200, 120);

// One build as its program installs it, and how a test sees its view.
struct Build {
    const char* name;
    void (*install)();
    void (*clear)();
    Color (*seen)(int32_t x, int32_t y);  // a pixel of the view after the runners drew
};

const Build kSorvo{
    "Sorvo", InstallSorvoDisplay,
    [] { BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, kBackground); },
    [](int32_t x, int32_t y) { return BackBuffer.Pixel(x + kViewOriginX, y + kViewOriginY); }};
const Build kKelm{"Kelm", InstallKelmHooks,
                  [] {
                      ClearTarget(Tint{5, 6, 7, 255});
                  },
                  [](int32_t x, int32_t y) {
                      Surface view;
                      ReadBackTarget(view);
                      return view.Pixel(x, y);
                  }};

struct RunnerCase {
    const char* name;
    int32_t kind, x, y, extra;
    int32_t scroll_x, scroll_y;
    int32_t view_x, view_y;             // the first picture's top-left corner in the view
    int32_t sorvo_frames, kelm_frames;  // drawn frames until the slot is free
};

void PrintTo(const Build& b, std::ostream* os) {
    *os << b.name;
}
void PrintTo(const RunnerCase& c, std::ostream* os) {
    *os << c.name;
}

class RunnerVariantsTest : public ::testing::TestWithParam<std::tuple<Build, RunnerCase>> {
protected:
    void SetUp() override {
        ResetWorldState();
        ResetEffectSlots();
        hooks() = Hooks{};
        ASSERT_TRUE(InitUi());  // a GPU renderer needs the video driver
        SetSpriteDriver(TestSpriteDriver());
        ASSERT_TRUE(OpenSpriteDevice(kViewWidth, kViewHeight));
        ASSERT_EQ(SpriteDriverInUse(), TestSpriteDriver());
        EmptyAllCaches();
        const int32_t kind = std::get<1>(GetParam()).kind;
        scene::Put(MagicSprites, kind, 1, scene::Solid(8, 8, kSprite, true));
        MagicSprites.RaiseSetFlag(kind);
        std::get<0>(GetParam()).install();
    }
    void TearDown() override {
        hooks() = Hooks{};
        UseSorvoRules();
        EmptyAllCaches();
        UseSorvoLoaders();
        BackBuffer = Surface();
        CloseSpriteDevice();
        SetSpriteDriver("");
        ResetWorldState();
        ResetEffectSlots();
    }
    // One drawn frame of both runner passes.
    static void RunFrame() {
        CallHook(hooks().DrawCentreEffect);
        CallHook(hooks().DrawMagicEffects);
    }
};

TEST_P(RunnerVariantsTest, PicturesLandAlikeAndTheSlotEndsOnTime) {
    const auto& [build, c] = GetParam();
    ViewLeft = 10;
    ViewTop = 20;
    ScrollX = c.scroll_x;
    ScrollY = c.scroll_y;
    BodyLook = 1;
    Hero.McMax = 9;
    ASSERT_TRUE(AddEffect(c.kind, c.x, c.y, c.extra));
    build.clear();
    RunFrame();
    EXPECT_EQ(build.seen(c.view_x + 6, c.view_y + 6), kSprite) << "the picture at its corner";
    EXPECT_EQ(build.seen(c.view_x + 1, c.view_y + 1), kBackground) << "its black is clear";
    EXPECT_EQ(build.seen(c.view_x - 1, c.view_y + 6), kBackground) << "nothing left of it";
    int32_t frames = 1;
    while (EffectSlots[1].Kind != 0 && frames < 5000) {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, build.install == kSorvo.install ? c.sorvo_frames : c.kelm_frames);
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, RunnerVariantsTest,
    ::testing::Combine(
        ::testing::Values(kSorvo, kKelm),
        ::testing::Values(
            RunnerCase{"LevelUpStandsStill", 1, 0, 0, 0, -6, 4, 320, 120, 47, 47},
            RunnerCase{"ShieldEndUnderTheActors", 2, 0, 0, 0, -6, 4, 308, 200, 23, 23},
            RunnerCase{"MarkFollowsItsCell", 3, 12, 23, 0, 6, 0, 42, 16, 101, 101},
            RunnerCase{"RangedBlowFiveOnItsCell", 5, 12, 23, 0, 6, -4, 22, 2, 20, 20},
            RunnerCase{"TeleportOnTheViewCell", 10, 8, 8, 0, 6, 4, 328, 134, 20, 20},
            // A transformation: the picture follows the scroll alone; it ends 200 frames later
            // in the Kelm build (701 and 901 frames, then its last 23).
            RunnerCase{"TransformationLastsLongerInKelm", 8, 0, 0, 4, 6, 4, 302, 158, 724, 924})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace kz

// Each game program's start-up table holds its own back end's routines, each installed in
// one place: the frame, the end, the map load and the ending in hooks(), the screens of the
// start-up in the program's display table, and one loader in every picture cache. A test
// binary switches between the two.
#include <gtest/gtest.h>

#include <functional>

#include "display/cache_sources.h"
#include "display/display.h"
#include "display/frame_composer.h"
#include "display/loaders.h"
#include "display/map_loader.h"
#include "display/screens.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "mainwindow/game_program.h"
#include "variants/kelm_program.h"
#include "world/hooks.h"

namespace kz {
namespace {

// True when `f` holds exactly the function `fn`.
template <class F>
bool Holds(const std::function<F>& f, F* fn) {
    F* const* held = f.template target<F*>();
    return held != nullptr && *held == fn;
}

// The loader every cache has, nullptr when they differ.
PictureCache::Loader CommonLoader() {
    const PictureCache::Loader first = CacheSources().front().cache->GetLoader();
    for (const CacheSource& source : CacheSources()) {
        if (source.cache->GetLoader() != first) return nullptr;
    }
    return first;
}

// The 2D back end's routines in hooks(), its loader in every cache.
void ExpectSorvoBackEnd(PictureCache::Loader sorvo) {
    const Hooks& h = hooks();
    EXPECT_TRUE(Holds(h.DrawFrame, &DrawFrame));
    EXPECT_TRUE(Holds(h.CloseDisplay, &CloseDisplay));
    EXPECT_TRUE(Holds(h.LoadMainMap, &LoadMainMap));
    EXPECT_TRUE(Holds(h.ShowEnding, &ShowEnding));
    EXPECT_FALSE(h.ChooseSetColour) << "the 2D build draws no aura";
    EXPECT_EQ(CommonLoader(), sorvo);
}

class ProgramTablesTest : public ::testing::Test {
protected:
    void SetUp() override { hooks() = Hooks{}; }
    void TearDown() override {
        hooks() = Hooks{};
        UseSorvoLoaders();
        UseSorvoRules();
    }
};

TEST_F(ProgramTablesTest, EachProgramInstallsItsOwnBackEnd) {
    InstallGameHooks();
    InstallSorvoDisplay();
    const PictureCache::Loader sorvo = CommonLoader();
    ASSERT_NE(sorvo, nullptr) << "one loader in every cache";
    ExpectSorvoBackEnd(sorvo);
    const DisplayBackEnd sorvo_screens = SorvoDisplay();
    EXPECT_TRUE(Holds(sorvo_screens.ShowSplash, &ShowSplash));
    EXPECT_TRUE(Holds(sorvo_screens.LoadStartResources, &LoadStartResources));
    EXPECT_TRUE(Holds(sorvo_screens.ShowIntroPicture, &ShowIntroPicture));

    InstallKelmHooks();
    const Hooks& h = hooks();
    EXPECT_TRUE(Holds(h.DrawFrame, &DrawKelmFrame));
    EXPECT_TRUE(Holds(h.CloseDisplay, &CloseKelmDisplay));
    EXPECT_TRUE(Holds(h.LoadMainMap, &LoadKelmMainMap));
    EXPECT_TRUE(Holds(h.ShowEnding, &ShowKelmEnding));
    EXPECT_TRUE(Holds(h.ChooseSetColour, &ChooseSetColour));
    const PictureCache::Loader kelm = CommonLoader();
    ASSERT_NE(kelm, nullptr) << "one loader in every cache";
    EXPECT_NE(kelm, sorvo);
    const DisplayBackEnd kelm_screens = KelmDisplay();
    EXPECT_TRUE(Holds(kelm_screens.ShowSplash, &ShowKelmSplash));
    EXPECT_TRUE(Holds(kelm_screens.LoadStartResources, &LoadKelmStartResources));
    EXPECT_TRUE(Holds(kelm_screens.ShowIntroPicture, &ShowKelmIntroPicture));

    // Back to the 2D build: nothing of the Kelm build's stays.
    InstallSorvoDisplay();
    ExpectSorvoBackEnd(sorvo);
}

}  // namespace
}  // namespace kz

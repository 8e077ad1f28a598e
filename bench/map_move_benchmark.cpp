// A move between two main maps of the sample game, in each build, as the player makes it
// through a gate: the other main map's load (with its loading screen and the caches emptied;
// in the Kelm build the monster textures purged), the sub-map's entry with its script and
// minimap, and the first pass of the main loop after it, whose frame reads the new place's
// floor, object, NPC and monster pictures again (the Kelm build makes them into textures).
// The game goes back and forth between the woods of main map 1 and the wilds of main map 2.
// Goal: the move and its first frame within one frame's 25 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "display/display.h"
#include "display/loaders.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_textures.h"
#include "guard.h"
#include "mainwindow/headless_game.h"
#include "mkdata/writers/kelm_pictures.h"
#include "platform/sprite/device.h"
#include "variants/kelm_program.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

using Clock = std::chrono::steady_clock;

// The two gates' targets: the wilds of 齐扬城 and the woods east of 镇安村, each with
// monsters in view.
constexpr const char* kMoves[] = {"#move 0202 4 25", "#move 0102 4 25"};

void MoveBetweenMainMaps(benchmark::State& state, test::HeadlessBuild build) {
    {
        test::HeadlessGame game(1, std::move(build));
        game.CreateHero("张三", "战士");
        game.Continue("张三", 1);
        hooks().DoMove(kMoves[1]);
        game.Frame();
        double move_ns = 0, frame_ns = 0;
        size_t n = 0;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            hooks().DoMove(kMoves[n++ % 2]);
            const Clock::time_point moved = Clock::now();
            game.Frame();
            move_ns += std::chrono::duration<double, std::nano>(moved - start).count();
            frame_ns += std::chrono::duration<double, std::nano>(Clock::now() - moved).count();
        }
        const double moves = static_cast<double>(n > 0 ? n : 1);
        state.counters["move_ms"] = move_ns / moves / 1e6;
        state.counters["first_frame_ms"] = frame_ns / moves / 1e6;
        state.counters["monsters"] = MapMonCount;
        // Made anew in the first frame after the last move (none in the 2D build).
        state.counters["monster_textures"] = MonTexCount;
    }
    // The game replaced the guards with its own while it lived.
    bench::GuardRun();
}

void BM_MoveBetweenMainMaps(benchmark::State& state) {
    MoveBetweenMainMaps(state, test::SorvoBuild());
}
BENCHMARK(BM_MoveBetweenMainMaps)->Unit(benchmark::kMillisecond);

void BM_KelmMoveBetweenMainMaps(benchmark::State& state) {
    SetSpriteDriver("software");
    MoveBetweenMainMaps(state, test::HeadlessBuild{kKelmCaption, KelmDisplay(), InstallKelmHooks,
                                                   ReleaseKelmDisplay, WriteKelmPictures});
    SetSpriteDriver("");
    UseSorvoRules();
    UseSorvoLoaders();
}
BENCHMARK(BM_KelmMoveBetweenMainMaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kz

// The frame composer on a busy scene (full view, 40 monsters, ground items with their names,
// an NPC, the hero, floating texts, message lines and the status display), against one copy
// of the whole 912 by 576 composition buffer. Goal: under 1 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "display/composer_scene.h"
#include "display/display.h"
#include "display/frame_composer.h"
#include "world/hooks.h"

namespace kz {
namespace {

constexpr int32_t kBusyMonsters = 40;

void PrepareBusyFrame() {
    hooks() = Hooks{};
    scene::LoadScenePictures();
    scene::BuildBusyScene(kBusyMonsters);
    BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight);
}

// Nanoseconds of one copy of the whole buffer, the unit the frame is measured against.
double BufferCopyNs() {
    Surface copy(kBackBufferWidth, kBackBufferHeight);
    constexpr int kCopies = 200;
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kCopies; ++n) {
        std::memcpy(copy.data(), BackBuffer.data(),
                    sizeof(Color) * kBackBufferWidth * kBackBufferHeight);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kCopies;
}

void BM_DrawFrame(benchmark::State& state) {
    PrepareBusyFrame();
    DrawFrame();  // the first frame loads nothing (the caches are filled) but warms the texts
    int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PointedMon.Life = 100;  // keep the target bar on
        DrawFrame();
        benchmark::DoNotOptimize(BackBuffer.data());
        ++frames;
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    double frame_ns = frames > 0 ? spent.count() / frames : 0;
    double copy_ns = BufferCopyNs();
    state.counters["frame_us"] = frame_ns / 1000;
    state.counters["copy_us"] = copy_ns / 1000;
    state.counters["frame_per_copy"] = copy_ns > 0 ? frame_ns / copy_ns : 0;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

void BM_CopyBackBuffer(benchmark::State& state) {
    BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, Rgb(10, 20, 30));
    Surface copy(kBackBufferWidth, kBackBufferHeight);
    for (auto _ : state) {
        std::memcpy(copy.data(), BackBuffer.data(),
                    sizeof(Color) * kBackBufferWidth * kBackBufferHeight);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBackBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kz

// The frame composer on a busy scene (full view, 40 monsters, ground items with their names,
// an NPC, the hero, floating texts, message lines and the status display), against one copy
// of the whole 912 by 576 composition buffer; and the same scene with all five spell slots
// running (a storm, a bolt, a rolling rock, a whirlwind, a wave of the fire ring), the map
// effects they start and the spirit, each build with its own skill and map-effect runners.
// Every picture the frames can ask for is in its cache, however long they run. Goals: under
// 1 ms per frame on one core for the Sorvo build; under 2 ms for the Kelm build, drawn on
// the software target and read back for the game view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "display/cache_sources.h"
#include "display/composer_scene.h"
#include "display/display.h"
#include "display/frame_composer.h"
#include "display/status_display.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_scene.h"
#include "display3d/kelm_textures.h"
#include "effects/map_effects.h"
#include "effects/skill_runner.h"
#include "mainwindow/game_program.h"
#include "platform/core/random.h"
#include "platform/sprite/device.h"
#include "variants/kelm_program.h"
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

// Times the frames `draw` makes while the benchmark runs (after one that warms the texts),
// against one copy of the buffer.
template <class Draw>
void TimeFrames(benchmark::State& state, Draw draw) {
    draw();
    int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PointedMon.Life = 100;  // keep the target bar on
        draw();
        ++frames;
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    double frame_ns = frames > 0 ? spent.count() / frames : 0;
    double copy_ns = BufferCopyNs();
    state.counters["frame_us"] = frame_ns / 1000;
    state.counters["copy_us"] = copy_ns / 1000;
    state.counters["frame_per_copy"] = copy_ns > 0 ? frame_ns / copy_ns : 0;
}

// The Sorvo frame, composed on the buffer.
void SorvoFrame() {
    DrawFrame();
    benchmark::DoNotOptimize(BackBuffer.data());
}

// The Kelm build's device and pictures for the same scenes: the software renderer at the
// view's size (opened before the scene, so that its pictures become textures too), the
// status pictures and digits as textures, the monsters white and opaque, the set aura.
void OpenKelmDevice() {
    SetSpriteDriver("software");
    OpenSpriteDevice(kViewWidth, kViewHeight);
}
void PrepareKelmPictures() {
    scene::PutKelmSinglePictures();
    for (int32_t d = 0; d <= 10; ++d) {
        scene::Put(DigitPics, 0, d, scene::Solid(8, 12, Rgb(250, 220, 60), true));
    }
    for (MonRec& m : Mons) m.R = m.G = m.B = m.A = 255;
    FloorCanvas = Surface(kFloorCanvasWidth, kFloorCanvasHeight);
    SetIconColour = SetIconColourRec{0, 255, 255};
}
void CloseKelmDevice() {
    hooks() = Hooks{};
    EmptyAllCaches();
    ReleaseKelmSinglePictures();
    CloseSpriteDevice();
    UseSorvoLoaders();
    UseSorvoRules();
}

// The Kelm frame, and what its presentation reads back for the game view.
void KelmFrame() {
    static Surface view;
    DrawKelmFrame();
    ReadBackTarget(view);
    benchmark::DoNotOptimize(view.data());
}

void BM_DrawFrame(benchmark::State& state) {
    PrepareBusyFrame();
    TimeFrames(state, SorvoFrame);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

void BM_KelmDrawFrame(benchmark::State& state) {
    OpenKelmDevice();
    PrepareBusyFrame();
    PrepareKelmPictures();
    TimeFrames(state, KelmFrame);
    CloseKelmDevice();
}
BENCHMARK(BM_KelmDrawFrame)->Unit(benchmark::kMicrosecond);

// Keeps the five skills of the busy scene running: a slot that has ended starts again.
void KeepSkillsRunning() {
    struct Start {
        int32_t kind, x, y, dir, chain;
    };
    const Start starts[kSpellSlotCount] = {
        {10, 0, 0, 0, 0},
        {11, HeroCellX() + 2, HeroCellY() - 3, 0, 0},
        {12, HeroCellX(), HeroCellY(), 2, 1},  // a drawn cell; its next finds no slot
        {13, HeroCellX() - 3, HeroCellY() + 1, 0, 0},
        {15, 0, 0, 0, 9},
    };
    for (int32_t i = 1; i <= kSpellSlotCount; ++i) {
        SpellSlotRec& slot = SpellSlots[i];
        const Start& s = starts[i - 1];
        if (slot.Kind == 0) slot = SpellSlotRec{s.x, s.y, 0, 0, s.kind, 0, s.chain, s.dir};
    }
    Hero.Mp = Hero.MpMax;
}

void PrepareSkillFrame() {
    PrepareBusyFrame();
    // Skill pictures of a typical size, black where they are transparent.
    auto pictures = [](int32_t set, int32_t frames, int32_t w, int32_t h) {
        for (int32_t f = 1; f <= frames; ++f) {
            scene::Put(SpellFrames, set, f, scene::Solid(w, h, Rgb(90, 250, 250), true));
            SpellOffs.Set(set, f, HotSpot{-w / 2, -h / 2});
        }
        SpellFrames.RaiseSetFlag(set);
    };
    pictures(10, 3, 12, 12);
    pictures(11, 8, 48, 288);
    pictures(12, 8, 48, 44);
    pictures(13, 12, 144, 120);
    pictures(15, 12, 240, 176);
    for (int32_t f = 1; f <= 208; ++f)
        scene::Put(MonFrames, 83, f, scene::Solid(44, 44, scene::kNpc));
    // The map effects: the storm's end starts the shield's end, some hundred frames in.
    for (int32_t kind = 1; kind <= kEffectKindLast; ++kind) {
        for (int32_t f = 1; f <= MagicSpriteCount(kind); ++f) {
            scene::Put(MagicSprites, kind, f, scene::Solid(60, 60, Rgb(250, 250, 120), true));
        }
        MagicSprites.RaiseSetFlag(kind);
    }
    for (int32_t i = 0; i < kSnowFlakeCount; ++i)
        SnowFlakes[i] = SnowFlakeRec{i * 30, i * 15, 1 + i % 3};
    Hero.M[10] = "F13";
    Hero.MpMax = 100000;
    Spirit.Level = 3;
    Spirit.X = HeroCellX() + 1;
    Spirit.Y = HeroCellY() - 1;
    Spirit.Frame = 1;
    Spirit.State = "魔法";
}

void BM_DrawFrameWithSkills(benchmark::State& state) {
    PrepareSkillFrame();
    InstallSorvoDisplay();
    FixedRandom rnd({0.3, 0.8, 0.55, 0.1, 0.95});
    TimeFrames(state, [] {
        KeepSkillsRunning();
        SorvoFrame();
    });
    hooks() = Hooks{};
    ResetEffectSlots();
}
BENCHMARK(BM_DrawFrameWithSkills)->Unit(benchmark::kMicrosecond);

void BM_KelmDrawFrameWithSkills(benchmark::State& state) {
    OpenKelmDevice();
    PrepareSkillFrame();
    InstallKelmHooks();
    PrepareKelmPictures();
    FixedRandom rnd({0.3, 0.8, 0.55, 0.1, 0.95});
    TimeFrames(state, [] {
        KeepSkillsRunning();
        KelmFrame();
    });
    CloseKelmDevice();
    ResetEffectSlots();
}
BENCHMARK(BM_KelmDrawFrameWithSkills)->Unit(benchmark::kMicrosecond);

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

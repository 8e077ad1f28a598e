// The Kelm frame on the busy scene of the Sorvo frame's benchmark (full view, 40 monsters,
// ground items with their names, an NPC, the hero, floating digits, message lines, the set
// aura and the status display), drawn by the software renderer and read back for the game
// view, beside one copy of the 720 by 448 view. Goal: under 2 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "display/composer_scene.h"
#include "display/display.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_textures.h"
#include "platform/sprite/device.h"
#include "world/hooks.h"

namespace kz {
namespace {

constexpr int32_t kBusyMonsters = 40;

void PrepareBusyKelmFrame() {
    hooks() = Hooks{};
    SetSpriteDriver("software");
    OpenSpriteDevice(kViewWidth, kViewHeight);
    UseKelmLoaders();
    scene::LoadScenePictures();
    const std::pair<SinglePicture, const Surface*> singles[] = {
        {SinglePicture::HudFrame, &HudFrame},     {SinglePicture::ExpGauge, &ExpGauge},
        {SinglePicture::HpBar, &HpBar},           {SinglePicture::MpBar, &MpBar},
        {SinglePicture::MonHpFrame, &MonHpFrame}, {SinglePicture::MonHpFill, &MonHpFill},
        {SinglePicture::TargetBar, &TargetBar},   {SinglePicture::SetIcon, &SetIcon},
    };
    for (const auto& [which, picture] : singles) {
        KelmSingle(which) = std::move(*MakeTexture(*picture, TexturePool::Default));
    }
    for (int32_t d = 0; d <= 10; ++d)
        scene::Put(DigitPics, 0, d, scene::Solid(8, 12, Rgb(250, 220, 60)));
    scene::BuildBusyScene(kBusyMonsters);
    for (MonRec& m : Mons) m.R = m.G = m.B = m.A = 255;
    FloorCanvas = Surface(kFloorCanvasWidth, kFloorCanvasHeight);
    SetIconColour = SetIconColourRec{0, 255, 255};
}

// Nanoseconds of one copy of the whole view, the unit the frame is measured against.
double ViewCopyNs() {
    Surface from(kViewWidth, kViewHeight, Rgb(1, 2, 3)), to(kViewWidth, kViewHeight);
    constexpr int kCopies = 200;
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kCopies; ++n) {
        std::memcpy(to.data(), from.data(), sizeof(Color) * kViewWidth * kViewHeight);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kCopies;
}

void BM_KelmDrawFrame(benchmark::State& state) {
    PrepareBusyKelmFrame();
    Surface view;
    DrawKelmFrame();  // the first frame makes the texts' textures
    int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PointedMon.Life = 100;  // keep the target bar on
        for (FloatTextRec& f : FloatTexts) {
            if (f.Rise == 0 || f.Rise > 100) f.Rise = 1;  // keep the digits rising
        }
        DrawKelmFrame();
        ReadBackTarget(view);  // what the presentation hands to the game view
        benchmark::DoNotOptimize(view.data());
        ++frames;
    }
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    const double frame_ns = frames > 0 ? spent.count() / frames : 0;
    const double copy_ns = ViewCopyNs();
    state.counters["frame_us"] = frame_ns / 1000;
    state.counters["copy_us"] = copy_ns / 1000;
    state.counters["frame_per_copy"] = copy_ns > 0 ? frame_ns / copy_ns : 0;
    EmptyAllCaches();
    ReleaseKelmSinglePictures();
    CloseSpriteDevice();
    UseSorvoLoaders();
}
BENCHMARK(BM_KelmDrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kz

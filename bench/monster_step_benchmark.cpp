// One frame of the monsters' step with 300 live monsters on a 200 by 200 sub-map, and one
// frame of the hero's step, as the main loop runs them.
#include <benchmark/benchmark.h>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/hero_step.h"
#include "world/hooks.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz {
namespace {

// 300 monsters spread over the whole sub-map, about 20 of them around the view; the hero
// in the middle, fighting with his mouse held on the monster beside him.
void BuildWorld(ManualClock& clock) {
    ResetWorldState();
    ResetEffectSlots();
    hooks() = Hooks{};
    MonKinds.Redim(1);
    MonKindCount = 1;
    MonKindRec& kind = MonKinds[1];
    kind.Hp = 1'000'000'000;
    kind.Dc = 1;
    kind.DcMax = 2;
    kind.DcSpeed = 5;
    kind.StepSpeed = 2;
    kind.DcSleep = 30;
    kind.Eye = 6;
    kind.Items[0] = "0";
    MapCells.Clear();
    for (int32_t n = 1; n <= kMonsterCount; ++n) {
        MonRec& m = Mons[n];
        m.X = 2 + (n * 37) % 196;
        m.Y = 2 + (n * 53) % 196;
        if (n <= 20) {
            m.X = 92 + n % 5 * 3;
            m.Y = 92 + n / 5 * 3;
        }
        m.Kind = 1;
        m.Hp = kind.Hp;
        m.State = "停";
        m.Direction = n % 8;
        m.LastAction = clock.now();
        MapCells.Set(m.X, m.Y, "M" + ZeroPad(n, 4));
    }
    ViewLeft = ViewTop = 92;
    Hero.HP = Hero.HpMax = 1'000'000'000;
    Hero.ActState = "停";
    Hero.Dc = Hero.DcMax = 1;
    Hero.Acc = 5;
    Hero.DcSpeed = 5;
    RecoverTime = 8000;
    MouseLeftHeld = 1;
    MouseTileX = 8;
    MouseTileY = 7;
}

void BM_MonsterAndHeroStep(benchmark::State& state) {
    ManualClock clock;
    FixedRandom rnd({0.13, 0.71, 0.42, 0.97, 0.05, 0.58, 0.33, 0.86});
    BuildWorld(clock);
    for (auto _ : state) {
        clock.Advance(26);
        MonsterTick();
        PlayerTick();
        // Free the lists the frame composer would age, so they never fill up.
        EffectSlots.Fill(EffectSlotRec{});
        FloatTexts.Fill(FloatTextRec{});
        benchmark::DoNotOptimize(Hero.HP);
    }
}
BENCHMARK(BM_MonsterAndHeroStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kz

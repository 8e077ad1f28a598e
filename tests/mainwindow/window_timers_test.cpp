// The millisecond rules of the main window and the main loop: each window timer acts once
// its whole interval has passed and not a millisecond before, and a frame starts only when
// more than the frame interval has passed.
#include <functional>
#include <string>

#include "mainwindow/window_timers.h"
#include "side_panel_fixture.h"
#include "world/game_loop.h"

namespace kz::test {
namespace {

// One rule: what it watches, the last millisecond at which it has not yet acted and the
// first at which it has, and the state before and after.
struct TimedRow {
    const char* name;
    const char* timer;  // the window timer, "" for the main loop's frames
    std::function<void()> arrange;
    uint64_t not_yet, acted;  // ms after the start
    std::function<std::string()> state;
    const char* before;
    const char* after;
};

void PrintTo(const TimedRow& row, std::ostream* os) {
    *os << row.name;
}

std::string FrameRate() {
    return std::to_string(Fps) + " " + std::to_string(FrameCount);
}
std::string Phase() {
    return std::to_string(NpcFrame);
}
std::string Mana() {
    return std::to_string(Hero.Mp);
}
std::string Frames() {
    return std::to_string(FrameCount);
}

std::function<void()> AtPhase(int32_t phase) {
    return [phase] { NpcFrame = phase; };
}
std::function<void()> WithSpirit(int32_t level, int32_t mp) {
    return [level, mp] {
        Spirit.Level = level;
        Hero.Mp = mp;
    };
}
std::function<void()> WithInterval(int32_t ms) {
    return [ms] { FrameInterval = ms; };
}

const TimedRow kTimedRows[] = {
    {"frame_rate_every_1000_ms", "TimerFps", [] { FrameCount = 40; }, 999, 1000, FrameRate, "0 40",
     "40 0"},
    {"npc_phase_0_to_1_every_400_ms", "TimerNPC", AtPhase(0), 399, 400, Phase, "0", "1"},
    {"npc_phase_2_to_3", "TimerNPC", AtPhase(2), 399, 400, Phase, "2", "3"},
    {"npc_phase_3_to_0", "TimerNPC", AtPhase(3), 399, 400, Phase, "3", "0"},
    {"spirit_drain_every_2500_ms", "BBTimer", WithSpirit(1, 5), 2499, 2500, Mana, "5", "4"},
    {"spirit_drain_of_the_last_point", "BBTimer", WithSpirit(3, 1), 2499, 2500, Mana, "1", "0"},
    {"spirit_drain_at_no_mp", "BBTimer", WithSpirit(1, 0), 2499, 2500, Mana, "0", "0"},
    {"no_drain_without_a_spirit", "BBTimer", WithSpirit(0, 5), 2499, 2500, Mana, "5", "5"},
    {"frame_after_more_than_25_ms", "", WithInterval(25), 25, 26, Frames, "0", "1"},
    {"frame_after_more_than_a_grown_31_ms", "", WithInterval(31), 31, 32, Frames, "0", "1"},
};

class TimedTable : public SidePanelTest, public ::testing::WithParamInterface<TimedRow> {};

TEST_P(TimedTable, ActsOnceItsTimeHasPassed) {
    const TimedRow& row = GetParam();
    Running = 1;
    Fps = 0;
    FrameCount = 0;
    LastFrameTick = clock.now();
    for (const char* timer : {"TimerFps", "TimerNPC", "BBTimer"}) Get(timer).ArmTimer();
    row.arrange();
    const uint64_t start = clock.now();
    // A frame is run by the loop's pass; a timer by the window's events, which the pass
    // lets run too.
    auto pass_at = [&](uint64_t ms) {
        clock.Set(start + ms);
        if (*row.timer) {
            DoEvents();
        } else {
            LoopPass();
        }
    };
    pass_at(row.not_yet);
    EXPECT_EQ(row.state(), row.before);
    pass_at(row.acted);
    EXPECT_EQ(row.state(), row.after);
    if (*row.timer) {
        EXPECT_EQ(Get(row.timer).Interval, static_cast<int32_t>(row.acted));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, TimedTable, ::testing::ValuesIn(kTimedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test

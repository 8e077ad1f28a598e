#include "world/game_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "world/hooks.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldState();
        hooks() = Hooks{};
        Running = 1;
        FrameInterval = 25;
        // 33 lies in the band of 25 to 34 that AdaptFrameInterval leaves alone, so FrameInterval
        // keeps its 25 even if a pass adapts it.
        Fps = 33;
        LastFrameTick = clock.now();
    }
    // The hooks capture locals of the test by reference, so they must go before later code could
    // call them.
    void TearDown() override { hooks() = Hooks{}; }

    ManualClock clock;
};

TEST_F(GameLoopTest, FrameStepsRunInTheirOrder) {
    std::vector<std::string> calls;
    Hooks& h = hooks();
    h.SpiritTick = [&] { calls.push_back("spirit"); };
    h.MonsterTick = [&] { calls.push_back("monsters"); };
    h.PlayerTick = [&] {
        calls.push_back("hero");
        AddMessage("x", 1, 2, 3);
    };
    h.DrawFrame = [&] {
        // The message added by the hero's step has already aged once.
        calls.push_back("draw " + std::to_string(MessageLines[1].Life));
    };
    h.DoEvents = [&] { calls.push_back("events"); };
    clock.Advance(26);
    EXPECT_TRUE(LoopPass());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"spirit", "monsters", "hero", "draw 129", "events"}));
    EXPECT_EQ(FrameCount, 1);
    EXPECT_EQ(LastFrameTick, clock.now());
}

TEST_F(GameLoopTest, FramesStartOnlyWhenMoreThanTheIntervalHasPassed) {
    int frames = 0;
    hooks().DrawFrame = [&] { ++frames; };
    clock.Advance(25);
    EXPECT_FALSE(LoopPass());  // exactly the interval is not enough
    clock.Advance(1);
    EXPECT_TRUE(LoopPass());
    // The second wait counts from the frame just run: 25 ms after it is again too early, 26 is
    // enough.
    clock.Advance(25);
    EXPECT_FALSE(LoopPass());
    clock.Advance(1);
    EXPECT_TRUE(LoopPass());
    EXPECT_EQ(frames, 2);
}

TEST_F(GameLoopTest, TheLoopSleepsUntilTheNextFrameIsDueAndNoLonger) {
    // The window's wait lets the clock run for as long as it was asked to.
    std::vector<uint64_t> starts;
    const uint64_t start = clock.now();
    hooks().WaitForEvents = [&](uint32_t ms) { clock.Advance(ms); };
    hooks().DrawFrame = [&] {
        starts.push_back(clock.now() - start);
        if (starts.size() == 3) FrameInterval = 31;  // grown at an idle cycle
        if (starts.size() == 5) Running = 0;
    };
    GameLoop();
    EXPECT_EQ(starts, (std::vector<uint64_t>{26, 52, 78, 110, 142}));
}

TEST_F(GameLoopTest, TheLoopWaitsOnlyForTheTimeLeftAndPollsEveryTenMsWhilePaused) {
    // The window's wait and the handling of each pass's events let the clock run: a pass
    // whose events leave 1 ms waits 1, one whose events make the frame due waits not at all.
    std::vector<std::string> log;
    const uint64_t start = clock.now();
    const std::vector<uint64_t> events_ms{25, 0, 26};
    size_t pass = 0;
    int paused_waits = 0;
    hooks().DoEvents = [&] {
        if (pass < events_ms.size()) clock.Advance(events_ms[pass]);
        ++pass;
    };
    hooks().WaitForEvents = [&](uint32_t ms) {
        log.push_back("wait " + std::to_string(ms));
        clock.Advance(ms);
        if (GamePause != 0 && ++paused_waits == 3) GamePause = 0;
    };
    int frames = 0;
    hooks().DrawFrame = [&] {
        log.push_back("frame " + std::to_string(clock.now() - start));
        if (++frames == 3) GamePause = 1;
        if (frames == 4) Running = 0;
    };
    GameLoop();
    EXPECT_EQ(log,
              (std::vector<std::string>{"wait 1", "frame 26", "frame 52", "wait 26", "frame 78",
                                        "wait 10", "wait 10", "wait 10", "frame 108"}));
}

TEST_F(GameLoopTest, PauseStopsRulesAndAgeingAndTheTildeKeyEndsIt) {
    bool tilde = false, shown = false;
    int frames = 0;
    hooks().PlayerTick = [&] { ++frames; };
    hooks().KeyDown = [&](int vk) { return vk == kVkTilde && tilde; };
    hooks().ShowMainWindow = [&] { shown = true; };
    AddMessage("paused", 255, 255, 255);
    GamePause = 1;
    // Far more than the interval of 25, so only the pause can hold the frame back.
    clock.Advance(1000);
    EXPECT_FALSE(LoopPass());
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(MessageLines[1].Life, kMessageLife);
    tilde = true;
    // The pass that sees the key ends the pause but runs no frame. The next one does, without more
    // clock time, as the 1000 ms still count.
    EXPECT_FALSE(LoopPass());
    EXPECT_TRUE(shown);
    EXPECT_EQ(GamePause, 0);
    EXPECT_TRUE(LoopPass());
    EXPECT_EQ(frames, 1);
}

TEST_F(GameLoopTest, IntervalAdaptsAtIdleCyclesByTheMeasuredRate) {
    struct Case {
        int fps;
        int before;
        int after;
    };
    // Above 34 frames a second the interval grows by 2, from 25 to 34 it stays, and below 25 it
    // goes back to 25: 24 fps turns 31 into 25.
    const Case cases[] = {{35, 25, 27}, {60, 41, 43}, {34, 27, 27},
                          {25, 27, 27}, {24, 31, 25}, {10, 25, 25}};
    for (const Case& c : cases) {
        Fps = c.fps;
        FrameInterval = c.before;
        AdaptFrameInterval();
        EXPECT_EQ(FrameInterval, c.after) << "fps " << c.fps;
    }
}

TEST_F(GameLoopTest, FrameRateTimerCountsFramesOfTheLastSecond) {
    for (int i = 0; i < 40; ++i) {
        clock.Advance(26);
        LoopPass();
    }
    CountFrameRate();
    EXPECT_EQ(Fps, 40);
    EXPECT_EQ(FrameCount, 0);
}

TEST_F(GameLoopTest, WaitForKeyReturnsOnEnterSpaceOrAButton) {
    for (int key : {kVkReturn, kVkSpace, kVkLButton, kVkRButton}) {
        int polls = 0;
        hooks().DoEvents = [&] { ++polls; };
        // The key reads as down from the third poll on, so the wait has to keep pumping events
        // until then and end without a fourth poll.
        hooks().KeyDown = [&](int vk) { return polls >= 3 && vk == key; };
        WaitForKey();
        EXPECT_EQ(polls, 3) << key;
    }
}

TEST_F(GameLoopTest, WaitForKeyCatchesATapThatCameAndWentWithinOnePass) {
    bool latched = true;  // pressed before the wait: must not end it
    int polls = 0;
    hooks().DoEvents = [&] {
        if (++polls == 2) latched = true;  // pressed and released during this pass
    };
    hooks().KeyDown = [](int) { return false; };
    // Reading clears the latch, so a press is reported once. KeyDown stays false here, which
    // leaves the latch as the way out of the wait.
    hooks().KeyPressed = [&](int vk) {
        bool was = latched && vk == kVkSpace;
        if (vk == kVkSpace) latched = false;
        return was;
    };
    WaitForKey();
    // Had the old press not been thrown away first, the wait would have ended before the second
    // poll.
    EXPECT_EQ(polls, 2);
}

}  // namespace
}  // namespace kz

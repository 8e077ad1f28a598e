#include "world/game_loop.h"

#include "platform/core/clock.h"
#include "world/hooks.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kBaseInterval = 25;  // ms between frame starts at start and when slow

bool FrameDue(uint64_t now) {
    return GamePause == 0 && now > LastFrameTick &&
           now - LastFrameTick > static_cast<uint64_t>(FrameInterval);
}

}  // namespace

void RunFrame() {
    LastFrameTick = TickCount();
    ++FrameCount;
    Hooks& h = hooks();
    // The order matters: a monster's blow may start the hero's hit state, which his own
    // step continues in this frame, and the drawing shows the state after every rule.
    CallHook(h.SpiritTick);
    CallHook(h.MonsterTick);
    CallHook(h.PlayerTick);
    AgeMessages();
    CallHook(h.DrawFrame);
}

bool LoopPass() {
    Hooks& h = hooks();
    bool ran = false;
    if (FrameDue(TickCount())) {
        RunFrame();
        ran = true;
    } else if (CallHook(h.KeyDown, kVkTilde)) {
        CallHook(h.ShowMainWindow);
        GamePause = 0;
    }
    CallHook(h.DoEvents);
    return ran;
}

void GameLoop() {
    Hooks& h = hooks();
    while (Running != 0) {
        if (LoopPass() || !h.WaitForEvents) continue;
        // Instead of spinning, sleep in the window's event wait until the next frame is
        // due; an event ends the wait at once. While paused the tilde key is polled.
        uint64_t now = TickCount();
        uint64_t due = LastFrameTick + static_cast<uint64_t>(FrameInterval) + 1;
        uint32_t wait = (GamePause == 0 && due > now) ? static_cast<uint32_t>(due - now) : 0;
        if (GamePause != 0) wait = 10;
        if (wait > 0) h.WaitForEvents(wait);
    }
}

void AdaptFrameInterval() {
    if (Fps > 34) {
        FrameInterval += 2;
    } else if (Fps < 25) {
        FrameInterval = kBaseInterval;
    }
}

void CountFrameRate() {
    Fps = FrameCount;
    FrameCount = 0;
}

void WaitForKey() {
    Hooks& h = hooks();
    constexpr int kKeys[] = {kVkReturn, kVkSpace, kVkLButton, kVkRButton};
    // A press from before the wait does not end it; one that comes and goes within a
    // single event pass does.
    for (int key : kKeys) CallHook(h.KeyPressed, key);
    for (;;) {
        CallHook(h.DoEvents);
        for (int key : kKeys) {
            if (CallHook(h.KeyDown, key) || CallHook(h.KeyPressed, key)) return;
        }
        if (h.WaitForEvents) h.WaitForEvents(10);
    }
}

}  // namespace kz

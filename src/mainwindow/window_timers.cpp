/*
 * Adds three timer controls to the form, each tying an interval to a plain function, and defines
 * two of those functions, which change shared game state.
 */
#include "mainwindow/window_timers.h"

#include "mainwindow/window_variant.h"
#include "platform/ui/controls.h"
#include "world/game_loop.h"
#include "world/state.h"

namespace kz {

void CreateWindowTimers(Form& form) {
    struct Timer {
        const char* name;
        int32_t interval;
        void (*tick)();
    };
    // The variant is read once here, so a table replaced later leaves the interval of BBTimer as
    // it was.
    for (const Timer& t :
         {Timer{"TimerFps", kFrameRateMs, CountFrameRate},
          Timer{"TimerNPC", kNpcFrameMs, StepNpcFrame},
          Timer{"BBTimer", CurrentWindowVariant().spirit_upkeep_ms, PaySpiritUpkeep}}) {
        Control& timer = form.Add(ControlType::Timer, t.name, Rect{});
        timer.Interval = t.interval;
        timer.Timer = t.tick;
    }
}

void StepNpcFrame() {
    NpcFrame = NpcFrame >= 3 ? 0 : NpcFrame + 1;
}

void PaySpiritUpkeep() {
    if (Spirit.Level > 0 && Hero.Mp > 0) --Hero.Mp;
}

}  // namespace kz

// The main window's texts, places and timings in which the two game programs differ: a small
// table that each program's start-up may replace before the window is built.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls.h"

namespace kz {

// The defaults are the Sorvo build's.
struct WindowVariant {
    // The yellow message of the hot key of 精灵召唤 when it summons the spirit and when it
    // dismisses it.
    std::string spirit_summoned = "精灵召唤";
    std::string spirit_dismissed = "召唤停止";
    // 炼尸咒's cost text in its description on the skills page.
    std::string corpse_cost = " 消耗MP：1";
    // The skills page's learn box `Psplyn` on its page, placed in twips.
    Rect learn_box = Twips(180, 1440, 2865, 915);
    // `BBTimer`: every this many ms a summoned spirit takes one MP from the hero.
    int32_t spirit_upkeep_ms = 2500;
    // The start menu's trade box `Pnet`, its title `Lnet` and its options `O1` and `O2`,
    // placed in twips.
    Rect trade_box = Twips(470, 1320, 5060, 2595);
    Rect trade_title = Twips(150, 210, 4725, 255);
    Rect trade_host = Twips(540, 870, 1455, 255);
    Rect trade_join = Twips(2760, 870, 1455, 255);
};

// The table in force (the Sorvo build's unless replaced).
const WindowVariant& CurrentWindowVariant();
void SetWindowVariant(WindowVariant variant);

}  // namespace kz

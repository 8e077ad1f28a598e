/*
 * Drives the play screen's buttons and the spending of level points. One number k from 1 to 8 ties
 * a button's name, its picture files and its click together, so the name and click tables must
 * keep the same order. The pages are panels shown or hidden by name, and their visibility is
 * itself the state: each click asks what is showing and decides from that. WireToolbar needs the
 * controls to exist already and skips any it cannot find.
 */
#include "mainwindow/toolbar.h"

#include <iterator>
#include <string>

#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/ui/controls.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr const char* kButtonNames[kPanelButtonCount] = {"SysB1",  "SysB2",  "SysB3",  "Sys2b1",
                                                         "Sys2B2", "Sys2B3", "Sys2b4", "Sys2b5"};

// What a level point raises, by "+" label: the maxima of the four ranges, the carrying
// capacity and the maxima of HP and MP.
struct PointGain {
    const char* label;
    int32_t dc_max, mc_max, df_max, mf_max, heavy, hp_max, mp_max;
};
// A row's index is the `which` of SpendLevelPoint. A point spent through `LDcAdd`, for example,
// adds 1 to DcMax, 1 to Heavy and 3 to HpMax.
constexpr PointGain kPointGains[] = {
    {"LDcAdd", 1, 0, 0, 0, 1, 3, 0},
    {"LMcAdd", 0, 1, 0, 0, 0, 0, 6},
    {"LDfAdd", 0, 0, 1, 0, 3, 5, 0},
    {"LMfAdd", 0, 0, 0, 1, 2, 2, 5},
};

// Button k's picture: "date\button\bt<k>1.dat" normally, "bt<k>2.dat" while pressed.
void ShowButtonPicture(Control& button, int32_t k, bool pressed) {
    // Button 4 held down, for example, loads "date\button\bt42.dat".
    const std::string file = "date\\button\\bt" + StrInt(k) + (pressed ? "2" : "1") + ".dat";
    button.SetPicture(CallHook(hooks().LoadPicture, ProgramPath(file)));
}

bool HeroDead() {
    return Hero.HP <= 0;
}

}  // namespace

const char* PanelButtonName(int32_t k) {
    // A number outside 1 to kPanelButtonCount gives "" and never reaches the table.
    return k >= 1 && k <= kPanelButtonCount ? kButtonNames[k - 1] : "";
}

void PlayPanelSound() {
    if (GameMusic == 1) CallHook(hooks().PlayWav, std::string("按键2"));
}

void SystemMenuClick() {
    // With the hero dead this branch also runs when the menu is hidden, so GamePause is cleared
    // and a dead hero cannot pause the game.
    if (MainControlShown("Psys1") || HeroDead()) {
        ShowMainControl("Psys1", false);
        GamePause = 0;
    } else {
        ShowMainControl("Psys1", true);
        GamePause = 1;
    }
    PlayPanelSound();
}

void AttributePageClick() {
    if (MainControlShown("Psys2") || HeroDead()) {
        CloseSidePanel();
        // CloseSidePanel has already played the sound.
        return;
    }
    ShowMainControl("Psys2", true);
    ShowMainControl("Psx", true);
    PlayPanelSound();
}

void BagPageClick() {
    if (MainControlShown("Psys2") || HeroDead()) {
        CloseSidePanel();
    } else {
        ShowMainControl("Psys2", true);
        ShowMainControl("Pmc", false);
    }
    PlayPanelSound();
}

void CloseSidePanel() {
    PlayPanelSound();
    for (const char* name : {"Psys2", "Psx", "Pmc", "PItemInf", "ShItem"}) {
        ShowMainControl(name, false);
    }
    // Without this an item would stay held after the bag it came from is out of sight.
    SelItemNo = 0;
}

void SpendLevelPoint(int32_t which) {
    if (which < 0 || which >= static_cast<int32_t>(std::size(kPointGains))) return;
    // Every refusal comes before the point is taken, so a refused click costs nothing.
    if (IsTransformed() || Hero.LevelPoint <= 0) return;
    const PointGain& g = kPointGains[which];
    --Hero.LevelPoint;
    Hero.DcMax = SatAdd(Hero.DcMax, g.dc_max);
    Hero.McMax = SatAdd(Hero.McMax, g.mc_max);
    Hero.DfMax = SatAdd(Hero.DfMax, g.df_max);
    Hero.MfMax = SatAdd(Hero.MfMax, g.mf_max);
    Hero.Heavy = SatAdd(Hero.Heavy, g.heavy);
    // Only the maxima rise; the hero's current HP and MP stay as they are.
    Hero.HpMax = SatAdd(Hero.HpMax, g.hp_max);
    Hero.MpMax = SatAdd(Hero.MpMax, g.mp_max);
    ShowStats();
}

void WireToolbar(Form& form) {
    using Click = void (*)();
    // The tabs show or hide one page each, after the click sound.
    static constexpr Click kClicks[kPanelButtonCount] = {
        SystemMenuClick,
        AttributePageClick,
        BagPageClick,
        [] {
            PlayPanelSound();
            ShowMainControl("Psx", false);
        },
        [] {
            PlayPanelSound();
            ShowMainControl("Psx", true);
        },
        [] {
            PlayPanelSound();
            ShowMainControl("Pmc", false);
        },
        [] {
            PlayPanelSound();
            ShowMainControl("Pmc", true);
        },
        CloseSidePanel,
    };
    for (int32_t k = 1; k <= kPanelButtonCount; ++k) {
        Control* button = form.Find(PanelButtonName(k));
        if (!button) continue;
        ShowButtonPicture(*button, k, false);
        button->Click = kClicks[k - 1];
        // The handlers hold the control's address and their own copy of k, so the control must
        // stay where it is for as long as it can receive mouse events.
        button->MouseDown = [button, k](int32_t, int32_t, int32_t, int32_t) {
            ShowButtonPicture(*button, k, true);
        };
        button->MouseUp = [button, k](int32_t, int32_t, int32_t, int32_t) {
            ShowButtonPicture(*button, k, false);
        };
    }
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kPointGains)); ++i) {
        if (Control* label = form.Find(kPointGains[i].label)) {
            // Copies the row index, since the loop variable is gone by the time of a click.
            label->Click = [i] { SpendLevelPoint(i); };
        }
    }
}

}  // namespace kz

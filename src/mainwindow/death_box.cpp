#include "mainwindow/death_box.h"

#include <algorithm>
#include <string>

#include "mainwindow/service_panels.h"
#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz {
namespace {

constexpr double kRevivalHp = 0.3;

}  // namespace

void CreateDeathBox(Form& form) {
    Control& box = AddHiddenPanel(form, "PDead", Twips(3150, 4305, 3780, 1380));
    AddChoiceLabel(box, "Label18", Twips(480, 315, 3000, 225), "放弃存档，退出游戏",
                   QuitFromDeathClick);
    AddChoiceLabel(box, "Label17", Twips(480, 630, 3000, 225), "回到城镇（损失 3%经验、1%金钱）",
                   ReviveInTownClick);
    AddChoiceLabel(box, "Label11", Twips(480, 945, 3000, 225), "原地复活（损失15%经验、10%金钱）",
                   ReviveHereClick);
}

void ReviveHero(const RevivalCost& cost, bool cure_poison) {
    const double level = Hero.Level;
    // The loss grows with the level, not with the experience held: level 10 and a share of 0.25
    // lose 10 * 10 * 8 * 0.25 = 200.
    const int64_t ex_loss = Int(level * level * 8 * cost.ex);
    const int64_t ex = Hero.Ex;
    // The loss stops at 0, so 150 less 200 gives 0; a value already below 0 stays as it is.
    Hero.Ex = Saturate(std::max(ex - ex_loss, std::min<int64_t>(ex, 0)));
    if (Hero.Money > 0) Hero.Money -= Int(Hero.Money * cost.money);
    Hero.ActFrame = 0;
    Hero.ActStep = 0;
    if (cure_poison) Hero.Poisoned = 0;
    Hero.HeroFrame = 1;
    // At least 1 HP is given: a maximum of 3 yields 0.9, which Int cuts to 0.
    Hero.HP = std::max(1, Int(Hero.HpMax * kRevivalHp));
    Hero.ActState = "停";
    ShowStats();
}

void ReviveHereClick() {
    ShowMainControl("PDead", false);
    ReviveHero(kReviveHereCost, true);
}

void ReviveInTownClick() {
    ShowMainControl("PDead", false);
    ReviveHero(kReviveInTownCost, false);
    ReturnToTown();
    if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string("传送"));
}

void QuitFromDeathClick() {
    ShowMainControl("PDead", false);
    CallHook(hooks().CloseDisplay, ExitStatus::Quit);
}

}  // namespace kz

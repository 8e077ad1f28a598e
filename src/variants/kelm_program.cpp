#include "variants/kelm_program.h"

#include "display3d/kelm_back_end.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "effects/map_effects.h"
#include "mainwindow/window_variant.h"
#include "platform/ui/controls.h"
#include "trade/trade_texts.h"
#include "world/hero_combat.h"
#include "world/monster_step.h"
#include "world/spirit_step.h"
#include "world/state.h"

namespace kz {

namespace {

// The Kelm build's map-effect runners: a transformation lasts 901 frames.
constexpr MapEffectVariant kKelmMapEffects{.transform_restart = 900};

// The hero's blow paralyses without a mark; so does a melee monster's blow on the hero.
constexpr HeroBlowRules kKelmBlow{.MarksParalysis = false};
// Monsters are drawn grey while paralysed and green while poisoned.
constexpr MonsterRules kKelmMonsters{.KeepsTint = true, .MeleeMarksParalysis = false};

// The spirit outlives the hero's MP, jumps back beyond 6 cells each way and walks back up
// from dy 5 and down from dy -6.
constexpr SpiritRules kKelmSpirit{.DismissedWithoutMp = false,
                                  .JumpX = 6,
                                  .JumpY = 6,
                                  .DriftRight = 6,
                                  .DriftLeft = -6,
                                  .DriftBelow = 4,
                                  .DriftAbove = -5};

WindowVariant KelmWindow() {
    WindowVariant w;
    w.spirit_summoned = "精灵启动";
    w.spirit_dismissed = "精灵关闭";
    w.corpse_cost = " 消耗MP：2";
    w.learn_box = Twips(150, 1440, 2865, 915);
    w.spirit_upkeep_ms = 2000;
    w.trade_box = Twips(460, 1320, 5060, 2595);  // 10 twips left: the same pixel
    w.trade_title = Twips(180, 210, 4635, 255);
    w.trade_host = Twips(630, 840, 1455, 255);
    w.trade_join = Twips(2760, 840, 1455, 255);
    return w;
}

TradeTexts KelmTrade() {
    TradeTexts t;
    t.say_busy = "■ 任务忙 请放慢速度■";
    t.confirm_busy = "■ 任务忙 请放慢速度  ■";
    // The description lines start empty instead of "0" and "0".
    t.load = [](Form& trade) {
        for (int32_t i = 1; i <= 2; ++i) {
            if (Control* line = trade.Find("ItemInf", i)) line->Caption.clear();
        }
    };
    return t;
}

}  // namespace

DisplayBackEnd KelmDisplay() {
    DisplayBackEnd d;
    d.OpenDisplay = OpenKelmDisplay;
    d.ShowSplash = ShowKelmSplash;
    d.LoadStartResources = LoadKelmStartResources;
    d.ShowIntroPicture = ShowKelmIntroPicture;
    return d;
}

SkillRules KelmSkillRules() {
    SkillRules r;
    r.ZhanKongPeriod = 11;  // once per swing at every DcSpeed from 0 to 9
    r.ZhanKongFloorBeforeBonus = true;
    r.CorpseSoundAfterMp = true;
    r.SpiritHealPays = false;  // the spirit's heal is a picture only
    r.HealAddsWeaponBonus = true;
    r.HealShortMpShows = true;
    r.LockServesSpirit = false;  // the magic lock serves the hero's casts alone
    r.SpiritBoltValue = [](int32_t) { return Spirit.Level * 10 + 15; };
    r.BoltCutAboveHero = false;  // the device cuts what lies outside the view
    r.LastRollCellAlpha = [](int32_t tick) { return 255 - 30 * tick; };
    return r;
}

void InstallKelmRules() {
    SetHeroBlowRules(kKelmBlow);
    SetMonsterRules(kKelmMonsters);
    SetSpiritRules(kKelmSpirit);
    SetWindowVariant(KelmWindow());
    SetTradeTexts(KelmTrade());
}

void UseSorvoRules() {
    SetHeroBlowRules({});
    SetMonsterRules({});
    SetSpiritRules({});
    SetWindowVariant({});
    SetTradeTexts({});
}

void InstallKelmHooks() {
    InstallKelmRules();
    InstallKelmDisplay();
    InstallMapEffectRunners(KelmPainter(), kKelmMapEffects);
    InstallSkillRunners(PainterSkillCanvas(KelmPainter()), KelmSkillRules());
}

}  // namespace kz

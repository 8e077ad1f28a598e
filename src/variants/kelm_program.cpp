#include "variants/kelm_program.h"

#include "display3d/kelm_back_end.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "effects/map_effects.h"
#include "world/state.h"

namespace kz {

namespace {

// The Kelm build's map-effect runners: a transformation lasts 901 frames.
constexpr MapEffectVariant kKelmMapEffects{.transform_restart = 900};

}  // namespace

DisplayBackEnd KelmDisplay() {
    DisplayBackEnd d;
    d.OpenDisplay = OpenKelmDisplay;
    d.ShowSplash = ShowKelmSplash;
    d.LoadStartResources = LoadKelmStartResources;
    d.ShowIntroPicture = ShowKelmIntroPicture;
    d.LoadMainMap = LoadKelmMainMap;
    d.CloseDisplay = [] { CloseKelmDisplay(); };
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

void InstallKelmHooks() {
    InstallKelmDisplay();
    InstallMapEffectRunners(KelmPainter(), kKelmMapEffects);
    InstallSkillRunners(PainterSkillCanvas(KelmPainter()), KelmSkillRules());
}

}  // namespace kz

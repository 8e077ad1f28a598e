// The two runners of the spell slots: each drawn frame they advance every live skill effect,
// take its MP, strike the monsters it reaches, play its sounds and show its pictures. The
// pictures go through a canvas the back end installs; the few rules in which the builds
// differ are a table chosen once at start-up.
#pragma once

#include <cstdint>
#include <functional>

namespace kz {

class FramePainter;

// One picture a running skill shows in this frame.
struct SkillSprite {
    int32_t set = 0;       // the skill's sprite set (its folder under date\mgc)
    int32_t frame = 0;     // picture of the set, from 1
    int32_t x = 0, y = 0;  // the anchor in view pixels; the picture's hot spot is added
    bool hot_spot = true;  // false: the picture's corner is the anchor (the snow flakes)
    int32_t cut_top = 0;   // pixel rows left out at the top; the rest stays in place
    int32_t alpha = 255;   // 255 opaque
};

// How a build draws the running skills.
struct SkillCanvas {
    std::function<void(const SkillSprite&)> Draw;
};

// The rules in which the builds' runners differ. The defaults are the Sorvo build's.
struct SkillRules {
    // 斩空 strikes when ActFrame is a multiple of this less DcSpeed (at least 1).
    int32_t ZhanKongPeriod = 10;
    // 斩空's damage is raised to 1 before the weapon bonus is added.
    bool ZhanKongFloorBeforeBonus = false;
    // 炼尸咒 plays its sound only once its MP is taken.
    bool CorpseSoundAfterMp = false;
    // 回生术 started by the spirit costs the hero 10 MP and heals as his own cast does.
    bool SpiritHealPays = true;
    // 回生术 adds the weapon bonus to its heal.
    bool HealAddsWeaponBonus = false;
    // 回生术 short of MP still shows its first picture, and the runner goes on.
    bool HealShortMpShows = false;
    // The magic lock aims the spirit's 雷电术 too (else the hero's casts alone).
    bool LockServesSpirit = true;
    // The base value of the spirit's 雷电术 from the value rolled as for the hero; empty:
    // the rolled value.
    std::function<int32_t(int32_t rolled)> SpiritBoltValue;
    // 雷电术 aimed above the hero's row leaves out the rows above his row.
    bool BoltCutAboveHero = true;
    // The alpha of the last cell of a 怒石 or 疾风奔驰 roll at a tick; empty: not drawn.
    std::function<int32_t(int32_t tick)> LastRollCellAlpha;
};

// The runner of 震气斩 (4) and 太极炎阵 (15), drawn under the actors.
void RunSpellEffects2();
// The runner of every other skill, drawn over the actors.
void RunSpellEffects();

// The canvas and rules in force; the runners draw nothing until a canvas is installed.
void SetSkillCanvas(SkillCanvas canvas);
void SetSkillRules(SkillRules rules);
const SkillRules& CurrentSkillRules();

// The canvas that draws the skill sprites through a build's painter, and the Sorvo build's:
// the sprites on the composition buffer, whose view starts at (96, 64).
SkillCanvas PainterSkillCanvas(FramePainter& painter);
SkillCanvas BackBufferSkillCanvas();

// Installs both runners into hooks() with a build's canvas and rules (the Sorvo build's when
// none are given).
void InstallSkillRunners(SkillCanvas canvas = BackBufferSkillCanvas(), SkillRules rules = {});

}  // namespace kz

#include "effects/skill_runner.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "effects/skill_hits.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/hero_combat.h"
#include "world/hero_move.h"
#include "world/hooks.h"
#include "world/messages.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz {

namespace {

SkillCanvas g_canvas;  // how the pictures are drawn
SkillRules g_rules;    // the rules in force

}  // namespace

namespace skills {

namespace {

constexpr int32_t kHeroAnchorX = 384, kHeroAnchorY = 256;  // view pixels
constexpr int32_t kCellW = 48, kCellH = 32;

}  // namespace

const SkillRules& Rules() {
    return g_rules;
}

int32_t L(int32_t skill) {
    return SkillLevel(Hero, skill);
}

int32_t RollOf(int32_t a, int32_t b) {
    const double span = static_cast<double>(b) - a + 1.0;
    return SaturateDouble(a + IntDouble(Rnd() * span));
}

int32_t SetRoll() {
    return Int(Rnd() * SetLevel);
}

int32_t WeaponBonus() {
    return WeaponExp() / 2000;
}

int32_t DefenceRoll(int32_t n) {
    const MonKindRec& kind = KindOf(Mons[n].Kind);
    return RollOf(kind.Mf, kind.MfMax);
}

bool PayMp(int32_t cost) {
    if (Hero.Mp < cost) return false;
    Hero.Mp -= cost;
    return true;
}

void Sound(const char* stem) {
    if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string(stem));
}

int32_t MonsterOnCell(int32_t x, int32_t y) {
    const int32_t n = MonsterAt(x, y);  // 0 for a cell off the map or without a code
    return Mons.InRange(n) ? n : 0;
}

void Strike(int32_t n, int64_t damage, int32_t fx, int32_t fy) {
    const int32_t w = Saturate(std::max<int64_t>(damage, 1));
    MonRec& mon = Mons[n];
    mon.Hp = SatAdd(mon.Hp, -static_cast<int64_t>(w));
    if (mon.Hp < 1) {
        mon.Hp = 0;  // the monster step starts its death
    } else {
        mon.HitFlag = 1;
    }
    AddFloatText(StrInt(w), fx, fy, 100, 100, 255);
}

CellList Square(int32_t x, int32_t y, int32_t radius, bool by_columns) {
    CellList list;
    for (int32_t a = -radius; a <= radius; ++a) {
        for (int32_t b = -radius; b <= radius; ++b) {
            if (by_columns) {
                list.Add(x + a, y + b);
            } else {
                list.Add(x + b, y + a);
            }
        }
    }
    return list;
}

Point HeroAnchor() {
    return {kHeroAnchorX, kHeroAnchorY};
}

Point HeroCellAnchor() {
    return {kHeroAnchorX - kCellW, kHeroAnchorY - kCellH};
}

Point CellAnchor(int32_t x, int32_t y) {
    return {Saturate((static_cast<int64_t>(x) - ViewLeft - 1) * kCellW + ScrollX),
            Saturate((static_cast<int64_t>(y) - ViewTop - 1) * kCellH + ScrollY)};
}

void Show(int32_t set, int32_t frame, Point at, int32_t cut_top, int32_t alpha, bool hot_spot) {
    if (frame < 1 || !g_canvas.Draw) return;  // pictures count from 1
    g_canvas.Draw(SkillSprite{set, frame, at.x, at.y, hot_spot, cut_top, alpha});
}

namespace {

// The cells a 斩空 swing reaches, two and three ahead.
CellList ZhanKongCells() {
    CellList list;
    const int32_t dx = DirDx(Hero.Direction), dy = DirDy(Hero.Direction);
    for (int32_t j = 2; j <= 3; ++j) list.Add(HeroCellX() + j * dx, HeroCellY() + j * dy);
    return list;
}

// 斩空 (2) and 火龙剑法 (3): they last as long as the hero's swing and show its steps.
SlotEnd RunSwing(SpellSlotRec& s) {
    if (Hero.ActState == kActIdle || Hero.HP < 1) {
        s.Kind = 0;
        return SlotEnd::GoOn;
    }
    // A paralysed hero leaves his ActFrame as it was: the swing acts once on each value.
    if (s.Kind == kSkillZhanKong && Hero.ActFrame != s.LastActFrame) {
        s.LastActFrame = Hero.ActFrame;
        if (Hero.ActFrame == 18) Sound("斩空");
        const int64_t period =
            std::max<int64_t>(1, static_cast<int64_t>(g_rules.ZhanKongPeriod) - Hero.DcSpeed);
        if (Hero.ActStep == 4 && Hero.ActFrame % period == 0) {
            const CellList cells = ZhanKongCells();
            for (int32_t j = 1; j <= cells.count; ++j) {
                CellList one;
                one.Add(cells.cells[j - 1].x, cells.cells[j - 1].y);
                Hit(one, [j](int32_t) -> int64_t {
                    int64_t v = static_cast<int64_t>(RollOf(Hero.Dc, Hero.DcMax)) + Hero.Luck +
                                L(kSkillZhanKong) + 3 * j;
                    v += SetRoll();
                    if (g_rules.ZhanKongFloorBeforeBonus) v = std::max<int64_t>(v, 1);
                    return v + WeaponBonus();
                });
            }
        }
    }
    Show(s.Kind, Hero.Direction * 6 + Hero.ActStep, HeroAnchor());
    return SlotEnd::GoOn;
}

// 震气斩 (4): the eight neighbours of the hero at its eighth frame.
SlotEnd RunZhenQi(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 8) {
        CellList around;
        for (int32_t d = 0; d < 8; ++d) around.Add(HeroCellX() + DirDx(d), HeroCellY() + DirDy(d));
        Hit(around, [](int32_t) -> int64_t {
            return static_cast<int64_t>(RollOf(Hero.Dc, Hero.DcMax)) + Hero.Luck +
                   2 * L(kSkillZhenQi);
        });
    }
    Show(kSkillZhenQi, Hero.Direction * 4 + s.Tick / 4 + 1, HeroAnchor());
    if (s.Tick > 14) s.Kind = 0;
    return SlotEnd::GoOn;
}

// The potions a corpse may give, by its kind's hit points: each test takes its potion when
// Int(Rnd × n) is 0, and the last name needs no test.
struct PotionTest {
    const char* name;
    int32_t n;
};
struct PotionBand {
    int32_t hp_below;  // the band holds kinds whose Hp is below this (the last: the rest)
    std::array<PotionTest, 4> tests;
    const char* otherwise;
};
constexpr PotionBand kPotionBands[] = {
    {100, {{{"魔法药小", 2}}}, "金创药小"},
    {301, {{{"金创药中", 2}, {"魔法药中", 2}, {"神水", 3}, {"酒花玉露", 2}}}, "凝神玉露"},
    {501, {{{"金创药大", 2}, {"魔法药大", 2}, {"天仙玉露", 3}, {"热血之源", 2}}}, "自然之源"},
    {0, {{{"强效金创药", 2}, {"强效魔法药", 2}, {"热血震怒", 3}}}, "自然震怒"},
};

const char* PotionOfCorpse(int32_t kind_hp) {
    const PotionBand* band = std::begin(kPotionBands);
    while (band + 1 != std::end(kPotionBands) && kind_hp >= band->hp_below) ++band;
    for (const PotionTest& t : band->tests) {
        if (t.name == nullptr) break;
        if (Int(Rnd() * t.n) == 0) return t.name;
    }
    return band->otherwise;
}

void RefineCorpse(int32_t x, int32_t y) {
    const int32_t k = Corpses.Get(x, y);  // 0 off the map
    if (k <= 0 || !Mons.InRange(k) || !MonKinds.InRange(Mons[k].Kind)) return;
    if (L(kSkillCorpse) >= RoundHalfEven(Rnd() * 10)) {
        const std::string potion = PotionOfCorpse(MonKinds[Mons[k].Kind].Hp);
        CallHook(hooks().DoGive, "#give " + potion + " 1");
        AddMessage(potion + " 练成", 255, 255, 0);
    }
    Corpses.Set(x, y, 0);
}

// 炼尸咒 (5): the corpse on the aimed cell becomes a potion at the fifteenth frame.
SlotEnd RunCorpse(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1) {
        if (!g_rules.CorpseSoundAfterMp) Sound("炼尸咒");
        if (!PayMp(2)) {
            s.Kind = 0;
            return SlotEnd::StopRunner;
        }
        if (g_rules.CorpseSoundAfterMp) Sound("炼尸咒");
    }
    if (s.Tick == 15) RefineCorpse(s.X, s.Y);
    Show(kSkillCorpse, s.Tick / 3 + 1, CellAnchor(s.X, s.Y));
    if (s.Tick > 28) s.Kind = 0;
    return SlotEnd::GoOn;
}

// 精神护盾 (7): defence while it lasts; its end takes off exactly what it added.
SlotEnd RunShield(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1) {
        if (!PayMp(10)) {
            s.Kind = 0;
            return SlotEnd::StopRunner;
        }
        s.AddedDfMax = 3 * L(kSkillShield);
        s.AddedMfMax = L(kSkillShield);
        Hero.DfMax = SatAdd(Hero.DfMax, s.AddedDfMax);
        Hero.MfMax = SatAdd(Hero.MfMax, s.AddedMfMax);
        ShowStats();
        Sound("精神盾");
    }
    if (s.Tick < 29) Show(kSkillShield, s.Tick / 5 + 1, HeroAnchor());
    if (s.Tick > 600 * L(kSkillShield) + 600) EndShield(s);
    return SlotEnd::GoOn;
}

// 回生术 (8): points into HealPool, which the hero's step drips in.
SlotEnd RunHeal(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1 && (s.Chain == 0 || g_rules.SpiritHealPays)) {
        if (!PayMp(10)) {
            s.Kind = 0;
            if (!g_rules.HealShortMpShows) return SlotEnd::StopRunner;
            Show(kSkillHeal, 1, HeroAnchor());
            return SlotEnd::GoOn;
        }
        int64_t heal = static_cast<int64_t>(Hero.Luck) + 6 * L(kSkillHeal) + 20;
        if (g_rules.HealAddsWeaponBonus) heal += WeaponBonus();
        HealPool = SatAdd(HealPool, heal);
        Sound("HP恢复");
    }
    Show(kSkillHeal, s.Tick / 4 + 1, HeroAnchor());
    if (s.Tick > 38) s.Kind = s.Chain = 0;
    return SlotEnd::GoOn;
}

using SlotStep = SlotEnd (*)(SpellSlotRec&);

// The step of a kind; nullptr for the kinds that never run in a slot.
SlotStep StepOf(int32_t kind) {
    switch (kind) {
        case kSkillZhanKong:
        case kSkillCrit:
            return RunSwing;
        case kSkillZhenQi:
            return RunZhenQi;
        case kSkillCorpse:
            return RunCorpse;
        case kSkillShield:
            return RunShield;
        case kSkillHeal:
            return RunHeal;
        case kSkillSnow:
            return RunSnow;
        case kSkillBolt:
            return RunBolt;
        case kSkillRock:
        case kSkillWindRun:
            return RunRoll;
        case kSkillWhirl:
            return RunWhirl;
        case kSkillFireRing:
            return RunFireRing;
        default:
            return nullptr;
    }
}

// One pass over the slots of one runner; a slot filled during the pass runs in it when its
// number is higher than the slot being run.
void RunSlots(bool under_actors) {
    for (int32_t i = 1; i <= kSpellSlotCount; ++i) {
        SpellSlotRec& s = SpellSlots[i];
        const bool under = s.Kind == kSkillZhenQi || s.Kind == kSkillFireRing;
        if (s.Kind == 0 || under != under_actors) continue;
        SlotStep step = StepOf(s.Kind);
        if (step != nullptr && step(s) == SlotEnd::StopRunner) return;
    }
}

}  // namespace
}  // namespace skills

void RunSpellEffects2() {
    skills::RunSlots(true);
}

void RunSpellEffects() {
    skills::RunSlots(false);
}

void SetSkillCanvas(SkillCanvas canvas) {
    g_canvas = std::move(canvas);
}

void SetSkillRules(SkillRules rules) {
    g_rules = std::move(rules);
}

const SkillRules& CurrentSkillRules() {
    return g_rules;
}

void InstallSkillRunners(SkillCanvas canvas, SkillRules rules) {
    SetSkillCanvas(std::move(canvas));
    SetSkillRules(std::move(rules));
    hooks().RunSpellEffects2 = RunSpellEffects2;
    hooks().RunSpellEffects = RunSpellEffects;
}

}  // namespace kz

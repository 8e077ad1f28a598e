// The area and projectile skills of the spell slots: 冰雪寒空 (10), 雷电术 (11), 怒石 (12),
// 疾风阵 (13), 疾风奔驰 (14) and 太极炎阵 (15).
#include "effects/skill_hits.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/hero_move.h"
#include "world/state.h"

namespace kz::skills {

namespace {

constexpr int32_t kRollFrames = 8;  // a rolling effect crosses one cell in eight frames

// The storm's last tick: 600, 900, 1200 or 1500 by level.
int32_t SnowLast() {
    return 600 + 300 * L(kSkillSnow);
}

// One flake: it starts again at the top once it has left the view (now and then), else it
// falls and drifts, mostly left.
void MoveFlake(SnowFlakeRec& f) {
    const double a = Rnd(), b = Rnd();
    if ((f.Y > 400 && a * 30 < 1) || (f.X < 0 && b * 30 < 1)) {
        f.Y = 1;
        f.X = Int(Rnd() * 900) + 10;
        f.Pic = Int(Rnd() * 3) + 1;
        return;
    }
    f.Y = SatAdd(f.Y, 10);
    if (Rnd() * 50 < 1) {
        f.X = RoundHalfEven(f.X + Rnd() * 8);
    } else {
        f.X = RoundHalfEven(f.X - Rnd() * 14);
    }
    Show(kSkillSnow, f.Pic, Point{f.X, f.Y}, 0, 255, false);
}

// The locked monster still stands on the map, alive, on the cell its record names.
bool LockHolds() {
    const int32_t t = MgcLockTarget;
    return Mons.InRange(t) && Mons[t].Hp > 0 && MonsterAt(Mons[t].X, Mons[t].Y) == t;
}

void StrikeBolt(const SpellSlotRec& s) {
    const bool lock = MgcLock != 0 && (Rules().LockServesSpirit || s.Chain == 0);
    if (lock && MgcLockTarget != 0 && !LockHolds()) MgcLockTarget = 0;
    const int32_t on_cell = MonsterOnCell(s.X, s.Y);
    int32_t n = on_cell;
    if (lock) {
        if (MgcLockTarget > 0) {
            n = MgcLockTarget;
        } else if (on_cell > 0) {
            MgcLockTarget = on_cell;
        }
    }
    if (n == 0) return;
    const bool lucky = Int(Rnd() * 11) < 4;
    int64_t v = RollOf(Hero.Mc, Hero.McMax);
    if (lucky) v += Hero.Luck;
    v += 3 * L(kSkillBolt) - 3;
    if (s.Chain != 0 && Rules().SpiritBoltValue) v = Rules().SpiritBoltValue(Saturate(v));
    const int32_t d = DefenceRoll(n);
    const int32_t set = SetRoll();
    // The number stands on the aimed cell, also when the locked monster stands elsewhere.
    Strike(n, v + set + WeaponBonus() - d, s.X - 1, s.Y - 1);
}

int64_t RockDamage(int32_t n) {
    const bool lucky = Int(Rnd() * 11) < 4;
    // The random part is rounded, not cut: 0 to McMax − Mc + 1.
    const int32_t spread = RoundHalfEven(Rnd() * (static_cast<double>(Hero.McMax) - Hero.Mc + 1));
    int64_t v = static_cast<int64_t>(IntDiv(Hero.Mc, 2)) + IntDiv(spread, 2);
    if (lucky) v += Hero.Luck;
    v += 2 * L(kSkillRock) - 2;
    const int32_t d = DefenceRoll(n);
    return v + SetRoll() + WeaponBonus() - d;
}

// The whirlwind's damage, at the level of skill 13 or 14.
template <int32_t kSkill>
int64_t WhirlDamage(int32_t n) {
    const int64_t v = static_cast<int64_t>(RollOf(Hero.Mc, Hero.McMax)) + 3 * L(kSkill) - 3;
    const int32_t d = DefenceRoll(n);
    return v + SetRoll() + WeaponBonus() - d;
}

int64_t FireDamage(int32_t n) {
    const int32_t spread = Int(Rnd() * (static_cast<double>(Hero.McMax) - Hero.Mc + 1));
    const int64_t v = static_cast<int64_t>(Hero.Mc) + IntDiv(spread, 3) + 5 * L(kSkillFireRing);
    return v - DefenceRoll(n);
}

}  // namespace

// 冰雪寒空 (10): the flakes fall over the whole view while the monster step counts the
// storm's damage through `Snowing`.
SlotEnd RunSnow(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1) {
        if (!PayMp(80)) {
            s.Kind = 0;
            return SlotEnd::StopRunner;
        }
        Snowing = 1;
        Sound("寒风");
    }
    if (s.Tick % 110 == 0 && SnowLast() - s.Tick > 100) Sound("寒风");
    for (SnowFlakeRec& f : SnowFlakes) MoveFlake(f);
    if (s.Tick > SnowLast()) {
        AddEffect(kEffectShieldEnd, 0, 0, 0);
        s.Kind = 0;
        Snowing = 0;
    }
    return SlotEnd::GoOn;
}

// 雷电术 (11): a bolt on one monster at the twelfth frame.
SlotEnd RunBolt(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1 && s.Chain == 0 && !PayMp(2)) {
        s.Kind = 0;
        return SlotEnd::StopRunner;
    }
    if (s.Tick == 12) {
        Sound("雷电2");
        StrikeBolt(s);
    }
    const int32_t frame = s.Tick / 3 + 1;
    if (s.Tick <= 8) {
        // Two cells above the hero while it gathers.
        const Point hero = HeroCellAnchor();
        Show(kSkillBolt, frame, Point{hero.x + ScrollX, hero.y - 64 + ScrollY});
    } else {
        // A target above the hero's row: the bolt begins at the height it has on his row.
        const int64_t rows_above = 8 - (static_cast<int64_t>(s.Y) - ViewTop);
        int32_t cut = 0;
        if (Rules().BoltCutAboveHero && s.Tick <= 16 && rows_above > 0) {
            cut = Saturate(rows_above * 32);
        }
        Show(kSkillBolt, frame, CellAnchor(s.X, s.Y), cut);
    }
    if (s.Tick > 22) s.Kind = s.Chain = 0;
    return SlotEnd::GoOn;
}

// 怒石 (12) and 疾风奔驰 (14): one cell of a roll; each cell's slot hands on to the next.
SlotEnd RunRoll(SpellSlotRec& s) {
    const bool rock = s.Kind == kSkillRock;
    ++s.Tick;
    if (s.Tick == 1 && s.Chain == (rock ? 4 : 5)) {
        if (!PayMp(rock ? 4 : 12)) {
            s.Kind = 0;
            return SlotEnd::GoOn;
        }
        Sound(rock ? "怒石" : "旋风");
    }
    if (rock && (s.Tick == 1 || s.Tick == kRollFrames)) {
        CellList here;
        here.Add(s.X, s.Y);
        Hit(here, RockDamage);
    }
    if (!rock && s.Tick == 2 && s.Chain % 2 == 0)
        Hit(Square(s.X, s.Y, 1), WhirlDamage<kSkillWindRun>);
    s.OffX += 6 * DirDx(s.Dir);
    s.OffY += 4 * DirDy(s.Dir);
    int32_t alpha = 255;
    if (s.Chain <= 0) alpha = Rules().LastRollCellAlpha ? Rules().LastRollCellAlpha(s.Tick) : 0;
    if (alpha > 0) {
        const Point cell = CellAnchor(s.X, s.Y);
        // 疾风奔驰 draws with the pictures of 疾风阵.
        Show(rock ? kSkillRock : kSkillWhirl, s.Tick, Point{cell.x + s.OffX, cell.y + s.OffY}, 0,
             alpha);
    }
    if (s.Tick == kRollFrames) {
        s.OffX = s.OffY = 0;
        // The next cell is asked for while this slot still runs, so it needs another slot.
        if (s.Chain > 0) {
            AddSpell(s.Kind, s.X + DirDx(s.Dir), s.Y + DirDy(s.Dir), s.Dir, s.Chain - 1);
        }
        s.Kind = 0;
    }
    return SlotEnd::GoOn;
}

// 疾风阵 (13): the three by three cells round the target at the eighth frame.
SlotEnd RunWhirl(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1) {
        if (!PayMp(5)) {
            s.Kind = 0;
            return SlotEnd::StopRunner;
        }
        Sound("旋风");
    }
    if (s.Tick == 8) Hit(Square(s.X, s.Y, 1), WhirlDamage<kSkillWhirl>);
    Show(kSkillWhirl, s.Tick / 2 + 1, CellAnchor(s.X, s.Y));
    if (s.Tick > 22) s.Kind = 0;
    return SlotEnd::GoOn;
}

// 太极炎阵 (15): one wave on the five by five cells round the hero; each wave starts the
// next at its 29th frame, twelve in all.
SlotEnd RunFireRing(SpellSlotRec& s) {
    ++s.Tick;
    if (s.Tick == 1 && s.Chain == 20 && !PayMp(100)) {
        s.Kind = 0;
        return SlotEnd::GoOn;
    }
    if (s.Tick == 2) Hit(Square(HeroCellX(), HeroCellY(), 2, true), FireDamage);
    if (s.Tick == 3) Sound("地狱火焰");
    Show(kSkillFireRing, s.Tick / 3 + 1, HeroCellAnchor());
    if (s.Tick == 29 && s.Chain > 0) AddSpell(kSkillFireRing, 0, 0, 0, s.Chain - 1);
    if (s.Tick > 34) s.Kind = 0;
    return SlotEnd::GoOn;
}

}  // namespace kz::skills

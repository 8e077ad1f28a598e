/*
 * Runs the hero's melee swing and his cast as states driven by a frame number. StartMeleeOrMove
 * and StartCast turn an idle hero, choose a target and set `Hero.ActState` and `Hero.ActFrame`;
 * AttackState or CastState then acts on the frame, which the caller advances. A swing rolls its
 * skill at frame 1 into ZhenQiSwing, ZhanKongSwing and CritSwing, which later pictures and
 * HeroBlow read and EndSwing clears. A cast hands its skill to StartSkill at the third picture.
 */
#include "world/hero_combat.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/hero_move.h"
#include "world/hooks.h"
#include "world/messages.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kWeaponExpMax = 10000;
constexpr int32_t kZhenQiMp = 4;  // MP of one 震气斩 swing
constexpr int32_t kSwingPictures = 6;
constexpr int32_t kCastEnd = 22;

HeroBlowRules g_rules;  // the rules in force

bool BareHanded() {
    return Hero.ItemSlots[1].Pic2 < 1;
}

void Sound(const char* stem) {
    if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string(stem));
}

// The live monster whose code stands on a cell, 0 for none.
int32_t MonsterOn(int32_t x, int32_t y) {
    int32_t n = MonsterAt(x, y);
    return Mons.InRange(n) ? n : 0;
}

// Sets frame 0, so AttackState shows the first picture before DecideSwing rolls at frame 1. The
// weapon gains a point per swing begun, hit or miss, and stops at 10000.
void StartSwing() {
    Hero.ActState = "攻击";
    Hero.ActFrame = 0;
    Hero.ActStep = 0;
    ItemRec& weapon = Hero.ItemSlots[1];
    if (!weapon.Empty() && weapon.Ex < kWeaponExpMax) ++weapon.Ex;
}

// The turn toward a monster that stands one row below the cursor.
void TurnTowardBelow(int32_t x, int32_t y) {
    struct Turn {
        int32_t x, y, dir;
    };
    // Cursor tile first, then the direction to the monster one row lower, with the hero at (7, 7):
    // for (6, 6) it stands at (6, 7), due west, so direction 6.
    static constexpr Turn kTurns[] = {{6, 6, 6}, {6, 7, 5}, {7, 7, 4}, {8, 6, 2}, {8, 7, 3}};
    for (const Turn& t : kTurns) {
        if (t.x == x && t.y == y) Hero.Direction = t.dir;
    }
}

// The switched-on 震气斩 goes first and skips both rolls. Int(Rnd() * 9) gives 0 to 8, so level 3
// passes in 3 of 9 draws; with both skills at level 3 the critical comes in 6/9 * 3/9 = 2/9 of
// swings.
void DecideSwing() {
    ZhenQiSwing = ZhanKongSwing = CritSwing = 0;
    if (ZhenQiOn == 1 && Hero.Mp >= kZhenQiMp) {
        ZhenQiSwing = 1;
    } else if (Int(Rnd() * 9) < SkillLevel(Hero, kSkillZhanKong)) {
        AddSpell(kSkillZhanKong, 0, 0, 0, 0);
        ZhanKongSwing = 1;
    } else if (Int(Rnd() * 9) < SkillLevel(Hero, kSkillCrit)) {
        AddSpell(kSkillCrit, 0, 0, 0, 0);
        CritSwing = 1;
    }
}

// ActFrame -1 becomes 0 when PlayerTick adds its one. The white tint also ends the life-steal
// colour, which SetPlainTint leaves alone.
void EndSwing() {
    Hero.ActState = "停";
    Hero.ActFrame = -1;
    Hero.ActStep = 0;
    ZhenQiSwing = ZhanKongSwing = CritSwing = 0;
    Hero.PlayerTint.R = Hero.PlayerTint.G = Hero.PlayerTint.B = 255;
}

// What a landed blow does to a monster that survives it.
void BlowEffects(MonRec& mon, int32_t x, int32_t y) {
    if (Int(Rnd() * 100) < Hero.MaBi) {
        mon.Paralysed = 150;
        if (g_rules.MarksParalysis) AddEffect(kEffectMark, x, y, 0);
    }
    if (Hero.XiHP > 0 && Int(Rnd() * 6) < Hero.XiHP) {
        // With Luck 4 the pool grows by 1 to 5 points, which Regenerate drips into HP.
        HealPool = RoundHalfEven(HealPool + 1.0 + Int(Rnd() * (Hero.Luck + 1.0)));
        Hero.PlayerTint.R = 255;
        Hero.PlayerTint.G = 100;
        Hero.PlayerTint.B = 100;
    }
    if (Int(Rnd() * 100) < Hero.zd) {
        mon.Poisoned = RoundHalfEven(600.0 + Int(Rnd() * 300) + Hero.Luck * 50.0);
    }
    if (mon.State == kMonIdle || mon.State == kMonPause) mon.State = "被攻击";
}

// Skills 5, 11 and 13 go to the cell StartCast chose; 12 and 14 start from the hero's own cell and
// direction. 震气斩 is a switch instead, and its MP is paid swing by swing in AttackState.
void StartSkill(int32_t skill) {
    const int32_t hx = HeroCellX(), hy = HeroCellY();
    switch (skill) {
        case kSkillZhenQi:
            ZhenQiOn = ZhenQiOn == 0 ? 1 : 0;
            AddMessage(ZhenQiOn == 1 ? "震气斩开启" : "震气斩关闭", 255, 255, 0);
            break;
        case 5:
        case 11:
        case 13:
            AddSpell(skill, SpellTargetX, SpellTargetY, 0, 0);
            break;
        case 7:
        case 8:
        case 10:
            AddSpell(skill, 0, 0, 0, 0);
            break;
        case 12:
            AddSpell(12, hx, hy, Hero.Direction, 4);
            break;
        case 14:
            AddSpell(14, hx, hy, Hero.Direction, 5);
            break;
        case 15:
            AddSpell(15, 0, 0, 0, 20);
            break;
        default:
            break;  // passive skills: the pictures play all the same
    }
}

}  // namespace

const HeroBlowRules& CurrentHeroBlowRules() {
    return g_rules;
}

void SetHeroBlowRules(const HeroBlowRules& rules) {
    g_rules = rules;
}

int32_t WeaponExp() {
    const ItemRec& weapon = Hero.ItemSlots[1];
    return weapon.Empty() ? 0 : weapon.Ex;
}

// The lower bound keeps 5 * s + 1 in AttackState within 32 bits. Speed 3 gives 8 frames per
// picture.
int32_t SwingFramesPerPicture(int32_t dc_speed) {
    // Above 10 the swing would never end (or divide by 0): such a speed acts as 10.
    return 11 - std::clamp(dc_speed, -1'000'000, 10);
}

// MoveTowardCursor runs first because it sets the direction that TurnTowardBelow may correct. A
// step it starts is replaced when StartSwing follows; the view has not moved yet, as that happens
// in the step's own frame 0.
void StartMeleeOrMove() {
    MoveTowardCursor();
    const int32_t x = MouseTileX, y = MouseTileY;
    const bool shift = ShiftHeld();
    if (x < 6 || x > 8 || y < 5 || y > 8) {
        if (shift) StartSwing();
        return;
    }
    const int32_t mx = ViewLeft + x + 1, my = ViewTop + y + 1;
    // Row 5 lies two above the hero, so there only the cell beneath the cursor can hold a monster
    // in reach.
    int32_t t = y > 5 ? MonsterOn(mx, my) : 0;
    if (t == 0 && y < 8) {
        t = MonsterOn(mx, my + 1);
        if (t != 0) TurnTowardBelow(x, y);
    }
    if (t == 0) {
        if (shift) StartSwing();
        return;
    }
    PointedMon.Index = t;
    PointedMon.Life = 100;
    if (Mons[t].Hp > 0) StartSwing();
}

void StartCast() {
    MoveTowardCursor();
    ItemRec& weapon = Hero.ItemSlots[1];
    // Unlike a swing, a cast adds experience only to a weapon that has some already.
    if (!weapon.Empty() && weapon.Ex > 0 && weapon.Ex < kWeaponExpMax) ++weapon.Ex;
    Hero.ActState = "魔法";
    Hero.ActFrame = 1;

    SpellTargetX = ViewLeft + MouseTileX + 1;
    SpellTargetY = ViewTop + MouseTileY + 1;
    const bool lock = MgcLock != 0;
    if (int32_t t = MonsterOn(SpellTargetX, SpellTargetY)) {
        if (lock) MgcLockTarget = t;
    } else if (int32_t below = MonsterOn(SpellTargetX, SpellTargetY + 1)) {
        if (lock) MgcLockTarget = below;
        ++SpellTargetY;
    } else if (lock && (Hero.NowMc == 11 || Hero.NowMc == 13) && MgcLockTarget > 0) {
        const MonRec* locked = Mons.InRange(MgcLockTarget) ? &Mons[MgcLockTarget] : nullptr;
        int32_t col = locked ? locked->X - ViewLeft : 0, row = locked ? locked->Y - ViewTop : 0;
        // A locked monster that died or left these view cells is forgotten, and the spell goes to
        // the cursor's cell.
        if (locked && locked->Hp >= 1 && col >= 1 && col <= 15 && row >= 1 && row <= 14) {
            SpellTargetX = locked->X;
            SpellTargetY = locked->Y;
        } else {
            MgcLockTarget = 0;
        }
    }
    Hero.LastCast = TickCount();
}

// With DcSpeed 0, s is 11: the six pictures come at frames 0, 11, 22, 33, 44 and 55, the blow at
// 44 and the end at 56. At s = 1 the end frame divides too, and the ActStep test keeps a seventh
// picture out.
void AttackState() {
    const int32_t f = Hero.ActFrame;
    const int32_t s = SwingFramesPerPicture(Hero.DcSpeed);
    if (f == 1) DecideSwing();
    if (f % s == 0 && Hero.ActStep < kSwingPictures) {
        ++Hero.ActStep;
        Hero.HeroFrame = Hero.Direction * 6 + 128 + Hero.ActStep;
        switch (Hero.ActStep) {
            case 3:
                if (CritSwing == 1) Sound("会心一击");
                if (ZhenQiSwing == 1) Sound("会心一击");
                break;
            case 4:
                // The MP may have gone since the swing began: then it is an ordinary one.
                if (ZhenQiSwing == 1 && Hero.Mp >= kZhenQiMp) {
                    Hero.Mp -= kZhenQiMp;
                    AddSpell(kSkillZhenQi, 0, 0, 0, 0);
                } else {
                    ZhenQiSwing = 0;
                }
                break;
            case 5:
                HeroBlow();
                break;
            default:
                break;
        }
    }
    if (f == 5 * s + 1) EndSwing();
}

// A 震气斩 swing returns without a melee hit, its spell having been added one picture earlier.
void HeroBlow() {
    const int32_t tx = HeroCellX() + DirDx(Hero.Direction);
    const int32_t ty = HeroCellY() + DirDy(Hero.Direction);
    const int32_t t = MonsterOn(tx, ty);
    if (t == 0 || ZhenQiSwing == 1) {
        if (ZhenQiSwing == 0) Sound(BareHanded() ? "徒手" : "挥空");
        return;
    }
    MonRec& mon = Mons[t];
    const MonKindRec& kind = KindOf(mon.Kind);
    // Wide: a save, a script or a table can put any 32-bit value in these fields.
    bool hit = Int(Rnd() * 11) <= int64_t{Hero.Acc} - kind.Nb;
    // An Acc 5 above Nb hits on draws 0 to 5 out of 0 to 10, 6 in 11; the two skills turn a miss
    // into a hit.
    hit = hit || ZhanKongSwing == 1 || CritSwing == 1;
    int32_t w = 0;
    if (hit) {
        Sound(BareHanded() ? "徒手" : "剑击");
        const bool lucky = Int(Rnd() * 11) < 4;
        double v = Hero.Dc + IntDouble(Rnd() * (static_cast<double>(Hero.DcMax) - Hero.Dc + 1.0));
        if (lucky) v += Hero.Luck;
        if (ZhanKongSwing == 1) {
            ZhanKongSwing = 0;
        } else if (CritSwing == 1) {
            CritSwing = 0;
            const int32_t level = SkillLevel(Hero, kSkillCrit);
            // Replaces the roll and the luck added to it: level 1 gives DcMax itself.
            v = Int(Hero.DcMax * (level * 0.3 + 0.7));
        }
        const double set_roll = Int(Rnd() * SetLevel);
        const double defence =
            IntDouble(Rnd() * (static_cast<double>(kind.DfMax) - kind.Df + 1.0)) + kind.Df;
        // At least 1, since 0 stands for a miss below. A roll of 12, set roll 1, experience 4000
        // and defence 5 make 12 + 1 + 2 - 5 = 10.
        w = Saturate(std::max<int64_t>(int64_t{RoundHalfEven(RoundHalfEven(v) + set_roll)} +
                                           WeaponExp() / 2000 - RoundHalfEven(defence),
                                       1));
        mon.Hp = SatAdd(mon.Hp, -static_cast<int64_t>(w));
        if (mon.Hp <= 0) {
            mon.Hp = 0;
        } else {
            BlowEffects(mon, tx, ty);
        }
    } else {
        Sound(BareHanded() ? "徒手" : "挥空");
    }
    AddFloatText(w == 0 ? std::string("MISS") : StrInt(w), tx - 1, ty - 1, 50, 50, 255);
}

void CastState() {
    const int32_t f = Hero.ActFrame, d = Hero.Direction;
    if (f == 1) {
        Hero.ActStep = 1;
        Hero.HeroFrame = d * 6 + 177;
    }
    if (f % 4 == 0) {
        ++Hero.ActStep;
        Hero.HeroFrame = d * 6 + 176 + Hero.ActStep;
        if (Hero.ActStep == 3) StartSkill(Hero.NowMc);
    }
    if (f > kCastEnd) {
        Hero.ActFrame = -1;
        Hero.ActStep = 0;
        Hero.ActState = "停";
    }
}

}  // namespace kz

/*
 * Runs the summoned spirit as a small state machine, one step a frame. SpiritTick advances the
 * frame counter, lets Decide choose an action on the first idle frame, then runs the rule of the
 * state that is now set. Stepping and casting count their own frames and fall back to idle with
 * the counter at 0, so the next tick decides again. All of this works on the shared Spirit record;
 * heals go into HealPool, and poison goes straight into the monster's record.
 */
#include "world/spirit_step.h"

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz {

namespace {

const FixedText<2> kIdle("停止"), kStepping("移动"), kCasting("魔法");

constexpr uint64_t kCastGapMs = 1500;  // casts more than this apart
constexpr int32_t kHealLevel = 3;      // the level that heals; a higher one heals as it
constexpr int32_t kSearchFrom = 2, kSearchTo = 13;  // view offsets of the attack search
constexpr int32_t kIdleDecideFrames = 42;           // an idle spirit decides every 43 frames
constexpr int32_t kStepEnd = 11, kCastEnd = 29;

SpiritRules g_rules;  // the rules in force

void Sound(const char* stem) {
    if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string(stem));
}

// The first test keeps the unsigned subtraction from wrapping when the clock is not past LastCast.
// The gap must be exceeded: 1500 ms is too soon, 1501 is enough. Asking does not start the wait;
// CastRule does that on its first frame.
bool CastReady() {
    const uint64_t now = TickCount();
    return now > Spirit.LastCast && now - Spirit.LastCast > kCastGapMs;
}

// The counter starts at 1, not 0, because Decide runs inside a tick that has already counted its
// frame. The new state's first-frame work therefore happens in that same tick.
void Enter(const FixedText<2>& state) {
    Spirit.State = state;
    Spirit.StateFrame = 1;
}

// A heal of the hero: HealPool and the number over him; the heal skill's picture plays.
void Heal(int32_t amount, int32_t shown) {
    Sound("HP恢复");
    HealPool = SatAdd(HealPool, amount);
    AddSpell(kSkillHeal, 0, 0, 0, 1);
    AddFloatText(StrInt(shown), ViewLeft + 7, ViewTop + 7, 255, 255, 255);
    Enter(kCasting);
}

// The value is 600, plus a random 0 to 299, plus 50 per spirit level: 650 to 949 at level 1.
void Poison(MonRec& mon, int32_t col, int32_t row) {
    Sound("下毒");
    // Wide: a script's "#CHANGE BBLEVEL" can put any 32-bit level here.
    mon.Poisoned = Saturate(600 + int64_t{Int(Rnd() * 300)} + int64_t{Spirit.Level} * 50);
    AddEffect(5, col, row, 0);
}

// Looks for a monster to poison or strike; true when one was found.
bool Attack() {
    // Goes column by column from the left over 12 by 12 cells and stops at the first target, so
    // the order of the search, not the distance, settles which monster is hit.
    for (int32_t col = ViewLeft + kSearchFrom; col <= ViewLeft + kSearchTo; ++col) {
        for (int32_t row = ViewTop + kSearchFrom; row <= ViewTop + kSearchTo; ++row) {
            // The chance is drawn for every cell of the search, a monster there or not.
            const bool chance = Int(Rnd() * 3) == 1;
            const std::string& code = MapCells.Get(col, row);
            if (code.empty() || code[0] != 'M' || !chance || !CastReady()) continue;
            const int32_t n = MonsterAt(col, row);
            // MonsterAt gives 0 for a malformed code, which lies below the first index of Mons.
            if (!Mons.InRange(n)) continue;
            MonRec& mon = Mons[n];
            if (mon.Poisoned != 0) {
                // A level 1 spirit only poisons; it passes over poisoned monsters and searches on.
                if (Spirit.Level == 1) continue;
                AddSpell(kSkillBolt, col, row, 0, 1);
            } else {
                Poison(mon, col, row);
            }
            Enter(kCasting);
            return true;
        }
    }
    return false;
}

// Of the nine equally likely draws, 1 to 4 pick a new direction, 5 to 7 step along the present
// one, and 0 and 8 do nothing.
void Wander() {
    const int32_t r = Int(Rnd() * 9);
    if (r >= 1 && r <= 4) {
        Spirit.Direction = Int(Rnd() * 8);
    } else if (r >= 5 && r <= 7) {
        Enter(kStepping);
    }
}

// The order sets the priority: jump to the hero, walk back, heal, attack, wander. With the default
// rules a spirit at ViewLeft + 17 has dx = 10, beyond JumpX 9, and jumps; at ViewLeft + 14 dx is
// 7, beyond DriftRight 6, and it walks back.
void Decide() {
    const SpiritRules& rules = g_rules;
    const int32_t dx = Spirit.X - ViewLeft - 7, dy = Spirit.Y - ViewTop - 7;
    if (dx < -rules.JumpX || dx > rules.JumpX || dy < -rules.JumpY || dy > rules.JumpY) {
        Spirit.X = HeroCellX();
        Spirit.Y = HeroCellY();
        // StepRule runs in this same tick and moves the spirit one cell on from the hero's cell
        // when its direction is valid.
        Enter(kStepping);
        AddEffect(kEffectTeleport, Spirit.X - ViewLeft + 1, Spirit.Y - ViewTop + 1, 0);
        return;
    }
    const int32_t h = dx > rules.DriftRight ? 1 : (dx < rules.DriftLeft ? -1 : 0);
    const int32_t v = dy > rules.DriftBelow ? 1 : (dy < rules.DriftAbove ? -1 : 0);
    if (h != 0 || v != 0) {
        Spirit.Direction = DirectionOf(-h, -v);  // back toward the hero
        Enter(kStepping);
        return;
    }
    // A level above 3 comes from item bonuses; it heals as level 3 does.
    const bool healer = Spirit.Level >= kHealLevel;
    // With HpMax 100 the strong heal needs HP below 15, the small one below 50. When the strong
    // heal's draw fails, the small one still gets its own draw.
    if (healer && Hero.HP < Int(Hero.HpMax * 0.15) && Rnd() * 9 < 3 && CastReady()) {
        Heal(kHealLevel * 10, kHealLevel * 10);
    } else if (healer && Hero.HP < Int(Hero.HpMax * 0.5) && Rnd() * 8 < 3 && CastReady()) {
        Heal(2, kHealLevel - 1);
    } else if (!Attack()) {
        Wander();
    }
}

void IdleRule() {
    const int32_t d = Spirit.Direction;
    if (Spirit.StateFrame == 1) {
        Spirit.AnimStep = 1;
        Spirit.Frame = MonIdleFrame(d, 1);
    }
    if (Spirit.StateFrame % 11 == 0) {
        ++Spirit.AnimStep;
        Spirit.Frame = MonIdleFrame(d, Spirit.AnimStep);
    }
    // On frame 43 the counter drops to 0, so the next tick counts 1 and Decide runs.
    if (Spirit.StateFrame > kIdleDecideFrames) Spirit.StateFrame = 0;
}

void StepRule() {
    const int32_t d = Spirit.Direction;
    if (Spirit.StateFrame == 1) {
        const int32_t sx = d >= 0 && d < 8 ? kDirDx[d] : 0, sy = d >= 0 && d < 8 ? kDirDy[d] : 0;
        // The cell changes at once, while the offset holds the picture back on the old cell and
        // then shrinks. A step to the right starts at OffX -48 and takes seven slides of 6 by
        // frame 10, which leaves -6; frame 11 clears the rest.
        Spirit.X += sx;
        Spirit.Y += sy;
        Spirit.OffX = -48 * sx;
        Spirit.OffY = -32 * sy;
        SpiritStepOffset();
        Spirit.AnimStep = 1;
        Spirit.Frame = MonWalkFrame(d, 1);
    }
    if (Spirit.StateFrame % 2 == 0) {
        ++Spirit.AnimStep;
        Spirit.Frame = MonWalkFrame(d, Spirit.AnimStep);
        if (Spirit.AnimStep >= 1 && Spirit.AnimStep <= 5) SpiritStepOffset();
        if (Spirit.AnimStep == 6) {
            SpiritStepOffset();
            SpiritStepOffset();
        }
    }
    if (Spirit.StateFrame == kStepEnd) {
        Spirit.OffX = Spirit.OffY = 0;
        Spirit.State = kIdle;
        Spirit.StateFrame = 0;
        Spirit.AnimStep = 0;
    }
}

void CastRule() {
    const int32_t d = Spirit.Direction;
    if (Spirit.StateFrame == 1) {
        Spirit.AnimStep = 1;
        Spirit.Frame = MonAttackFrame(d, 1);
        // Stamped as the cast begins, so the gap between casts includes the 29 frames of the cast
        // itself.
        Spirit.LastCast = TickCount();
        Sound("精灵");
    }
    if (Spirit.StateFrame % 5 == 0) {
        ++Spirit.AnimStep;
        Spirit.Frame = MonAttackFrame(d, Spirit.AnimStep);
    }
    if (Spirit.StateFrame == kCastEnd) {
        Spirit.State = kIdle;
        Spirit.StateFrame = 0;
        Spirit.AnimStep = 1;
    }
}

}  // namespace

const SpiritRules& CurrentSpiritRules() {
    return g_rules;
}

void SetSpiritRules(const SpiritRules& rules) {
    g_rules = rules;
}

void SpiritTick() {
    if (g_rules.DismissedWithoutMp && Hero.Mp == 0) Spirit.Level = 0;
    // Where the rules do not dismiss the spirit at 0 MP, it keeps its level and stands frozen,
    // counter included, until MP returns.
    if (Spirit.Level < 1 || Hero.Mp < 1 || Hero.HP < 1) return;
    ++Spirit.StateFrame;
    if (Spirit.State == kIdle && Spirit.StateFrame == 1) Decide();
    // The state is read afresh here because Decide may just have changed it.
    if (Spirit.State == kIdle) {
        IdleRule();
    } else if (Spirit.State == kStepping) {
        StepRule();
    } else if (Spirit.State == kCasting) {
        CastRule();
    }
}

void SpiritStepOffset() {
    const int32_t d = Spirit.Direction;
    // Guards the index into the direction tables. The slides of 6 and 4 pixels are an eighth of a
    // 48 by 32 cell.
    if (d < 0 || d > 7) return;
    Spirit.OffX += 6 * kDirDx[d];
    Spirit.OffY += 4 * kDirDy[d];
}

}  // namespace kz

/*
 * Gives the monsters near the hero their turn for one frame. MonsterTick scans the cell map around
 * the view and hands each live monster it finds to MonsterTurn, which applies snow, poison and
 * paralysis, checks for death and then runs the rule of the monster's State. The rules form a
 * cycle: idle sights the hero, chase chooses a step or an attack, a step returns to chase, and an
 * attack passes through a pause. StateFrame times both pictures and actions. The scan finds
 * monsters by the map alone, so a monster's cell code must move together with its X and Y.
 */
#include "world/monster_step.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/hero_move.h"
#include "world/hooks.h"
#include "world/monster_death.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kHeroOffset = 8;  // the hero's scan offset, both ways
// The hero is at offset 8, so the scan reaches 11 cells left and up, 9 right and down. Monsters
// farther off get no turn, and their poison and timers stand still.
constexpr int32_t kScanFrom = -3, kScanTo = 17;
constexpr uint64_t kChaseGiveUpMs = 40000;  // a chase without news ends after this
constexpr int32_t kChaseHeal = 100;         // HP a monster regains when it gives up
constexpr int32_t kFramesPerSet = 208;

MonsterRules g_rules;  // the rules in force

// What a state rule asks of the monster's turn.
enum class Turn { Done, Again, EndScan };

// One monster's turn: its record, its kind and where the scan found it.
struct MonTurn {
    int32_t n;
    MonRec& m;
    const MonKindRec& kind;
    int32_t k, j;  // scan offsets; the hero stands at (8, 8)

    bool HeroWithin(int32_t cells) const {
        // Distance is the larger of the two offsets, so a diagonal neighbour is within 1.
        return std::abs(kHeroOffset - k) <= cells && std::abs(kHeroOffset - j) <= cells;
    }
    bool Ranged() const { return kind.ActType != 0; }
    // Divisors of the kind's timing, never 0.
    int32_t AttackSpeed() const { return std::max(kind.DcSpeed, 1); }
    int32_t StepSpeed() const { return std::max(kind.StepSpeed, 1); }
};

int32_t Sign(int32_t v) {
    return (v > 0) - (v < 0);
}

int32_t NormDir(int32_t d) {
    // The remainder of a negative number is negative in C++: -1 becomes -1, then 7 after the + 8.
    // The second % brings 8 and above back into 0..7.
    return ((d % 8) + 8) % 8;
}

void SetFrame(MonRec& m, int32_t frame) {
    // A long pause or an odd start could count past the set: keep the last good picture.
    if (MonFrameValid(frame)) m.Frame = frame;
}

using FrameFn = int32_t (*)(int32_t dir, int32_t step);

// The first picture of a state's animation, and the next one.
void FirstPicture(MonRec& m, FrameFn frame) {
    m.AnimStep = 1;
    SetFrame(m, frame(m.Direction, 1));
}
void NextPicture(MonRec& m, FrameFn frame) {
    ++m.AnimStep;
    SetFrame(m, frame(m.Direction, m.AnimStep));
}

// A state's animation: the first picture at its frame 1, the next one on every multiple of
// `every`. True on a frame that showed the next picture.
bool Animate(MonRec& m, int32_t every, FrameFn frame) {
    if (m.StateFrame == 1) FirstPicture(m, frame);
    if (m.StateFrame % every != 0) return false;
    NextPicture(m, frame);
    return true;
}

void Sound(const MonKindRec& kind, const char* suffix) {
    PlayMonsterSound(kind.Wav, suffix);
}

// 1 to 6 points of poison, each step of the cascade with a fresh number.
int32_t PoisonLoss() {
    // Each bound is a chance in ten, tried only if the ones before failed: 1 point comes up in 20%
    // of cases, 2 in 32%, 3 in 19.2%, and 6 in the remaining 8.6%.
    static constexpr double kBounds[5] = {2, 4, 4, 5, 4};
    for (int32_t i = 0; i < 5; ++i) {
        if (Rnd() * 10 < kBounds[i]) return i + 1;
    }
    return 6;
}

void MonsterBlow(MonTurn& t) {
    const MonKindRec& kind = t.kind;
    // Reach is tested again here because the hero may have moved since the attack began. Chase
    // starts a melee attack at distance 1, the blow still carries to 2.
    bool in_reach = t.Ranged() || t.HeroWithin(2);
    bool lands = false;
    int32_t damage = 0;
    // Differences and sums are taken wide and saturated: a table, a save or a script can
    // put any 32-bit value in these fields (2 less the lowest defence passes 32 bits).
    if (t.Ranged()) {
        lands = true;
        damage = Saturate(int64_t{Roll(kind.Dc, kind.DcMax)} - Roll(Hero.Mf, Hero.MfMax));
    } else if (in_reach && Int(Rnd() * 15) >= Hero.Nb) {
        // The draw is 0..14, so with Nb 5 ten numbers in fifteen land, and from Nb 15 on none
        // does.
        lands = true;
        damage = Saturate(int64_t{Roll(kind.Dc, kind.DcMax)} - Roll(Hero.Df, Hero.DfMax));
    }
    if (Int(Rnd() * 100) < kind.zd) {
        // Luck shortens the poison: at Luck 5 it is set to 550..849 instead of 800..1099. This
        // roll and the two below do not look at `lands`, so they can succeed on a miss.
        Hero.Poisoned = Saturate(800 + int64_t{Int(Rnd() * 300)} - 50 * int64_t{Hero.Luck});
    }
    if (kind.XiHP > 0 && Int(Rnd() * 10) < kind.XiHP) {
        double h = t.Ranged() ? 5 : 2;
        t.m.Hp = std::min(RoundHalfEven(t.m.Hp + 1.0 + h * Rnd()), kind.Hp);
    }
    if (Int(Rnd() * 100) < kind.MaBi) {
        Hero.Paralysed = 120;
        if (t.Ranged() || g_rules.MeleeMarksParalysis) {
            AddEffect(kEffectMark, HeroCellX(), HeroCellY(), 0);
        }
    }
    if (lands) {
        // Defence can bring the difference to zero or below; a blow that lands still costs 1 HP.
        damage = std::max(damage, 1);
        Hero.HP = std::max(SatAdd(Hero.HP, -int64_t{damage}), 0);
    }
    // A hero busy with another action is not interrupted by the blow.
    if (Hero.ActState == kActIdle) {
        Hero.ActState = "被攻击";
        Hero.ActFrame = 0;
    }
    if (lands) {
        AddFloatText(StrInt(damage), ViewLeft + 7, ViewTop + 7, 255, 50, 50);
    } else if (in_reach) {
        AddFloatText("MISS", ViewLeft + 7, ViewTop + 7, 255, 50, 50);
    }
}

Turn IdleRule(MonTurn& t) {
    MonRec& m = t.m;
    if (Animate(m, 11, MonIdleFrame) && m.AnimStep == 2 && Int(Rnd() * 10) == 1) {
        Sound(t.kind, "-1");
    }
    // Pictures change at frames 11, 22 and 33, and the fourth stays until frame 43. The next turn
    // counts the 0 up to 1, which restarts the animation.
    if (m.StateFrame > 42) m.StateFrame = 0;
    return Turn::Done;
}

Turn ChaseRule(MonTurn& t) {
    MonRec& m = t.m;
    uint64_t now = TickCount();
    // The subtraction is unsigned: a LastAction later than `now` would wrap to a huge age and end
    // the chase.
    bool stale = now < m.LastAction ? false : now - m.LastAction > kChaseGiveUpMs;
    if (stale || Hero.HP <= 0) {
        m.State = "停";
        m.Hp = std::min(SatAdd(m.Hp, kChaseHeal), t.kind.Hp);
        return Turn::EndScan;
    }
    if (t.Ranged()) {
        if (t.HeroWithin(t.kind.Eye)) {
            m.State = "攻击";
            // StateFrame is kept and the attack rule runs in this same turn. The rules that lead
            // into chase leave 0, which the turn has counted to 1, the frame on which an attack
            // starts.
            return Turn::Again;
        }
    } else if (t.HeroWithin(1) && !(t.k == kHeroOffset && t.j == kHeroOffset)) {
        m.Direction = DirectionOf(kHeroOffset - t.k, kHeroOffset - t.j);
        m.State = "攻击";
        m.StateFrame = 0;
        return Turn::Done;
    }
    int32_t toward = DirectionOf(kHeroOffset - t.k, kHeroOffset - t.j);
    // DirectionOf gives -1 when no direction fits, as for a monster on the hero's own cell; a
    // random one replaces it.
    m.Direction = toward >= 0 ? toward : Int(Rnd() * 8);
    m.State = "移动";
    m.StateFrame = 0;
    return Turn::Done;
}

// Tries the step of a monster at (x, y); false when it was blocked and turned instead.
bool TryStep(MonTurn& t) {
    MonRec& m = t.m;
    int32_t x = ViewLeft + t.k, y = ViewTop + t.j;
    int32_t dx = DirDx(m.Direction), dy = DirDy(m.Direction);
    int32_t tx = x + dx, ty = y + dy;
    const std::string& target = MapCells.Get(tx, ty);
    bool blocked = (tx == HeroCellX() && ty == HeroCellY()) || (dx == 0 && dy == 0) ||
                   !CellCodes::InRange(tx, ty) || target == "1" ||
                   (!target.empty() && target[0] == 'M');
    if (blocked) {
        // Two times in three the monster turns one step left or right, otherwise it faces a random
        // way. It stays in the step state, and the 0 below becomes frame 1 next turn, so it tries
        // again.
        if (Int(Rnd() * 3) < 2) {
            m.Direction = NormDir(Int(Rnd() * 2) != 1 ? m.Direction + 1 : m.Direction - 1);
        } else {
            m.Direction = Int(Rnd() * 8);
        }
        m.StateFrame = 0;
        return false;
    }
    std::string code = MapCells.Get(x, y);
    MapCells.Set(x, y, std::string());
    MapCells.Set(tx, ty, code);
    m.X = tx;
    m.Y = ty;
    // The monster owns the new cell at once, while its picture starts one cell behind and slides
    // up. Moving right, OffX runs from -48 toward 0.
    m.OffX = -48 * dx;
    m.OffY = -32 * dy;
    return true;
}

Turn StepRule(MonTurn& t) {
    MonRec& m = t.m;
    if (m.StateFrame == 1) {
        if (!TryStep(t)) return Turn::Done;
        MonStepOffset(t.n);
        FirstPicture(m, MonWalkFrame);
    }
    const int32_t ss = t.StepSpeed();
    if (m.StateFrame % ss == 0) {
        NextPicture(m, MonWalkFrame);
        if (m.AnimStep >= 1 && m.AnimStep <= 5) MonStepOffset(t.n);
        if (m.AnimStep == 6) {
            MonStepOffset(t.n);
            MonStepOffset(t.n);
        }
    }
    // Seven slides have covered 42 of 48 pixels by now, and the reset to 0 closes the rest.
    // Stopping one frame before the sixth multiple of `ss` avoids a seventh picture, which would
    // belong to the next direction.
    if (m.StateFrame >= ss * 6 - 1) {
        m.OffX = m.OffY = 0;
        m.State = "追击";
        m.StateFrame = 0;
        m.AnimStep = 1;
    }
    return Turn::Done;
}

Turn AttackRule(MonTurn& t) {
    MonRec& m = t.m;
    if (m.StateFrame == 1) {
        FirstPicture(m, MonAttackFrame);
        if (t.Ranged()) AddEffect(t.kind.ActType, HeroCellX(), HeroCellY(), 0);
    }
    const int32_t ds = t.AttackSpeed();
    // AnimStep is read before NextPicture raises it. With a speed of 8 the sound comes on frame
    // 16, the blow on 24 and the end on 47.
    if (m.StateFrame % ds == 0) {
        if (m.AnimStep == 2) Sound(t.kind, "-2");
        if (m.AnimStep == 3) MonsterBlow(t);
        NextPicture(m, MonAttackFrame);
    }
    if (m.StateFrame >= ds * 6 - 1) {
        m.State = "间歇";
        m.StateFrame = 0;
        m.AnimStep = 1;
        // Restarts the give-up clock, so a monster that keeps attacking does not lose interest.
        m.LastAction = TickCount();
    }
    return Turn::Done;
}

Turn FlinchRule(MonTurn& t) {
    MonRec& m = t.m;
    if (Animate(m, 4, MonHurtFrame) && m.AnimStep == 2) Sound(t.kind, "-3");
    if (m.StateFrame >= 12) {
        m.State = "追击";
        m.StateFrame = 0;
        m.LastAction = TickCount();
    }
    return Turn::Done;
}

Turn PauseRule(MonTurn& t) {
    MonRec& m = t.m;
    Animate(m, 11, MonIdleFrame);
    if (m.StateFrame > t.kind.DcSleep) {
        m.StateFrame = 0;
        // One pause in five ends in a step along the present direction instead of a new chase.
        m.State = Rnd() * 10 < 2 ? "移动" : "追击";
    }
    return Turn::Done;
}

Turn StateRule(MonTurn& t) {
    const FixedText<3>& s = t.m.State;
    if (s == kMonIdle) return IdleRule(t);
    if (s == kMonChase) return ChaseRule(t);
    if (s == kMonStep) return StepRule(t);
    if (s == kMonAttack) return AttackRule(t);
    if (s == kMonHurt) return FlinchRule(t);
    if (s == kMonPause) return PauseRule(t);
    if (s == kMonDying) return MonsterDyingStep(t.n) ? Turn::EndScan : Turn::Done;
    return Turn::Done;
}

bool FlinchFromSkill(MonRec& m) {
    // A step, an attack or a death is not broken off. HitFlag stays set meanwhile and takes effect
    // once the monster is idle, pausing or chasing.
    bool may = m.State == kMonIdle || m.State == kMonPause || m.State == kMonChase;
    if (!may || m.HitFlag != 1) return false;
    m.HitFlag = 0;
    // 1 and not 0, because the flinch rule runs in this same turn and shows its first picture on
    // frame 1.
    m.StateFrame = 1;
    m.State = "被攻击";
    return true;
}

struct MonTint {
    int32_t R, G, B;
};
constexpr MonTint kPoisonedTint{0, 255, 0}, kParalysedTint{80, 80, 80};

MonTint KindTint(const MonKindRec& kind) {
    return {kind.R, kind.G, kind.B};
}

// The colour the Kelm build draws a monster in; its alpha is never changed here.
void Tint(MonRec& m, MonTint tint) {
    if (!g_rules.KeepsTint) return;
    m.R = tint.R;
    m.G = tint.G;
    m.B = tint.B;
}

// One monster's turn; true when the frame's monster step ends here.
bool MonsterTurn(int32_t n, int32_t k, int32_t j) {
    MonRec& m = Mons[n];
    MonTurn t{n, m, KindOf(m.Kind), k, j};
    // Counted before any rule runs, so a rule that leaves 0 makes the next turn frame 1 of the new
    // state.
    ++m.StateFrame;

    if (Snowing == 1 && k >= 0 && k <= 15 && j >= 0 && j <= 17 && m.StateFrame % 10 == 0) {
        m.Hp = std::max(SatAdd(m.Hp, -5 * int64_t{SkillLevel(Hero, 10)}), 0);
    }
    if (m.Poisoned > 0 && m.Hp > 0) {
        --m.Poisoned;
        if (m.Paralysed == 0) Tint(m, kPoisonedTint);
        // The count is lowered first, so Poisoned 120 costs HP twice, at 60 and at 0.
        if (m.Poisoned % 60 == 0) {
            int32_t loss = PoisonLoss();
            AddFloatText(StrInt(loss), m.X - 1, m.Y - 1, 255, 255, 0);
            m.Hp = std::max(m.Hp - loss, 0);
        }
    } else if (m.Paralysed == 0) {
        Tint(m, KindTint(t.kind));
    }
    if (m.Paralysed > 0 && m.Hp > 0) {
        --m.Paralysed;
        Tint(m, kParalysedTint);
        // A paralysed monster finishes its step, or its picture would hang between two cells. In
        // other states it loses the rest of its turn.
        if (!(m.State == kMonStep)) return false;
    } else if (m.Poisoned == 0) {
        Tint(m, KindTint(t.kind));
    }
    // Death waits for a step to finish, and a monster already dying is left out so that its death
    // does not start over.
    if (m.Hp == 0 && !(m.State == kMonDying) && !(m.State == kMonStep)) {
        return StartMonsterDeath(n);
    }

    bool sighted = false;
    // The hero is looked for on two frames of the idle cycle, so an idle monster may take a moment
    // to notice him.
    if (m.State == kMonIdle && (m.StateFrame == 1 || m.StateFrame == 20) && Hero.HP > 0 &&
        t.HeroWithin(t.kind.Eye)) {
        m.State = t.Ranged() ? "攻击" : "追击";
        m.LastAction = TickCount();
        sighted = true;
    }
    if (!sighted && m.State == kMonIdle && m.StateFrame == 1) {
        // 1..4 turns the monster, 5..7 starts a step, and 0, 8 and 9 leave it standing.
        int32_t r = Int(Rnd() * 10);
        if (r >= 1 && r <= 4) {
            m.Direction = Int(Rnd() * 8);
        } else if (r >= 5 && r <= 7) {
            m.State = "移动";
            m.StateFrame = 1;
        }
    }
    // Runs at most twice: Again comes only from a ranged monster's chase, which has switched to
    // attack, and the attack rule returns Done.
    for (;;) {
        FlinchFromSkill(m);
        Turn turn = StateRule(t);
        if (turn == Turn::EndScan) return true;
        if (turn == Turn::Done) return false;
    }
}

}  // namespace

const MonsterRules& CurrentMonsterRules() {
    return g_rules;
}

void SetMonsterRules(const MonsterRules& rules) {
    g_rules = rules;
}

void MonsterTick() {
    for (int32_t j = kScanFrom; j <= kScanTo; ++j) {
        for (int32_t k = kScanFrom; k <= kScanTo; ++k) {
            int32_t x = ViewLeft + k, y = ViewTop + j;
            if (!CellCodes::InRange(x, y)) continue;
            const std::string& code = MapCells.Get(x, y);
            if (code.empty() || code[0] != 'M') continue;
            int32_t n = MonsterAt(x, y);
            // A code that names no live record is never processed.
            if (!Mons.InRange(n)) continue;
            // The monsters later in the scan wait for the next frame.
            if (MonsterTurn(n, k, j)) return;
        }
    }
}

void MonStepOffset(int32_t n) {
    if (!Mons.InRange(n)) return;
    MonRec& m = Mons[n];
    int32_t d = m.Direction;
    if (d < 0 || d > 7) return;
    // One slide step toward 0: 6 pixels across, 4 up or down.
    m.OffX += 6 * kDirDx[d];
    m.OffY += 4 * kDirDy[d];
}

// The four formulas lay the sets end to end for directions 0..7: idle 1..32 with four pictures
// each, walk 33..80 and attack 81..128 with six, hurt 129..208 with ten.
int32_t MonIdleFrame(int32_t dir, int32_t step) {
    return dir * 4 + step;
}
int32_t MonWalkFrame(int32_t dir, int32_t step) {
    return dir * 6 + step + 32;
}
int32_t MonAttackFrame(int32_t dir, int32_t step) {
    return dir * 6 + step + 80;
}
int32_t MonHurtFrame(int32_t dir, int32_t step) {
    return dir * 10 + step + 128;
}
bool MonFrameValid(int32_t frame) {
    return frame >= 1 && frame <= kFramesPerSet;
}

void PlayMonsterSound(const std::string& stem, const char* suffix) {
    if (GameMusic != 1) return;
    // The stem comes from the monster table: it may only name a file inside Sound.
    if (stem.empty() || stem.find('/') != std::string::npos ||
        stem.find('\\') != std::string::npos || stem.find("..") != std::string::npos) {
        return;
    }
    CallHook(hooks().PlayWavMci, stem + suffix);
}

const MonKindRec& KindOf(int32_t kind) {
    // Static, because callers keep the reference. An unknown kind gets this one default record,
    // and the turn needs no null test.
    static const MonKindRec kNone;
    return MonKinds.InRange(kind) ? MonKinds[kind] : kNone;
}

int32_t DirectionOf(int32_t dx, int32_t dy) {
    // Reducing to signs drops the distance: an offset of (5, -2) is looked up as (1, -1), a
    // diagonal.
    dx = Sign(dx);
    dy = Sign(dy);
    for (int32_t d = 0; d < 8; ++d) {
        if (kDirDx[d] == dx && kDirDy[d] == dy) return d;
    }
    return -1;
}

}  // namespace kz

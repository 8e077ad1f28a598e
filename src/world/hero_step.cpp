/*
 * Advances the hero by one frame per PlayerTick. Regeneration and poison come first and paralysis
 * ends the tick early; an idle hero then looks at pickup, keys and mouse, and the handler of his
 * current state plays one frame. The handlers share `Hero.ActFrame`, `Hero.ActStep` and
 * `Hero.ActState`: PlayerTick adds one to the frame after them, so a state that ends sets -1 to
 * begin the next at 0. InstallRuleSteps puts this and the monster and spirit ticks into the hooks.
 */
#include "world/hero_step.h"

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/effect_slots.h"
#include "world/game_loop.h"
#include "world/ground_items.h"
#include "world/hero_combat.h"
#include "world/hero_move.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/monster_step.h"
#include "world/spirit_step.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr uint64_t kDripMs = 31;  // one point of a pool drips in after this
constexpr int32_t kPoisonTickFrames = 60;
constexpr int32_t kLifeStealBlue = 100;  // the life-steal colour is told by its blue
constexpr int32_t kDeathDropChance = 15;

// Milliseconds since `tick`; 0 for a tick that lies ahead.
uint64_t Since(uint64_t tick) {
    uint64_t now = TickCount();
    // Unsigned subtraction would wrap to a huge wait, and the timer would seem overdue.
    return now > tick ? now - tick : 0;
}

void SetTint(int32_t r, int32_t g, int32_t b) {
    Hero.PlayerTint.R = r;
    Hero.PlayerTint.G = g;
    Hero.PlayerTint.B = b;
}

// One drip of a pool into its points.
void Drip(int32_t& pool, int32_t& points, int32_t max) {
    // Points at full discard the rest of the pool: 30 in the pool at HP 95 of 100 gives five
    // drips, then the other 25 are lost.
    if (pool <= 0) return;
    if (points < max) {
        --pool;
        ++points;
    } else {
        pool = 0;
        points = max;
    }
}

void Regenerate() {
    if (static_cast<int64_t>(Since(RecoverTick)) > RecoverTime) {
        RecoverTick = TickCount();
        // Wide: a script can raise HP and its maximum to the top of 32 bits.
        const int64_t hp = int64_t{Hero.HP} + 1, mp = int64_t{Hero.Mp} + 1;
        if (hp > Hero.HpMax) {
            Hero.HP = Hero.HpMax;
        } else {
            Hero.HP = static_cast<int32_t>(hp);
            AddFloatText("1", ViewLeft + 7, ViewTop + 7, 255, 255, 255);
        }
        Hero.Mp = mp > Hero.MpMax ? Hero.MpMax : static_cast<int32_t>(mp);
    }
    if (Since(DripTick) > kDripMs) {
        DripTick = TickCount();
        Drip(HealPool, Hero.HP, Hero.HpMax);
        Drip(ManaPool, Hero.Mp, Hero.MpMax);
    }
}

void SufferPoison() {
    if (Hero.Poisoned < 1 || Hero.HP < 1) {
        SetPlainTint();
        return;
    }
    --Hero.Poisoned;
    SetPoisonTint();
    // Poisoned 600 costs HP ten times, at 540, 480 and on down to 0.
    if (Hero.Poisoned % kPoisonTickFrames == 0) {
        // A loss of 1, 2 or 3 has odds of 50, 30 and 20 percent, as the second draw is made after
        // the first fails.
        int32_t loss = 3;
        if (Rnd() * 10 < 5) {
            loss = 1;
        } else if (Rnd() * 10 < 6) {
            loss = 2;
        }
        Hero.HP -= loss;
        AddFloatText(StrInt(loss), ViewLeft + 7, ViewTop + 7, 255, 255, 0);
    }
    if (Hero.HP < 0) Hero.HP = 0;
}

const char* PickUpSound(const ItemRec& item) {
    switch (item.Type) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return "按键1";
        case 10:
        case 12:
        case 15:
            return "衣服";
        case 11:
        case 13:
        case 14:
            return "项链";
        case 20:
        case 21:
            return "武器";
        default:
            return nullptr;
    }
}

void PickUpUnderfoot() {
    bool asked = (MouseLeftHeld == 1 && MouseTileX == 7 && MouseTileY == 7) || AutoItem == 1;
    int32_t hx = HeroCellX(), hy = HeroCellY();
    int32_t n = GroundItems.Get(hx, hy);
    if (!asked || n <= 0 || !GroundItemList.InRange(n)) return;
    const ItemRec item = GroundItemList[n];
    if (item.Empty()) return;
    bool gold = Left(item.Name, 2) == "金币";
    // Gold needs neither slot nor free weight; an item that exactly uses up the free weight is
    // taken.
    if (!gold && !(FreeBagSlots() > 0 && FreeWeight() - item.Weight >= 0)) return;
    if (gold) {
        CallHook(hooks().PlayWav, std::string("钱"));
    } else if (GameMusic == 1) {
        if (const char* stem = PickUpSound(item)) CallHook(hooks().PlayWav, std::string(stem));
    }
    AddMessage(item.Name, 0, 255, 0);
    PickUpItem(hx, hy);
}

// The mouse comes after the keys and can override a run they started. With both buttons held the
// cast branch is tried.
void IdleDecisions() {
    PickUpUnderfoot();
    MoveByKeys();
    if (MouseLeftHeld == 1 && MouseRightHeld == 0) {
        StartMeleeOrMove();
    } else if (MouseRightHeld == 1 && Hero.NowMc > 0 && Since(Hero.LastCast) > 1500 &&
               Hero.McMax > 0) {
        StartCast();
    }
}

void IdleState() {
    const int32_t f = Hero.ActFrame, d = Hero.Direction;
    if (f == 1) {
        Hero.ActStep = 1;
        Hero.HeroFrame = d * 4 + 1;
        AdaptFrameInterval();
    }
    if (f % 10 == 0) {
        ++Hero.ActStep;
        Hero.HeroFrame = d * 4 + Hero.ActStep;
    }
    // PlayerTick makes this 1, so the cycle repeats frames 1 to 39.
    if (f == 39) Hero.ActFrame = 0;
}

void HitState() {
    const int32_t f = Hero.ActFrame, d = Hero.Direction;
    // The first picture is set at frame 0 or 1, wherever the state begins; the sound waits for 1
    // so that it plays once.
    if (f == 0 || f == 1) {
        Hero.ActStep = 1;
        Hero.HeroFrame = d * 3 + 225;
        if (f == 1 && GameMusic == 1) CallHook(hooks().PlayWavMci, std::string("被攻击"));
    }
    if (f == 4 || f == 8) {
        ++Hero.ActStep;
        Hero.HeroFrame = d * 3 + 224 + Hero.ActStep;
    }
    if (f > 8) {
        Hero.ActFrame = -1;
        Hero.ActStep = 0;
        Hero.ActState = "停";
    }
}

void DyingState() {
    const int32_t f = Hero.ActFrame, d = Hero.Direction;
    if (f == 1) {
        Hero.ActStep = 1;
        Hero.HeroFrame = d * 4 + 249;
        if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string("死亡"));
        ShowMainControl("Psys2", false);
        // Death can come in mid-step, with part of a cell still to scroll.
        ScrollX = ScrollY = 0;
    }
    if (f % 4 == 0) {
        ++Hero.ActStep;
        Hero.HeroFrame = d * 4 + 248 + Hero.ActStep;
    }
    if (f > 14) Hero.ActState = kActDead;
}

void StartDeath() {
    Hero.ActState = "死亡";
    Hero.ActFrame = 1;
    // Slot 1, the worn weapon, lies outside this range. The items not skipped draw separately, 1
    // in 15, and DropItem keeps one in its slot when no cell is free.
    for (int32_t slot = 21; slot <= 56; ++slot) {
        const ItemRec& item = Hero.ItemSlots[slot];
        if (item.Empty() || item.Type >= 99) continue;
        if (Int(Rnd() * kDeathDropChance) == 0) DropItem(slot);
    }
    AddMessage("你死了！", 255, 255, 0);
    ShowMainControl("Psys1", false);
    ShowMainControl("Psys2", false);
    ShowMainControl("PDead", true);
    // Reckoned in double precision, so that no level overflows the product.
    const double level = Hero.Level;
    // The bound is twice the level squared: level 10 needs Ex above 200.
    ShowMainControl("Label11", Hero.Ex > Int(level * level * 8 * 0.25));
    FullItem = 1;
}

}  // namespace

// The grey of paralysis and the life-steal colour take precedence; the latter lasts until EndSwing
// sets blue back to 255.
void SetPlainTint() {
    if (Hero.Paralysed == 0 && Hero.PlayerTint.B != kLifeStealBlue) SetTint(255, 255, 255);
}

void SetPoisonTint() {
    if (Hero.Paralysed == 0 && Hero.PlayerTint.B != kLifeStealBlue) SetTint(50, 255, 50);
}

void PlayerTick() {
    if (Hero.HP > 0) Regenerate();
    SufferPoison();
    // No state frame passes while he is paralysed, so an action freezes and resumes where it
    // stood.
    if (Hero.Paralysed > 0) {
        --Hero.Paralysed;
        SetTint(90, 90, 90);
        return;
    }
    if (Hero.Poisoned == 0) SetPlainTint();

    // Decided before the state is read, so a new action plays its first frame in this tick.
    if (Hero.ActState == kActIdle) IdleDecisions();

    const FixedText<3> state = Hero.ActState;
    if (state == kActIdle) {
        IdleState();
    } else if (state == kActWalk) {
        // After a teleport the frame count and the death test wait for the next tick.
        if (WalkState()) return;
    } else if (state == kActRun) {
        if (RunState()) return;
    } else if (state == kActAttack) {
        AttackState();
    } else if (state == kActCast) {
        CastState();
    } else if (state == kActHit) {
        HitState();
    } else if (state == kActDying) {
        DyingState();
    }

    // Without this return a dead hero, whose HP is 0, would die again.
    if (Hero.ActState == kActDead) return;
    ++Hero.ActFrame;
    // HP below 0 (a script's "#CHANGE HP") is death as much as 0 is.
    if (Hero.HP <= 0 && !(Hero.ActState == kActDying)) StartDeath();
}

void InstallRuleSteps() {
    hooks().PlayerTick = PlayerTick;
    hooks().MonsterTick = MonsterTick;
    hooks().SpiritTick = SpiritTick;
}

}  // namespace kz

#include "world/hero_step.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"

namespace kz {
namespace {

using testing::CombatWorld;

class HeroStepTest : public CombatWorld {};

TEST_F(HeroStepTest, PoisonOfSixHundredFramesTicksTenTimes) {
    struct Case {
        double r;
        int32_t loss_per_tick;
    };
    // r feeds both tests of the cascade: below 0.5 one point, then below 0.6 two, else three.
    for (const Case& c : {Case{0.2, 1}, Case{0.55, 2}, Case{0.8, 3}}) {
        SCOPED_TRACE(c.r);
        // Each case needs a fresh world, or the HP lost in the case before would carry over.
        SetUp();
        Hero.Poisoned = 600;
        FixedRandom rnd({c.r});
        int32_t ticks = 0;
        // The 100 extra frames show that nothing ticks once the poison has run out: 600 frames at
        // one tick per 60 give exactly 10.
        for (int32_t f = 0; f < 700; ++f) {
            int32_t before = Hero.HP;
            PlayerTick();
            if (Hero.HP < before) {
                ++ticks;
                EXPECT_EQ(before - Hero.HP, c.loss_per_tick);
            }
            // The tick at f = 599 is the 600th and uses up the poison, so the tint is checked only
            // before it.
            if (f < 599) {
                EXPECT_EQ(Hero.PlayerTint.R, 50) << f;
            }
        }
        EXPECT_EQ(ticks, 10);
        EXPECT_EQ(Hero.Poisoned, 0);
        EXPECT_EQ(Hero.PlayerTint.R, 255);
    }
}

TEST_F(HeroStepTest, PoolsDripOnePointPer31Ms) {
    Hero.HP = 90;
    HealPool = 50;
    ManaPool = 3;
    Hero.Mp = 50;
    PlayerTick();  // no time has passed
    EXPECT_EQ(Hero.HP, 90);
    // A wait of 31 ms gives nothing, while the 32 ms steps below give one point each: the wait
    // must be longer than 31 ms.
    clock.Advance(31);
    PlayerTick();
    EXPECT_EQ(Hero.HP, 90);
    for (int32_t i = 1; i <= 10; ++i) {
        clock.Advance(32);
        PlayerTick();
        EXPECT_EQ(Hero.HP, 90 + i);
    }
    EXPECT_EQ(HealPool, 40);
    EXPECT_EQ(ManaPool, 0);  // MP was full: the pool empties at once
    // The tenth drip brought HP to 100, so this pass finds it full and drops the 40 points left in
    // the pool.
    clock.Advance(32);
    PlayerTick();
    EXPECT_EQ(HealPool, 0);
    EXPECT_EQ(Hero.HP, 100);
}

TEST_F(HeroStepTest, RegenerationAtFullHpRaisesOnlyMp) {
    struct Case {
        int32_t hp, mp;
        int32_t hp_after, mp_after;
        int32_t floats;
    };
    for (const Case& c : {Case{100, 40, 100, 41, 0}, Case{60, 50, 61, 50, 1}}) {
        SetUp();
        Hero.HP = c.hp;
        Hero.Mp = c.mp;
        clock.Advance(8001);
        PlayerTick();
        EXPECT_EQ(Hero.HP, c.hp_after);
        EXPECT_EQ(Hero.Mp, c.mp_after);
        EXPECT_EQ(FloatCount("1"), c.floats);
        // The regeneration timer restarts even when only one of the two values could rise.
        EXPECT_EQ(RecoverTick, clock.now());
    }
}

TEST_F(HeroStepTest, ParalysisHoldsEverythingButRegenerationAndPoison) {
    Hero.Paralysed = 3;
    Hero.Poisoned = 61;
    // The held button asks for a move from the first tick on, so the idle state below comes from
    // the paralysis alone.
    MouseLeftHeld = 1;
    MouseTileX = 12;
    MouseTileY = 7;
    FixedRandom rnd({0.1});
    for (int32_t f = 0; f < 3; ++f) {
        PlayerTick();
        EXPECT_EQ(Hero.ActState, kActIdle);
        // The paralysis tint of 90 wins over the poison tint of 50 while both run.
        EXPECT_EQ(Hero.PlayerTint.R, 90);
    }
    EXPECT_EQ(Hero.HP, 99);  // the poison tick at 60 frames left
    PlayerTick();
    EXPECT_EQ(Hero.ActState, kActRun);
    EXPECT_EQ(Hero.PlayerTint.R, 50);
}

TEST_F(HeroStepTest, IdleCyclePacesTheFrames) {
    Fps = 40;
    Hero.Direction = 2;
    std::vector<int32_t> frames;
    for (int32_t f = 0; f < 80; ++f) {
        PlayerTick();
        frames.push_back(Hero.HeroFrame);
    }
    // frames[n] is the picture after tick n + 1, so index 40 is the first tick of the second
    // cycle.
    EXPECT_EQ(frames[0], 9);
    EXPECT_EQ(frames[10], 10);
    EXPECT_EQ(frames[30], 12);
    EXPECT_EQ(frames[39], 12);
    EXPECT_EQ(frames[40], 9);              // the cycle starts over at ActFrame 1
    EXPECT_EQ(FrameInterval, 25 + 2 * 3);  // frames 1, 40 and 79
}

TEST_F(HeroStepTest, HitStateFramesAndEnd) {
    Hero.ActState = "被攻击";
    Hero.ActFrame = 0;
    Hero.Direction = 1;
    const std::vector<int32_t> frames = {228, 228, 228, 228, 229, 229, 229, 229, 230, 230};
    for (size_t f = 0; f < frames.size(); ++f) {
        PlayerTick();
        EXPECT_EQ(Hero.HeroFrame, frames[f]) << f;
        EXPECT_EQ(SoundCount("被攻击"), f >= 1 ? 1 : 0) << f;  // from the second frame
    }
    EXPECT_EQ(Hero.ActState, kActIdle);
}

TEST_F(HeroStepTest, DeathDropsBagItemsButNeverStoryItems) {
    for (int32_t slot = 21; slot <= 24; ++slot) {
        Hero.ItemSlots[slot].Name = "物" + std::to_string(slot);
        Hero.ItemSlots[slot].Type = slot == 22 ? 99 : 1;
    }
    Hero.HP = 0;
    // Zero HP must break off an attack that is under way.
    Hero.ActState = "攻击";
    Hero.Direction = 3;
    Hero.Ex = 2;             // equal to Int(2 × Level²): the revive line stays hidden
    FixedRandom rnd({0.0});  // every roll drops
    PlayerTick();
    EXPECT_EQ(Hero.ActState, kActDying);
    EXPECT_EQ(Hero.ActFrame, 1);
    EXPECT_EQ(MessageLines[1].Text, "你死了！");
    EXPECT_EQ(FullItem, 1);
    EXPECT_TRUE(Hero.ItemSlots[21].Empty());
    EXPECT_EQ(Hero.ItemSlots[22].Name, "物22");
    EXPECT_TRUE(Hero.ItemSlots[23].Empty());
    EXPECT_EQ(GroundItemCount, 3);

    std::vector<int32_t> frames;
    for (int32_t f = 0; f < 20; ++f) {
        PlayerTick();
        frames.push_back(Hero.HeroFrame);
    }
    // Dying pictures 1 to 4 of direction 3, then the dead state keeps the last.
    EXPECT_EQ(frames[0], 261);
    EXPECT_EQ(frames[3], 262);
    EXPECT_EQ(frames[19], 264);
    EXPECT_EQ(Hero.ActState, kActDead);
    EXPECT_EQ(SoundCount("死亡"), 1);
    EXPECT_EQ(MessageLines[2].Life, 0);  // the death starts once
}

}  // namespace
}  // namespace kz

/*
 * Plays the hero's swings and casts one PlayerTick at a time and checks on which frame they take
 * effect and what they do to monster and hero. The tests hold a mouse button over a chosen tile
 * and fix the random rolls where they matter, so that hits, damage and side effects can be worked
 * out by hand. Tile (7, 7) is the hero's own cell, and tile x stands for map column ViewLeft + x +
 * 1. Tables whose cases need a fresh world call SetUp again for each case.
 */
#include "world/hero_combat.h"

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"

namespace kz {
namespace {

using testing::CombatWorld;

class HeroCombatTest : public CombatWorld {
protected:
    // A monster right of the hero, the hero facing it with the cursor on it.
    MonRec& Target() {
        MonRec& m = PlaceMonster(1, HeroCellX() + 1, HeroCellY());
        // Enough HP to outlive the blows, unless a test lowers it.
        m.Hp = 1000;
        Kind(1).Hp = 1000;
        MouseTileX = 8;
        MouseTileY = 7;
        MouseLeftHeld = 1;
        return m;
    }
};

TEST_F(HeroCombatTest, CritSwingDamageInDoublePrecision) {
    struct Case {
        int32_t level, dc_max;
        const char* text;
    };
    // 2 × 0.3 + 0.7 lies just below 1.3, so DcMax 10 gives 12, not 13.
    for (const Case& c : {Case{2, 10, "12"}, Case{3, 100, "160"}, Case{1, 10, "10"}}) {
        SCOPED_TRACE(c.text);
        SetUp();
        Target();
        // The last digit is the skill's level. Level 3 gives a factor of 3 × 0.3 + 0.7 = 1.6, so
        // 100 becomes 160; level 1 gives 1.0 and leaves 10 as it is.
        Hero.M[3] = "F3" + std::to_string(c.level);
        Hero.Dc = 1;
        Hero.DcMax = c.dc_max;
        Hero.DcSpeed = 5;
        FixedRandom rnd({0.0});  // skill 2 unlearned, skill 3 triggers, every roll low
        // At speed 5 the blow falls on frame 24, the last one run here.
        for (int32_t f = 0; f <= 24; ++f) PlayerTick();
        EXPECT_EQ(FloatCount(c.text), 1);
        EXPECT_EQ(CritSwing, 0);  // used by the blow
        EXPECT_EQ(SpellSlots[1].Kind, 3);
    }
}

TEST_F(HeroCombatTest, SwingTiming) {
    struct Case {
        int32_t dc_speed;
        // With n = 11 - speed frames per picture, the blow comes on frame 4n and the end on 5n +
        // 1. Speed 5 gives n = 6, so 24 and 31; speed 0 gives n = 11, so 44 and 56.
        int32_t blow_frame, end_frame;
    };
    // A speed above 10 acts as 10: one frame per picture, and the swing still ends.
    const Case cases[] = {{5, 24, 31}, {10, 4, 6}, {0, 44, 56}, {11, 4, 6}, {500, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dc_speed);
        SetUp();
        MonRec& m = Target();
        Hero.DcSpeed = c.dc_speed;
        Hero.Acc = 20;
        Hero.Dc = Hero.DcMax = 7;
        FixedRandom rnd({0.99});
        int32_t blow = -1, end = -1;
        for (int32_t f = 0; f < 80 && end < 0; ++f) {
            // Read before the tick, because PlayerTick counts ActFrame on and the table names the
            // frame the tick worked on.
            const int32_t frame = Hero.ActFrame;
            const int32_t hp = m.Hp;
            PlayerTick();
            // The first tick only starts the swing, so the step and the end are judged from the
            // second one on.
            if (f > 0 && Hero.ActStep > 6) ADD_FAILURE() << "ActStep " << Hero.ActStep;
            if (m.Hp < hp) blow = frame;
            if (f > 0 && Hero.ActState == kActIdle) end = frame;
            // Letting go after the first tick keeps another swing from starting, so the first
            // return to idle is the end of this one.
            MouseLeftHeld = 0;
        }
        EXPECT_EQ(blow, c.blow_frame);
        EXPECT_EQ(end, c.end_frame);
    }
}

TEST_F(HeroCombatTest, BlowEffectsOnASurvivor) {
    MonRec& m = Target();
    Hero.Acc = 20;
    Hero.Dc = Hero.DcMax = 5;
    Hero.MaBi = 100;
    Hero.XiHP = 6;
    Hero.zd = 100;
    Hero.Luck = 1;
    Hero.DcSpeed = 10;
    FixedRandom rnd({0.5});
    // Speed 10 puts the blow on frame 4, the last of this loop, so the effects are seen before the
    // swing is over.
    for (int32_t f = 0; f <= 4; ++f) PlayerTick();
    EXPECT_EQ(m.Hp, 995);
    EXPECT_EQ(m.Paralysed, 150);
    EXPECT_EQ(EffectSlots[1].Kind, kEffectMark);
    EXPECT_EQ(EffectSlots[1].X, m.X);
    EXPECT_EQ(HealPool, 2);  // 0 + 1 + Int(0.5 × 2)
    EXPECT_EQ(Hero.PlayerTint.B, 100);
    EXPECT_EQ(m.Poisoned, 800);  // 600 + Int(0.5 × 300) + 50 × Luck
    EXPECT_EQ(m.State, kMonHurt);
    // Frames 5 and 6 finish the swing; the changed tint has to last until then.
    PlayerTick();
    PlayerTick();
    EXPECT_EQ(Hero.PlayerTint.B, 255);  // the swing's end
}

TEST_F(HeroCombatTest, KillingBlowAppliesNothingElse) {
    MonRec& m = Target();
    // 3 HP against a blow of 5: HP stops at 0 instead of going to -2, the floating text still
    // shows the full 5, and the paralysis that MaBi 100 would bring is left out.
    m.Hp = 3;
    Hero.Acc = 20;
    Hero.Dc = Hero.DcMax = 5;
    Hero.MaBi = 100;
    Hero.DcSpeed = 10;
    FixedRandom rnd({0.5});
    for (int32_t f = 0; f <= 4; ++f) PlayerTick();
    EXPECT_EQ(m.Hp, 0);
    EXPECT_EQ(m.Paralysed, 0);
    EXPECT_EQ(FloatCount("5"), 1);
}

TEST_F(HeroCombatTest, WeaponExperienceOnlyWithAWeapon) {
    Target();
    Hero.DcSpeed = 10;
    FixedRandom rnd({0.9});
    PlayerTick();
    EXPECT_TRUE(Hero.ItemSlots[1].Empty());
    EXPECT_EQ(Hero.ItemSlots[1].Ex, 0);
    for (int32_t f = 0; f < 8; ++f) PlayerTick();
    Hero.ItemSlots[1].Name = "木剑";
    Hero.ItemSlots[1].Pic2 = 1;
    Hero.ItemSlots[1].Ex = 9999;
    // The button is still held and a swing takes about 7 frames, so more than one fits in here:
    // the first gain reaches 10000 and a later one must not pass it.
    for (int32_t f = 0; f < 20; ++f) PlayerTick();
    EXPECT_EQ(Hero.ItemSlots[1].Ex, 10000);  // stops there
}

TEST_F(HeroCombatTest, ZhenQiSwingTakesItsMpOnlyWhenThere) {
    struct Case {
        int32_t mp_at_start, mp_at_step4;
        int32_t mp_after;
        int32_t spell;
        bool blow;
    };
    // The special swing costs 4 MP: 10 becomes 6 and spell 4 starts in place of the plain blow.
    // With only 3 MP nothing is taken and the plain blow lands.
    const Case cases[] = {{10, 10, 6, 4, false}, {10, 3, 3, 0, true}, {3, 3, 3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mp_at_step4);
        SetUp();
        MonRec& m = Target();
        ZhenQiOn = 1;
        Hero.Mp = c.mp_at_start;
        Hero.Acc = 20;
        Hero.Dc = Hero.DcMax = 5;
        Hero.DcSpeed = 10;
        FixedRandom rnd({0.9});
        for (int32_t f = 0; f <= 2; ++f) PlayerTick();
        // Set after frame 2 and before the blow on frame 4, so the second case shows that MP is
        // looked at when the blow is due, not just at the start.
        Hero.Mp = c.mp_at_step4;
        for (int32_t f = 3; f <= 5; ++f) PlayerTick();
        EXPECT_EQ(Hero.Mp, c.mp_after);
        EXPECT_GE(Hero.Mp, 0);
        EXPECT_EQ(SpellSlots[1].Kind, c.spell);
        EXPECT_EQ(m.Hp < 1000, c.blow);
    }
}

TEST_F(HeroCombatTest, ClickOnTheCellAboveAMonsterTurnsTowardIt) {
    MonRec& m = PlaceMonster(1, HeroCellX() - 1, HeroCellY() + 1);
    MouseTileX = 6;
    MouseTileY = 7;  // one row above the monster
    MouseLeftHeld = 1;
    FixedRandom rnd({0.9});
    PlayerTick();
    EXPECT_EQ(Hero.ActState, kActAttack);
    // The clicked cell is straight left of the hero, which would be direction 6. Getting 5, down
    // left, shows that he turns to the monster and not to the cursor.
    EXPECT_EQ(Hero.Direction, 5);
    EXPECT_EQ(PointedMon.Index, 1);
    EXPECT_EQ(PointedMon.Life, 100);
    (void)m;
}

TEST_F(HeroCombatTest, CastStartsItsSkillAtFrameEightAndWaits1500Ms) {
    Hero.McMax = 10;
    Hero.NowMc = 11;
    MouseRightHeld = 1;
    MouseTileX = 10;
    MouseTileY = 4;
    clock.Advance(2000);
    std::vector<int32_t> start_frames;
    // 60 frames of 26 ms make 1560 ms, and the first cast starts some 200 ms in, so its wait of
    // 1500 ms does not run out within the loop.
    for (int32_t f = 0; f < 60; ++f) {
        const int32_t frame = Hero.ActFrame;
        const int32_t before = SpellSlots[1].Kind;
        PlayerTick();
        if (before == 0 && SpellSlots[1].Kind == 11) {
            start_frames.push_back(frame);
            // Emptied so that a second start would show up as another change from 0 to 11.
            SpellSlots[1] = SpellSlotRec{};
        }
        clock.Advance(26);
    }
    // The second cast would start at frame 24 of the loop, 624 ms later: refused.
    ASSERT_EQ(start_frames.size(), 1u);
    EXPECT_EQ(start_frames[0], 8);
    EXPECT_EQ(SpellTargetX, ViewLeft + 11);
    EXPECT_EQ(SpellTargetY, ViewTop + 5);
}

TEST_F(HeroCombatTest, MagicLockAimsAtTheLockedMonster) {
    MgcLock = 1;
    Hero.McMax = 10;
    Hero.NowMc = 11;
    MonRec& m = PlaceMonster(3, ViewLeft + 12, ViewTop + 3);
    MgcLockTarget = 3;
    MouseTileX = 2;
    MouseTileY = 2;
    // While the locked monster lives, the cast aims at its cell and ignores the cursor on tile (2,
    // 2).
    StartCast();
    EXPECT_EQ(SpellTargetX, m.X);
    EXPECT_EQ(SpellTargetY, m.Y);
    // A dead target ends the lock and the aim falls back to the cursor, where tile 2 means column
    // ViewLeft + 3.
    m.Hp = 0;
    Hero.ActState = "停";
    StartCast();
    EXPECT_EQ(MgcLockTarget, 0);
    EXPECT_EQ(SpellTargetX, ViewLeft + 3);
    // An unknown lock number is dropped, never looked up.
    MgcLockTarget = 999;
    StartCast();
    EXPECT_EQ(MgcLockTarget, 0);
}

TEST_F(HeroCombatTest, CastingSkillFourTogglesZhenQi) {
    Hero.NowMc = 4;
    Hero.ActState = "魔法";
    // CastState is called directly with the frame set by hand, up to 8, the frame on which a skill
    // starts. For skill 4 that start switches ZhenQiOn from 0 to 1.
    for (int32_t f = 1; f <= 8; ++f) {
        Hero.ActFrame = f;
        CastState();
    }
    EXPECT_EQ(ZhenQiOn, 1);
    EXPECT_EQ(MessageLines[1].Text, "震气斩开启");
}

}  // namespace
}  // namespace kz

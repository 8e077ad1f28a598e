// What the hero's step starts for each skill, as one table: the cast of every current skill
// with the kind, cell, direction and chain it hands to AddSpell (or 震气斩's switch and its
// message), the conditions of a cast start (a skill chosen, magic, more than 1500 ms since the
// last), the target under the cursor, below it or at the locked monster, and the skills a
// melee swing triggers at the edges of their chances.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/hero_combat.h"
#include "world/hero_move.h"
#include "world/messages.h"

namespace kz {
namespace {

using testing::CombatWorld;

// Cells are view offsets (column − ViewLeft, row − ViewTop): the hero stands on 8,8 and the
// cursor is on 11,5 unless a row moves it.
struct StartRow {
    const char* name;
    int32_t now_mc = 0;   // the current skill
    bool right = true;    // the right button held
    bool left = false;    // the left button held; alone, a swing (at monster 9 on 9,8 by default)
    int32_t mc_max = 10;  // 0: a hero without magic (or transformed)
    int32_t mp = 50;
    int64_t since = 1501;  // ms since the last cast
    int32_t zhen_qi_on = 0;
    bool lock = false;                  // the magic-lock setting
    int32_t mouse_x = 10, mouse_y = 4;  // the cursor's view cell: the map cell 11,5
    // Monster 1 at view offsets "x,y"; "dead " before it: Hp 0, "weak ": Hp 1.
    const char* monster = "";
    bool locked = false;      // monster 1 is the locked one
    int32_t weapon_ex = -1;   // the worn weapon's experience; -1: none worn
    int32_t acc = 0, nb = 0;  // the hero's Acc and the monsters' Nb
    std::vector<double> draws = {0.99};
    bool pictures = false;  // also the hero's pictures, as frame:picture whenever it changes
    // The hero's state after the first frame and the frame he is idle again in, each spell
    // started (kind x,y dir/chain @ the
    // frame it started in), the blow's number, the messages with their colour, the weapon's
    // experience, the lock and the hero's MP at the end.
    const char* expected;
};

void PrintTo(const StartRow& r, std::ostream* os) {
    *os << r.name;
}

class HeroCastTableTest : public CombatWorld, public ::testing::WithParamInterface<StartRow> {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        PlaceHero(20, 23);  // ViewLeft 12, ViewTop 15: columns and rows apart
        Hero.DcSpeed = 5;
        Hero.Dc = Hero.DcMax = 1;
        Hero.M[2] = Hero.M[3] = "??2";
        Kind(1).Hp = 1000;
    }
    static std::string InView(int32_t x, int32_t y) {
        if (x == 0 && y == 0) return "0,0";
        return std::to_string(x - ViewLeft) + "," + std::to_string(y - ViewTop);
    }
    std::string Run(const StartRow& row) {
        Hero.NowMc = row.now_mc;
        Hero.McMax = row.mc_max;
        Hero.Mp = row.mp;
        Hero.Acc = row.acc;
        Kind(1).Nb = row.nb;
        ZhenQiOn = row.zhen_qi_on;
        MgcLock = row.lock ? 1 : 0;
        if (row.left && !row.right && *row.monster == '\0')
            PlaceMonster(9, HeroCellX() + 1, HeroCellY()).Hp = 1000;
        if (*row.monster != '\0') {
            std::string where = row.monster;
            int32_t hp = 1000;
            if (where.rfind("dead ", 0) == 0 || where.rfind("weak ", 0) == 0) {
                hp = where[0] == 'd' ? 0 : 1;
                where = where.substr(5);
            }
            const size_t comma = where.find(',');
            PlaceMonster(1, ViewLeft + std::stoi(where),
                         ViewTop + std::stoi(where.substr(comma + 1)))
                .Hp = hp;
            if (row.locked) MgcLockTarget = 1;
        }
        if (row.weapon_ex >= 0) {
            Hero.ItemSlots[1].Name = "木剑";
            Hero.ItemSlots[1].Pic2 = 1;
            Hero.ItemSlots[1].Ex = row.weapon_ex;
        }
        clock.Advance(5000);
        Hero.LastCast = clock.now() - row.since;
        MouseTileX = row.mouse_x;
        MouseTileY = row.mouse_y;
        MouseLeftHeld = row.left ? 1 : 0;
        MouseRightHeld = row.right ? 1 : 0;
        FixedRandom rnd(row.draws);
        std::string out, spells;
        std::string pictures;
        int32_t seen = 0, until = 0;
        for (int32_t frame = 1; frame <= 45; ++frame) {
            const int32_t picture = Hero.HeroFrame;
            PlayerTick();
            if (Hero.HeroFrame != picture) {
                pictures += " " + std::to_string(frame) + ":" + std::to_string(Hero.HeroFrame);
            }
            if (frame == 1) {
                out = Hero.ActState == kActCast     ? "cast"
                      : Hero.ActState == kActAttack ? "swing"
                                                    : "idle";
                MouseLeftHeld = MouseRightHeld = 0;
            } else if (until == 0 && out != "idle" && Hero.ActState == kActIdle) {
                until = frame;
            }
            for (; seen < kSpellSlotCount && SpellSlots[seen + 1].Kind != 0; ++seen) {
                const SpellSlotRec& s = SpellSlots[seen + 1];
                spells += " spell " + std::to_string(s.Kind) + " " + InView(s.X, s.Y) + " " +
                          std::to_string(s.Dir) + "/" + std::to_string(s.Chain) + " @" +
                          std::to_string(frame);
            }
            clock.Advance(26);
        }
        if (until > 0) out += " until " + std::to_string(until);
        if (row.pictures) out += " pictures" + pictures;
        out += spells;
        for (const FloatTextRec& f : FloatTexts) {
            if (f.Rise == 0) continue;
            out += " blow " + f.Text + " " + InView(f.X + 1, f.Y + 1) + " " + std::to_string(f.R) +
                   "," + std::to_string(f.G) + "," + std::to_string(f.B);
        }
        for (const MessageRec& m : MessageLines) {
            if (m.Life == 0) continue;
            out += " message " + m.Text + " " + std::to_string(m.R) + "," + std::to_string(m.G) +
                   "," + std::to_string(m.B);
        }
        if (row.weapon_ex >= 0) out += " ex " + std::to_string(Hero.ItemSlots[1].Ex);
        if (MgcLock != 0) out += " lock " + std::to_string(MgcLockTarget);
        return out + " mp " + std::to_string(Hero.Mp);
    }
};

TEST_P(HeroCastTableTest, WhatTheStepStarts) {
    EXPECT_EQ(Run(GetParam()), GetParam().expected);
}

const StartRow kRows[] = {
    // --- The cast of each skill, started at the third cast picture (frame 8). The hero turns
    // toward the cursor (direction 1) first. The runners take the MP, so none goes here.
    {.name = "Skill1", .now_mc = 1, .expected = "cast until 23 mp 50"},
    {.name = "Skill2", .now_mc = 2, .expected = "cast until 23 mp 50"},
    {.name = "Skill3", .now_mc = 3, .expected = "cast until 23 mp 50"},
    {.name = "ZhenQiOn",
     .now_mc = 4,
     .expected = "cast until 23 message 震气斩开启 255,255,0 mp 50"},
    {.name = "ZhenQiOff",
     .now_mc = 4,
     .zhen_qi_on = 1,
     .expected = "cast until 23 message 震气斩关闭 255,255,0 mp 50"},
    {.name = "Skill5", .now_mc = 5, .expected = "cast until 23 spell 5 11,5 0/0 @8 mp 50"},
    {.name = "Skill6", .now_mc = 6, .expected = "cast until 23 mp 50"},
    {.name = "Skill7", .now_mc = 7, .expected = "cast until 23 spell 7 0,0 0/0 @8 mp 50"},
    {.name = "Skill8", .now_mc = 8, .expected = "cast until 23 spell 8 0,0 0/0 @8 mp 50"},
    {.name = "Skill9", .now_mc = 9, .expected = "cast until 23 mp 50"},
    {.name = "Skill10", .now_mc = 10, .expected = "cast until 23 spell 10 0,0 0/0 @8 mp 50"},
    {.name = "Skill11", .now_mc = 11, .expected = "cast until 23 spell 11 11,5 0/0 @8 mp 50"},
    {.name = "Skill12", .now_mc = 12, .expected = "cast until 23 spell 12 8,8 1/4 @8 mp 50"},
    {.name = "Skill13", .now_mc = 13, .expected = "cast until 23 spell 13 11,5 0/0 @8 mp 50"},
    {.name = "Skill14", .now_mc = 14, .expected = "cast until 23 spell 14 8,8 1/5 @8 mp 50"},
    {.name = "Skill15", .now_mc = 15, .expected = "cast until 23 spell 15 0,0 0/20 @8 mp 50"},

    // The pictures of a cast facing up-right (1): 6 × 1 + 177 at its frame 1, then one on in
    // each 4th frame; idle again (6 × 1 ... 4 × 1 + 1) after its frame 22, and on each 10th.
    {.name = "CastPictures",
     .now_mc = 11,
     .pictures = true,
     .expected = "cast until 23 pictures 1:183 4:184 8:185 12:186 16:187 20:188 24:5 34:6 44:7 "
                 "spell 11 11,5 0/0 @8 mp 50"},

    // --- When a cast starts: a skill chosen, McMax above 0, more than 1500 ms since the last;
    // the right button wins over the left.
    {.name = "NoSkill", .now_mc = 0, .expected = "idle mp 50"},
    {.name = "NoMagic", .now_mc = 11, .mc_max = 0, .expected = "idle mp 50"},
    {.name = "LeastMagic",
     .now_mc = 11,
     .mc_max = 1,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 mp 50"},
    {.name = "TooSoon", .now_mc = 11, .since = 1500, .expected = "idle mp 50"},
    {.name = "NoMpNeeded",
     .now_mc = 11,
     .mp = 0,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 mp 0"},
    // The worn weapon gains a point from a cast when it has some and fewer than 10000.
    {.name = "WeaponWithout",
     .now_mc = 11,
     .weapon_ex = 0,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 ex 0 mp 50"},
    {.name = "WeaponGains",
     .now_mc = 11,
     .weapon_ex = 1,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 ex 2 mp 50"},
    {.name = "WeaponReachesTheTop",
     .now_mc = 11,
     .weapon_ex = 9999,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 ex 10000 mp 50"},
    {.name = "WeaponAtTheTop",
     .now_mc = 11,
     .weapon_ex = 10000,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 ex 10000 mp 50"},
    {.name = "BothButtons",
     .now_mc = 11,
     .left = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 mp 50"},

    // --- The target: the cursor's cell, or the monster one row below it; with the lock on
    // such a monster is locked, and 雷电术 and 疾风阵 aimed at empty ground go to the locked
    // monster while it lives within view offsets 1–15 and 1–14.
    {.name = "MonsterBelow",
     .now_mc = 11,
     .monster = "11,6",
     .expected = "cast until 23 spell 11 11,6 0/0 @8 mp 50"},
    {.name = "MonsterBelowLocks",
     .now_mc = 13,
     .lock = true,
     .monster = "11,6",
     .expected = "cast until 23 spell 13 11,6 0/0 @8 lock 1 mp 50"},
    {.name = "MonsterOnTheCellLocks",
     .now_mc = 5,
     .lock = true,
     .monster = "11,5",
     .expected = "cast until 23 spell 5 11,5 0/0 @8 lock 1 mp 50"},
    {.name = "LockedBoltFar",
     .now_mc = 11,
     .lock = true,
     .monster = "15,14",
     .locked = true,
     .expected = "cast until 23 spell 11 15,14 0/0 @8 lock 1 mp 50"},
    {.name = "LockedWhirlNear",
     .now_mc = 13,
     .lock = true,
     .monster = "1,1",
     .locked = true,
     .expected = "cast until 23 spell 13 1,1 0/0 @8 lock 1 mp 50"},
    {.name = "LockedAtOneHp",
     .now_mc = 11,
     .lock = true,
     .monster = "weak 15,14",
     .locked = true,
     .expected = "cast until 23 spell 11 15,14 0/0 @8 lock 1 mp 50"},
    {.name = "LockedRightOfView",
     .now_mc = 11,
     .lock = true,
     .monster = "16,5",
     .locked = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 lock 0 mp 50"},
    {.name = "LockedBelowView",
     .now_mc = 11,
     .lock = true,
     .monster = "5,15",
     .locked = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 lock 0 mp 50"},
    {.name = "LockedLeftOfView",
     .now_mc = 11,
     .lock = true,
     .monster = "0,5",
     .locked = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 lock 0 mp 50"},
    {.name = "LockedAboveView",
     .now_mc = 11,
     .lock = true,
     .monster = "5,0",
     .locked = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 lock 0 mp 50"},
    {.name = "LockedDead",
     .now_mc = 11,
     .lock = true,
     .monster = "dead 5,5",
     .locked = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 lock 0 mp 50"},
    {.name = "LockedOtherSkill",
     .now_mc = 5,
     .lock = true,
     .monster = "5,5",
     .locked = true,
     .expected = "cast until 23 spell 5 11,5 0/0 @8 lock 1 mp 50"},
    {.name = "LockOff",
     .now_mc = 11,
     .monster = "5,5",
     .locked = true,
     .expected = "cast until 23 spell 11 11,5 0/0 @8 mp 50"},

    // --- A swing at the monster beside the hero decides its kind at its frame 1: 震气斩 with
    // 4 MP (taken, and the skill started, at its fourth picture), else 斩空 when Int(r × 9) is
    // below L(2), else 火龙剑法 when a fresh Int(r × 9) is below L(3); both at level 2. With
    // Acc 0 a plain blow misses (Int(0.99 × 11) is 10); the blows of the two skills land.
    {.name = "ZhanKongEdge",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .draws = {0.2222, 0.99},
     .expected = "swing until 32 spell 2 0,0 0/0 @2 blow 1 9,8 50,50,255 mp 50"},
    {.name = "CritEdge",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .draws = {0.2223, 0.2222, 0.99},
     .expected = "swing until 32 spell 3 0,0 0/0 @2 blow 1 9,8 50,50,255 mp 50"},
    {.name = "NeitherEdge",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .draws = {0.2223, 0.2223, 0.99},
     .expected = "swing until 32 blow MISS 9,8 50,50,255 mp 50"},
    // With no monster on the cursor's cell, the one on the cell below it, the hero turning
    // toward it: the blow shows on the cell he then faces.
    {.name = "TurnLeft",
     .right = false,
     .left = true,
     .mouse_x = 6,
     .mouse_y = 6,
     .monster = "7,8",
     .draws = {0.2223, 0.2223, 0.99},
     .expected = "swing until 32 blow MISS 7,8 50,50,255 mp 50"},
    {.name = "TurnDownLeft",
     .right = false,
     .left = true,
     .mouse_x = 6,
     .mouse_y = 7,
     .monster = "7,9",
     .draws = {0.2223, 0.2223, 0.99},
     .expected = "swing until 32 blow MISS 7,9 50,50,255 mp 50"},
    {.name = "TurnDown",
     .right = false,
     .left = true,
     .mouse_x = 7,
     .mouse_y = 7,
     .monster = "8,9",
     .draws = {0.2223, 0.2223, 0.99},
     .expected = "swing until 32 blow MISS 8,9 50,50,255 mp 50"},
    {.name = "TurnRight",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 6,
     .monster = "9,8",
     .draws = {0.2223, 0.2223, 0.99},
     .expected = "swing until 32 blow MISS 9,8 50,50,255 mp 50"},
    {.name = "TurnDownRight",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .monster = "9,9",
     .draws = {0.2223, 0.2223, 0.99},
     .expected = "swing until 32 blow MISS 9,9 50,50,255 mp 50"},
    // A plain blow lands when Int(r × 11) is at most Acc − Nb.
    {.name = "BlowAtAcc",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .acc = 7,
     .nb = 2,
     .draws = {0.2223, 0.2223, 0.5, 0.99},
     .expected = "swing until 32 blow 1 9,8 50,50,255 mp 50"},
    {.name = "BlowAboveAcc",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .acc = 7,
     .nb = 2,
     .draws = {0.2223, 0.2223, 0.58, 0.99},
     .expected = "swing until 32 blow MISS 9,8 50,50,255 mp 50"},
    // The pictures of a swing facing right (2) at DcSpeed 5: 6 × 2 + 128 + step every 6th
    // frame from its frame 0, idle (4 × 2 + 1) after its frame 31, and on each 10th.
    {.name = "SwingPictures",
     .right = false,
     .left = true,
     .mouse_x = 8,
     .mouse_y = 7,
     .draws = {0.2223, 0.2223, 0.99},
     .pictures = true,
     .expected = "swing until 32 pictures 1:141 7:142 13:143 19:144 25:145 31:146 33:9 43:10 "
                 "blow MISS 9,8 50,50,255 mp 50"},
    {.name = "ZhenQiSwing",
     .right = false,
     .left = true,
     .mp = 4,
     .zhen_qi_on = 1,
     .mouse_x = 8,
     .mouse_y = 7,
     .draws = {0.0},
     .expected = "swing until 32 spell 4 0,0 0/0 @19 mp 0"},
    {.name = "ZhenQiShortOfMp",
     .right = false,
     .left = true,
     .mp = 3,
     .zhen_qi_on = 1,
     .mouse_x = 8,
     .mouse_y = 7,
     .draws = {0.2222, 0.99},
     .expected = "swing until 32 spell 2 0,0 0/0 @2 blow 1 9,8 50,50,255 mp 3"},
};

INSTANTIATE_TEST_SUITE_P(Starts, HeroCastTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz

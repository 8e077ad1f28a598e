// A hero runs through a generated sub-map for thousands of frames with monsters that see,
// chase and strike him and fall to his blows.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/core/random.h"
#include "world/hero_move.h"
#include "world/submap_entry.h"

namespace kz {
namespace {

using testing::CombatWorld;

class CombatScenarioTest : public CombatWorld {};

// A 60 by 60 sub-map with a border wall, a few pillars and 40 monster templates of two kinds.
void GenerateSubMap(CombatWorld& world) {
    (void)world;
    const int32_t sub = 3, w = 60, h = 60;
    MapWidth[sub] = w;
    MapHeight[sub] = h;
    for (int32_t y = 1; y <= h; ++y) {
        for (int32_t x = 1; x <= w; ++x) {
            bool wall = x == 1 || y == 1 || x == w || y == h || (x % 9 == 0 && y % 7 == 0);
            if (wall) MapBlock.Set(sub, x, y, "1");
        }
    }
    MapLayers.Set(4, sub, 58, 58, "ME0300300030");  // a teleport cell in a corner
    for (int32_t i = 1; i <= 40; ++i) {
        MonRec& t = MapMons[sub][i];
        t.X = 4 + (i * 7) % 52;
        t.Y = 4 + (i * 11) % 52;
        if (!MapBlock.Get(sub, t.X, t.Y).empty()) continue;
        t.Kind = 1 + i % 2;
        t.Hp = MonKinds[t.Kind].Hp;
        t.Direction = i % 8;
        MapBlock.Set(sub, t.X, t.Y, "M" + ZeroPad(i, 4));
    }
}

TEST_F(CombatScenarioTest, HeroFightsThroughAGeneratedSubMap) {
    MonKindRec& melee = Kind(1);
    melee.Hp = 160;  // kinds of 151 to 200 HP drop no potions: no item table needed
    melee.Dc = 1;
    melee.DcMax = 3;
    melee.zd = 10;
    melee.MaBi = 5;
    melee.XiHP = 2;
    MonKindRec& ranged = Kind(2);
    ranged.Hp = 170;
    ranged.ActType = 5;
    ranged.Eye = 6;
    ranged.Dc = 1;
    ranged.DcMax = 2;
    ranged.DcSleep = 60;
    hooks().DoMove = [this](const std::string& line) {
        // "#MOVE ME03 0030 0030": this sub-map again, hero on the given cell.
        PlaceHero(std::stoi(line.substr(11, 4)), std::stoi(line.substr(16, 4)));
        EnterSubMap(3);
    };
    GenerateSubMap(*this);
    EnterSubMap(3);
    PlaceHero(30, 30);
    Hero.HP = Hero.HpMax = 5000;
    Hero.Dc = 30;
    Hero.DcMax = 50;
    Hero.Acc = 8;
    Hero.DcSpeed = 6;
    Hero.M[2] = "F22";
    Hero.M[3] = "F33";
    Hero.M[11] = "F13";
    Hero.McMax = 20;
    Hero.NowMc = 11;
    MgcLock = 1;
    RecoverTime = 3500;

    int32_t blows_taken = 0, monster_hp_lost = 0, chases = 0, sights = 0;
    uint32_t seed = 12345;
    for (int32_t frame = 0; frame < 5000; ++frame) {
        // The player: run about by keys, swing at what is next to him, now and then cast.
        std::fill(std::begin(keys), std::end(keys), false);
        seed = seed * 1103515245u + 12345u;
        const int32_t choice = (seed >> 16) % 16;
        constexpr int32_t kMoveKeys[] = {'W', 'A', 'S', 'D'};
        if (choice < 4) keys[kMoveKeys[choice]] = true;
        MouseLeftHeld = choice >= 4 && choice < 12;
        MouseRightHeld = choice == 12;
        MouseTileX = 6 + (seed >> 8) % 3;
        MouseTileY = 6 + (seed >> 4) % 3;

        int32_t hp = Hero.HP, mons_hp = 0;
        for (const MonRec& m : Mons) mons_hp += m.Hp;
        clock.Advance(26);
        MonsterTick();
        PlayerTick();
        for (int32_t i = 1; i <= 300; ++i) {
            chases += Mons[i].State == kMonChase;
            sights += Mons[i].State == kMonAttack;
        }
        blows_taken += Hero.HP < hp;
        int32_t mons_after = 0;
        for (const MonRec& m : Mons) mons_after += m.Hp;
        monster_hp_lost += std::max(0, mons_hp - mons_after);
        // Effects and texts run their course as the frame composer would run them.
        for (int32_t s = 1; s <= kEffectSlotCount; ++s) {
            if (EffectSlots[s].Kind) EffectSlots[s].Kind = EffectSlots[s].Tick++ > 20 ? 0 : 1;
        }
        for (FloatTextRec& f : FloatTexts) f.Rise = f.Rise > 0 && f.Rise < 50 ? f.Rise + 2 : 0;
        SpellSlots.Fill(SpellSlotRec{});
        if (Hero.HP == 0) break;
        ASSERT_GE(ViewLeft + 8, 1);
        ASSERT_LE(ViewLeft + 8, 60);
        ASSERT_GE(ViewTop + 8, 1);
        ASSERT_LE(ViewTop + 8, 60);
    }
    EXPECT_GT(blows_taken, 0);
    EXPECT_GT(monster_hp_lost, 0);
    EXPECT_GT(chases, 0);
    EXPECT_GT(sights, 0);
    int32_t slain = 0;
    for (const MonRec& m : Mons) slain += m.Kind != 0 && m.Hp == 0;
    EXPECT_GT(slain, 0);
    // Every code on the map still names one monster standing where its record says.
    for (int32_t y = 1; y <= 60; ++y) {
        for (int32_t x = 1; x <= 60; ++x) {
            int32_t n = MonsterAt(x, y);
            if (n == 0) continue;
            EXPECT_EQ(Mons[n].X, x);
            EXPECT_EQ(Mons[n].Y, y);
        }
    }
}

}  // namespace
}  // namespace kz

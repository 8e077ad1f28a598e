// The summoned spirit's rules as one table, run under both builds' start-up rules: the
// distances at which it walks back or jumps, its heal thresholds and chances at their
// edges, the cast spacing, the attack search (its cells, its order, its chance), poison and
// lightning by level, the wander, the lengths of its states, its upkeep and what 0 MP does.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "mainwindow/window_timers.h"
#include "platform/core/random.h"
#include "variants/both_builds.h"
#include "world/combat_fixture.h"
#include "world/hero_move.h"
#include "world/spirit_step.h"

namespace kz {
namespace {

using testing::Build;

class SpiritTableTest;
struct SpiritRow;
using Measure = std::string (*)(SpiritTableTest& w, const SpiritRow& row);
std::string Decision(SpiritTableTest& w, const SpiritRow& row);

// The spirit's place is (dx, dy) as its distance rules count, from the view's corner cell:
// the hero stands at (1, 1). Monsters, spells and marks are at view offsets (column −
// ViewLeft, row − ViewTop), as the attack search counts: it covers 2 to 13 both ways.
struct SpiritRow {
    const char* name;
    Measure measure = Decision;
    int32_t dx = 1, dy = 1;  // the idle spirit, facing down (4)
    int32_t level = 1;
    int32_t hp = 211;           // the hero's HP of 211
    int32_t mp = 50;            // the hero's MP
    int64_t since = 1501;       // ms since the spirit's last cast
    const char* monsters = "";  // view offsets "x,y" each, "*" before a poisoned one
    // The random numbers: those of the heal chances, then each of the 144 cells of the attack
    // search (the poison amount takes the next), then those of the wander.
    std::vector<double> heal = {};
    double search = 0.0;
    std::vector<double> wander = {0.0};
    // What the decision did: "stay D" (D its direction), "walk D at dx,dy" or "cast", then
    // the spells started (kind x,y dir/chain), HealPool, the floating texts (text x,y
    // colour), the poisoned monsters, the map effects (kind x,y/extra; kind 10 at its view
    // cell) and "dN", the numbers drawn.
    const char* sorvo;
    const char* kelm = nullptr;  // nullptr: as in the Sorvo build
};

void PrintTo(const SpiritRow& r, std::ostream* os) {
    *os << r.name;
}

class SpiritTableTest : public testing::CombatWorld,
                        public ::testing::WithParamInterface<std::tuple<Build, SpiritRow>> {
public:
    void SetUp() override {
        std::get<0>(GetParam()).install();
        CombatWorld::SetUp();
        const SpiritRow& row = std::get<1>(GetParam());
        Hero.HpMax = 211;
        Hero.HP = row.hp;
        Hero.Mp = row.mp;
        Spirit = SpiritRec{};
        Spirit.Level = row.level;
        Spirit.X = ViewLeft + 7 + row.dx;
        Spirit.Y = ViewTop + 7 + row.dy;
        Spirit.State = "停止";
        Spirit.Direction = 4;
        Spirit.LastCast = clock.now() - row.since;
        std::istringstream monsters(row.monsters);
        std::string m;
        for (int32_t n = 1; monsters >> m; ++n) {
            const bool poisoned = m[0] == '*';
            const size_t comma = m.find(',');
            MonRec& mon = PlaceMonster(n, ViewLeft + std::stoi(m.substr(poisoned)),
                                       ViewTop + std::stoi(m.substr(comma + 1)));
            mon.Poisoned = poisoned ? 5 : 0;
        }
    }
    void TearDown() override {
        CombatWorld::TearDown();
        testing::InstallSorvoBuild();
    }

    // A map cell as the spirit's (dx, dy), and as a view offset.
    static std::string Offsets(int32_t x, int32_t y) { return InView(x - 7, y - 7); }
    static std::string InView(int32_t x, int32_t y) {
        return std::to_string(x - ViewLeft) + "," + std::to_string(y - ViewTop);
    }
    // What a decision left behind.
    std::string Outcome(size_t drawn) const {
        std::string out;
        if (Spirit.State == "移动") {
            out = "walk " + std::to_string(Spirit.Direction) + " at " + Offsets(Spirit.X, Spirit.Y);
        } else if (Spirit.State == "魔法") {
            out = "cast";
        } else {
            out = "stay " + std::to_string(Spirit.Direction);
        }
        for (const SpellSlotRec& s : SpellSlots) {
            if (s.Kind == 0) continue;
            out += " spell " + std::to_string(s.Kind) + " " +
                   (s.X == 0 && s.Y == 0 ? std::string("0,0") : InView(s.X, s.Y)) + " " +
                   std::to_string(s.Dir) + "/" + std::to_string(s.Chain);
        }
        if (HealPool != 0) out += " pool " + std::to_string(HealPool);
        for (const FloatTextRec& f : FloatTexts) {
            if (f.Rise == 0) continue;
            out += " text " + f.Text + " " + InView(f.X, f.Y) + " " + std::to_string(f.R) + "," +
                   std::to_string(f.G) + "," + std::to_string(f.B);
        }
        for (int32_t n = 1; n <= 4; ++n) {
            if (Mons[n].Poisoned > 5) {
                out += " poison " + std::to_string(Mons[n].Poisoned) + " " +
                       InView(Mons[n].X, Mons[n].Y);
            }
        }
        for (const EffectSlotRec& e : EffectSlots) {
            if (e.Kind == 0) continue;
            out += " effect " + std::to_string(e.Kind) + " " +
                   (e.Kind == kEffectTeleport ? std::to_string(e.X) + "," + std::to_string(e.Y)
                                              : InView(e.X, e.Y)) +
                   "/" + std::to_string(e.Extra);
        }
        return out + " d" + std::to_string(drawn);
    }
    using CombatWorld::clock;
    using CombatWorld::SoundCount;
};

TEST_P(SpiritTableTest, TheRuleDecides) {
    const auto& [build, row] = GetParam();
    const char* expected = testing::IsKelm(build) && row.kelm ? row.kelm : row.sorvo;
    EXPECT_EQ(row.measure(*this, row), expected);
}

// One frame of an idle spirit: its decision.
std::string Decision(SpiritTableTest& w, const SpiritRow& row) {
    std::vector<double> draws = row.heal;
    draws.insert(draws.end(), 144, row.search);
    draws.insert(draws.end(), row.wander.begin(), row.wander.end());
    FixedRandom rnd(draws);
    SpiritTick();
    return w.Outcome(rnd.drawn());
}

// The frames (of 130) in which an idle spirit decides ("d") or changes its picture (":").
std::string IdleFrames(SpiritTableTest&, const SpiritRow&) {
    FixedRandom rnd({0.0});  // a wander that does nothing
    std::string out;
    for (int32_t f = 1; f <= 130; ++f) {
        const size_t drawn = rnd.drawn();
        const int32_t frame = Spirit.Frame;
        SpiritTick();
        const bool decided = rnd.drawn() > drawn;
        if (!decided && Spirit.Frame == frame) continue;
        out += " " + std::to_string(f) + (decided ? "d" : "");
        if (Spirit.Frame != frame) out += ":" + std::to_string(Spirit.Frame);
    }
    return out;
}

// A walk back from the row's place: each frame's OffX, OffY and picture, then the cell
// reached.
std::string StepFrames(SpiritTableTest& w, const SpiritRow&) {
    FixedRandom rnd({0.0});
    std::string out;
    for (int32_t f = 1; f <= 12; ++f) {
        SpiritTick();
        out += std::to_string(Spirit.OffX) + "," + std::to_string(Spirit.OffY) + "/" +
               std::to_string(Spirit.Frame) + " ";
    }
    return out + "at " + w.Offsets(Spirit.X, Spirit.Y);
}

// A poisoning: the frames that change the cast picture, the cast's length, its LastCast
// (ms before the clock), its sound and the frame of the next decision.
std::string CastFrames(SpiritTableTest& w, const SpiritRow&) {
    FixedRandom rnd({0.5});
    std::string out;
    int32_t f = 1;
    for (; f <= 40 && (f == 1 || Spirit.State != "停止"); ++f) {
        const int32_t frame = Spirit.Frame;
        SpiritTick();
        if (Spirit.Frame != frame) {
            out += std::to_string(f) + ":" + std::to_string(Spirit.Frame) + " ";
        }
        w.clock.Advance(26);
    }
    out += "idle at " + std::to_string(f - 1) + " cast " +
           std::to_string(w.clock.now() - Spirit.LastCast) + " ms ago sounds " +
           std::to_string(w.SoundCount("精灵"));
    for (; f <= 80; ++f) {
        const size_t drawn = rnd.drawn();
        SpiritTick();
        if (rnd.drawn() > drawn) return out + " decides at " + std::to_string(f);
    }
    return out;
}

// The upkeep timer three times from 2 MP, then once more with no spirit.
std::string Upkeep(SpiritTableTest&, const SpiritRow&) {
    std::string out;
    for (int32_t i = 0; i < 3; ++i) {
        PaySpiritUpkeep();
        out += std::to_string(Hero.Mp) + " ";
    }
    Spirit.Level = 0;
    Hero.Mp = 5;
    PaySpiritUpkeep();
    return out + "| " + std::to_string(Hero.Mp);
}

// A frame at the row's MP (and HP), then one with MP back: the level and the frame counter.
std::string Freeze(SpiritTableTest&, const SpiritRow&) {
    FixedRandom rnd({0.0});
    Spirit.StateFrame = 5;
    SpiritTick();
    std::string out = "L" + std::to_string(Spirit.Level) + " f" + std::to_string(Spirit.StateFrame);
    Hero.Mp = 50;
    Hero.HP = 211;
    SpiritTick();
    return out + " then L" + std::to_string(Spirit.Level) + " f" +
           std::to_string(Spirit.StateFrame);
}

// A jump to the hero's cell with the flash at view cell (9, 9), and on at once one step down.
constexpr const char* kJump = "walk 4 at 1,2 effect 10 9,9/0 d0";

const SpiritRow kRows[] = {
    // --- Distances: the Sorvo spirit walks back beyond dx 6 and −6, dy 5 and −4 and jumps
    // beyond dx ±9, dy ±7; the Kelm one jumps beyond ±6 and walks back beyond dy 4 and −5.
    // A jump lands on the hero's cell and steps on at once in its direction.
    {.name = "Near", .dx = 1, .dy = 1, .sorvo = "stay 4 d145"},
    {.name = "Right6", .dx = 6, .sorvo = "stay 4 d145"},
    {.name = "Right7", .dx = 7, .sorvo = "walk 6 at 6,1 d0", .kelm = kJump},
    {.name = "Right9", .dx = 9, .sorvo = "walk 6 at 8,1 d0", .kelm = kJump},
    {.name = "Right10", .dx = 10, .sorvo = kJump},
    {.name = "Left6", .dx = -6, .sorvo = "stay 4 d145"},
    {.name = "Left7", .dx = -7, .sorvo = "walk 2 at -6,1 d0", .kelm = kJump},
    {.name = "Left9", .dx = -9, .sorvo = "walk 2 at -8,1 d0", .kelm = kJump},
    {.name = "Left10", .dx = -10, .sorvo = kJump},
    {.name = "Below4", .dy = 4, .sorvo = "stay 4 d145"},
    {.name = "Below5", .dy = 5, .sorvo = "stay 4 d145", .kelm = "walk 0 at 1,4 d0"},
    {.name = "Below6", .dy = 6, .sorvo = "walk 0 at 1,5 d0"},
    {.name = "Below7", .dy = 7, .sorvo = "walk 0 at 1,6 d0", .kelm = kJump},
    {.name = "Below8", .dy = 8, .sorvo = kJump},
    {.name = "Above4", .dy = -4, .sorvo = "stay 4 d145"},
    {.name = "Above5", .dy = -5, .sorvo = "walk 4 at 1,-4 d0", .kelm = "stay 4 d145"},
    {.name = "Above6", .dy = -6, .sorvo = "walk 4 at 1,-5 d0"},
    {.name = "Above7", .dy = -7, .sorvo = "walk 4 at 1,-6 d0", .kelm = kJump},
    {.name = "Above8", .dy = -8, .sorvo = kJump},
    // Back toward the hero on both axes.
    {.name = "RightBelow", .dx = 7, .dy = 6, .sorvo = "walk 7 at 6,5 d0", .kelm = kJump},
    {.name = "RightAbove", .dx = 7, .dy = -5, .sorvo = "walk 5 at 6,-4 d0", .kelm = kJump},
    {.name = "LeftAbove", .dx = -7, .dy = -5, .sorvo = "walk 3 at -6,-4 d0", .kelm = kJump},
    {.name = "LeftBelow", .dx = -7, .dy = 6, .sorvo = "walk 1 at -6,5 d0", .kelm = kJump},

    // --- Heals, level 3, HpMax 211: 30 below Int(211 × 0.15) = 31 with Rnd × 9 < 3, else 2
    // below Int(211 × 0.5) = 105 with a fresh Rnd × 8 < 3, casts more than 1500 ms apart.
    {.name = "BigHeal",
     .level = 3,
     .hp = 30,
     .heal = {0.3333},
     .sorvo = "cast spell 8 0,0 0/1 pool 30 text 30 7,7 255,255,255 d1"},
    {.name = "BigHealHp31",
     .level = 3,
     .hp = 31,
     .heal = {0.3749},
     .sorvo = "cast spell 8 0,0 0/1 pool 2 text 2 7,7 255,255,255 d1"},
    {.name = "BigChanceEdge",
     .level = 3,
     .hp = 30,
     .heal = {0.3334, 0.3749},
     .sorvo = "cast spell 8 0,0 0/1 pool 2 text 2 7,7 255,255,255 d2"},
    // 1/3 × 9 and 0.375 × 8 come out exactly 3: neither chance.
    {.name = "ChancesExactlyThree",
     .level = 3,
     .hp = 30,
     .heal = {1.0 / 3, 0.375},
     .sorvo = "stay 4 d147"},
    {.name = "SmallChanceEdge",
     .level = 3,
     .hp = 30,
     .heal = {0.3334, 0.375},
     .sorvo = "stay 4 d147"},
    {.name = "SmallHp104",
     .level = 3,
     .hp = 104,
     .heal = {0.3749},
     .sorvo = "cast spell 8 0,0 0/1 pool 2 text 2 7,7 255,255,255 d1"},
    {.name = "SmallHp105", .level = 3, .hp = 105, .sorvo = "stay 4 d145"},
    {.name = "HealTooSoon",
     .level = 3,
     .hp = 30,
     .since = 1500,
     .heal = {0.0, 0.0},
     .sorvo = "stay 4 d147"},
    {.name = "Level2NeverHeals", .level = 2, .hp = 10, .sorvo = "stay 4 d145"},
    // A level past 3 (items, scripts) heals as level 3.
    {.name = "Level4HealsAsThree",
     .level = 4,
     .hp = 10,
     .heal = {0.3333},
     .sorvo = "cast spell 8 0,0 0/1 pool 30 text 30 7,7 255,255,255 d1"},

    // --- The attack search: columns 2 to 13 outside, rows 2 to 13 inside, a cell picked when
    // its monster's Int(Rnd × 3) is 1 (a number drawn for every cell) and the cast is due.
    // Poison: 600 + Int(Rnd × 300) + Level × 50, with map effect 5 on the monster's cell.
    {.name = "FirstCell",
     .monsters = "2,2",
     .search = 0.5,
     .sorvo = "cast poison 800 2,2 effect 5 2,2/0 d2"},
    {.name = "LastCell",
     .monsters = "13,13",
     .search = 0.5,
     .sorvo = "cast poison 650 13,13 effect 5 13,13/0 d145"},  // the poison draws the wander's
    {.name = "OutsideTheSearch",
     .monsters = "1,8 14,8 8,1 8,14",
     .search = 0.5,
     .sorvo = "stay 4 d145"},
    {.name = "ColumnsOutside",
     .monsters = "13,2 3,13",
     .search = 0.5,
     .sorvo = "cast poison 800 3,13 effect 5 3,13/0 d25"},
    {.name = "ChanceBelow", .monsters = "2,2", .search = 0.3333, .sorvo = "stay 4 d145"},
    {.name = "ChanceLow",
     .monsters = "2,2",
     .search = 0.3334,
     .sorvo = "cast poison 750 2,2 effect 5 2,2/0 d2"},
    {.name = "ChanceHigh",
     .monsters = "2,2",
     .search = 0.6666,
     .sorvo = "cast poison 849 2,2 effect 5 2,2/0 d2"},
    {.name = "ChanceAbove", .monsters = "2,2", .search = 0.6667, .sorvo = "stay 4 d145"},
    {.name = "AttackTooSoon",
     .since = 1500,
     .monsters = "2,2",
     .search = 0.5,
     .sorvo = "stay 4 d145"},
    // Level 1 passes a poisoned monster over and goes on; above 1 it strikes it with 雷电术.
    {.name = "Level1PassesOver",
     .monsters = "*2,2 3,3",
     .search = 0.5,
     .sorvo = "cast poison 800 3,3 effect 5 3,3/0 d15"},
    {.name = "Level2Strikes",
     .level = 2,
     .monsters = "*2,2",
     .search = 0.5,
     .sorvo = "cast spell 11 2,2 0/1 d1"},
    {.name = "Level2Poisons",
     .level = 2,
     .monsters = "2,2",
     .search = 0.5,
     .sorvo = "cast poison 850 2,2 effect 5 2,2/0 d2"},
    {.name = "Level3Poisons",
     .level = 3,
     .monsters = "2,2",
     .search = 0.5,
     .sorvo = "cast poison 900 2,2 effect 5 2,2/0 d2"},

    // --- The wander: Int(Rnd × 9) 1 to 4 turns to Int(Rnd × 8), 5 to 7 steps, 0 and 8 stay.
    {.name = "Wander0", .wander = {0.1111}, .sorvo = "stay 4 d145"},
    {.name = "Wander1", .wander = {0.1112, 0.9}, .sorvo = "stay 7 d146"},
    {.name = "Wander4", .wander = {0.5555, 0.3}, .sorvo = "stay 2 d146"},
    {.name = "Wander5", .wander = {0.5556}, .sorvo = "walk 4 at 1,2 d145"},
    {.name = "Wander7", .wander = {0.8888}, .sorvo = "walk 4 at 1,2 d145"},
    {.name = "Wander8", .wander = {0.8889}, .sorvo = "stay 4 d145"},

    // --- The states' lengths: idle decides every 43 frames, its picture d × 4 + step moving
    // on each 11th; a step of 11 frames slides 6 pixels a call (twice at the sixth picture);
    // a cast of 29 frames moves its picture d × 6 + step + 80 on each 5th.
    {.name = "IdleFrames",
     .measure = IdleFrames,
     .sorvo = " 1d:17 11:18 22:19 33:20 44d:17 54:18 65:19 76:20 87d:17 97:18 108:19 119:20 "
              "130d:17"},
    // Up from (1, 6); the Kelm spirit, at dy 5 then, walks on.
    {.name = "StepFrames",
     .measure = StepFrames,
     .dy = 6,
     .sorvo = "0,28/33 0,24/34 0,24/34 0,20/35 0,20/35 0,16/36 0,16/36 0,12/37 0,12/37 0,4/38 "
              "0,0/38 0,0/1 at 1,5",
     .kelm = "0,28/33 0,24/34 0,24/34 0,20/35 0,20/35 0,16/36 0,16/36 0,12/37 0,12/37 0,4/38 "
             "0,0/38 0,28/33 at 1,4"},
    // Up and left from (7, 6); the Kelm spirit jumps and steps down.
    {.name = "StepFramesUpLeft",
     .measure = StepFrames,
     .dx = 7,
     .dy = 6,
     .sorvo = "42,28/75 36,24/76 36,24/76 30,20/77 30,20/77 24,16/78 24,16/78 18,12/79 "
              "18,12/79 6,4/80 0,0/80 0,0/29 at 6,5",
     .kelm = "0,-28/57 0,-24/58 0,-24/58 0,-20/59 0,-20/59 0,-16/60 0,-16/60 0,-12/61 "
             "0,-12/61 0,-4/62 0,0/62 0,0/17 at 1,2"},
    {.name = "CastFrames",
     .measure = CastFrames,
     .monsters = "2,2",
     .sorvo = "1:105 5:106 10:107 15:108 20:109 25:110 idle at 29 cast 754 ms ago sounds 1 "
              "decides at 30"},
    // --- Upkeep and MP: a drain of 1 a tick down to 0, none without a spirit; at 0 MP the
    // Sorvo spirit is gone for good, the Kelm one freezes and goes on; a dead hero's freezes,
    // one at 1 HP keeps it going.
    {.name = "Upkeep", .measure = Upkeep, .mp = 2, .sorvo = "1 0 0 | 5"},
    {.name = "NoMp",
     .measure = Freeze,
     .mp = 0,
     .sorvo = "L0 f5 then L0 f5",
     .kelm = "L1 f5 then L1 f6"},
    {.name = "DeadHero", .measure = Freeze, .hp = 0, .sorvo = "L1 f5 then L1 f6"},
    {.name = "HeroAtOneHp", .measure = Freeze, .hp = 1, .sorvo = "L1 f6 then L1 f7"},
};

INSTANTIATE_TEST_SUITE_P(BothBuilds, SpiritTableTest,
                         ::testing::Combine(testing::BothBuilds(), ::testing::ValuesIn(kRows)),
                         testing::BuildRowName());

}  // namespace
}  // namespace kz

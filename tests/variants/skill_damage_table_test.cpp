// Every damage and heal rule of the skills as one table, run under both builds' rules: each
// row starts one skill on a fixed layout whose inputs make every term count (the hero's Luck,
// a set worn, weapon experience, monsters with both defences, and two random sequences of
// distinct numbers, so that a cut and a rounding, or two draws swapped, come out apart) and
// pins the MP the skill takes, the points it heals and each strike: the frame it lands in,
// the monster struck and the damage.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "effects/skill_fixture.h"
#include "platform/core/random.h"
#include "variants/both_builds.h"
#include "world/hero_move.h"
#include "world/hero_step.h"
#include "world/monster_step.h"

namespace kz {
namespace {

// The two random sequences; each repeats from its start when used up. The first number of
// each falls on either side of the lucky draw's edge (Int(r × 11) < 4 below 4/11), the second
// on a rounding that a cut would change even after halving (Rnd × 14: 9.8 and 7.7). Each goes
// with its own weapon experience, so that a divisor one off shows in one of them.
const std::vector<double> kSeqA{0.35, 0.70, 0.81, 0.47, 0.93, 0.26, 0.58};
const std::vector<double> kSeqB{0.38, 0.55, 0.29, 0.86, 0.64, 0.12, 0.97, 0.43};
constexpr int32_t kExA = 4000, kExB = 5998;  // both a bonus of 2

struct DamageRow {
    const char* name;
    int32_t skill;
    int32_t chain;  // 1: the spirit's start; else the hero's (the swing skills: a swing)
    char seq;       // 'A' or 'B'
    int32_t dc;     // the hero's Dc and DcMax when not 0
    // "mp M heal H |" and each strike as frame:monster:damage, in the order dealt.
    const char* sorvo;
    const char* kelm;  // nullptr: as in the Sorvo build
    int32_t dir = 2;   // the direction of a swing or a roll
    // A monster beside the hero too, for the swing's blow; the blow's hit draw (a skill's
    // blow always lands) comes before the row's sequence.
    bool beside = false;
    int32_t hp = 10000;  // monster 1's HP
};

using testing::Build;

void PrintTo(const DamageRow& r, std::ostream* os) {
    *os << r.name;
}

// The skill world under the build of a (build, row) parameter; the row's expectation in it.
template <class Row>
class BuildTable : public testing::SkillWorld,
                   public ::testing::WithParamInterface<std::tuple<Build, Row>> {
protected:
    void SetUp() override {
        SkillWorld::SetUp();
        std::get<0>(this->GetParam()).install();
    }
    void TearDown() override {
        SkillWorld::TearDown();
        testing::InstallSorvoBuild();
    }
    static const Row& row() { return std::get<1>(BuildTable::GetParam()); }
    static const char* Expected() {
        const auto& [build, r] = BuildTable::GetParam();
        return testing::IsKelm(build) && r.kelm ? r.kelm : r.sorvo;
    }
};

class SkillDamageTableTest : public BuildTable<DamageRow> {
protected:
    void SetUp() override {
        BuildTable::SetUp();
        const DamageRow& row = this->row();
        Hero.Dc = 7;
        Hero.DcMax = 19;
        Hero.Mc = 11;
        Hero.McMax = 24;
        Hero.Luck = 3;
        Hero.Direction = row.dir;
        Hero.DcSpeed = 6;  // 5 frames a picture: 斩空 strikes twice in the Sorvo build
        if (row.dc != 0) Hero.Dc = Hero.DcMax = row.dc;
        for (int32_t k = 1; k <= 15; ++k) Hero.M[k] = "??2";
        SetLevel = 5;
        Hero.ItemSlots[1].Name = "木剑";
        Hero.ItemSlots[1].Pic2 = 1;
        Hero.ItemSlots[1].Ex = row.seq == 'A' ? kExA : kExB;
        Spirit.Level = 3;
        MonKindRec& kind = Kind(1);
        kind.Df = 1;
        kind.DfMax = 4;
        kind.Mf = 2;
        kind.MfMax = 6;
    }

    // Monster n on the cell (dx, dy) from the hero.
    void At(int32_t n, int32_t dx, int32_t dy) {
        Target(n, HeroCellX() + dx, HeroCellY() + dy, 10000);
    }

    // Places the row's monsters and starts its skill; the random numbers that decide a
    // swing's kind, drawn before the row's sequence takes over.
    std::vector<double> Start(const DamageRow& row) {
        const int32_t hx = HeroCellX(), hy = HeroCellY();
        switch (row.skill) {
            case 2:  // two and three cells ahead; four is out of its reach
                for (int32_t n = 1; n <= 3; ++n) {
                    if (row.beside) break;
                    At(n, (n + 1) * DirDx(row.dir), (n + 1) * DirDy(row.dir));
                }
                if (row.beside) At(1, DirDx(row.dir), DirDy(row.dir));
                return {0.1};  // Int(0.9) < L(2): 斩空
            case 3:
                At(1, DirDx(row.dir), DirDy(row.dir));
                return {0.5, 0.1};  // not 斩空 (Int(4.5) = 4), then 火龙剑法
            case 4:                 // the neighbours in directions 1 and 4
                At(1, 1, -1);
                At(2, 0, 1);
                AddSpell(4, 0, 0, 0, 0);
                break;
            case 8:
                AddSpell(8, 0, 0, 0, row.chain);
                break;
            case 11:
                At(1, 3, -2);
                AddSpell(11, hx + 3, hy - 2, 0, row.chain);
                break;
            case 12:  // the last cell: not drawn in the Sorvo build, but struck
                At(1, DirDx(row.dir), DirDy(row.dir));
                At(2, 4 * DirDx(row.dir), 4 * DirDy(row.dir));
                AddSpell(12, hx, hy, row.dir, 4);
                break;
            case 13:
                At(1, 4, -1);  // three corners of the square round (hx + 3, hy), struck row
                At(2, 2, 1);   // by row, each from the left
                At(3, 4, 1);
                AddSpell(13, hx + 3, hy, 0, 0);
                break;
            case 14:
                At(1, 2, -1);  // in the squares round the cells one and three ahead
                At(2, 6, 1);   // in the square round the fifth
                AddSpell(14, hx, hy, 2, 5);
                break;
            case 15:
                At(1, -1, -1);  // struck column by column, each from the top
                At(2, -1, 2);
                At(3, 1, -2);
                AddSpell(15, 0, 0, 0, 20);
                break;
            default:
                ADD_FAILURE() << "no layout for skill " << row.skill;
        }
        return {};
    }

    // Runs the row to its end: its MP, its heal and its strikes.
    std::string Run(const DamageRow& row) {
        std::vector<double> seq = row.seq == 'A' ? kSeqA : kSeqB;
        if (row.beside) seq.insert(seq.begin(), 0.0);
        const std::vector<double> decide = Start(row);
        Mons[1].Hp = row.hp;
        const bool swing = !decide.empty();
        if (swing) {
            Hero.ActState = "攻击";
            Hero.ActFrame = Hero.ActStep = 0;
        }
        FixedRandom rnd(swing ? decide : seq);
        std::string strikes;
        int32_t hp[3] = {Mons[1].Hp, Mons[2].Hp, Mons[3].Hp};
        for (int32_t frame = 1; frame <= 400; ++frame) {
            if (swing) {
                PlayerTick();
                if (frame == 2) rnd.Reset(seq);  // the swing's kind is decided
            }
            Draw();
            for (int32_t n = 1; n <= 3; ++n) {
                if (Mons[n].Hp == hp[n - 1]) continue;
                strikes += " " + std::to_string(frame) + ":" + std::to_string(n) + ":" +
                           std::to_string(hp[n - 1] - Mons[n].Hp);
                // A monster struck dead is left as it stood for the monster step.
                if (Mons[n].Hp == 0) strikes += Mons[n].State == kMonIdle ? " dead" : " dead hurt";
                hp[n - 1] = Mons[n].Hp;
            }
            bool busy = swing && Hero.ActState != kActIdle;
            for (const SpellSlotRec& s : SpellSlots) busy = busy || s.Kind != 0;
            if (!busy) break;
        }
        return "mp " + std::to_string(500 - Hero.Mp) + " heal " + std::to_string(HealPool) + " |" +
               strikes;
    }
};

TEST_P(SkillDamageTableTest, StrikesAndCosts) {
    EXPECT_EQ(Run(row()), Expected());
}

// Hero: Dc 7–19, Mc 11–24, Luck 3, every skill at level 2, a set worn (SetLevel 5), a weapon
// bonus of 2. Monsters: Df 1–4, Mf 2–6. Below, roll(a, b) = a + Int(r × (b − a + 1)) and the
// numbers are the sequence's, in the order each rule draws them.
const DamageRow kRows[] = {
    // 斩空: roll(Dc, DcMax) + Luck + L + 3 × j + the set roll + the bonus, no defence; at
    // ActFrame 16 and 20 (multiples of 10 − DcSpeed in step 4), in the Kelm build at 20 alone
    // (a multiple of 11 − DcSpeed). A: 7 + 4 + 3 + 2 + 3 + 3 + 2 = 24 on the near cell.
    {"ZhanKongA", 2, 0, 'A', 0, "mp 0 heal 0 | 16:1:24 16:2:32 20:1:30 20:2:28",
     "mp 0 heal 0 | 20:1:24 20:2:32"},
    {"ZhanKongB", 2, 0, 'B', 0, "mp 0 heal 0 | 16:1:23 16:2:27 20:1:25 20:2:34",
     "mp 0 heal 0 | 20:1:23 20:2:27"},
    {"ZhanKongDownRight", 2, 0, 'A', 0, "mp 0 heal 0 | 16:1:24 16:2:32 20:1:30 20:2:28",
     "mp 0 heal 0 | 20:1:24 20:2:32", 3},
    // The blow of a 斩空 swing on the monster beside the hero, at its fifth picture: r;
    // roll(Dc, DcMax), + Luck when r < 4; then as 火龙剑法's. A: 7 + 9 + 3 + 4 + 2 − 2 = 23.
    {"ZhanKongBlowA", 2, 0, 'A', 0, "mp 0 heal 0 | 21:1:23", nullptr, 2, true},
    {"ZhanKongBlowB", 2, 0, 'B', 0, "mp 0 heal 0 | 21:1:13", nullptr, 2, true},
    // Dc −30: the Kelm build raises to 1 before the bonus (3), the Sorvo build after (1).
    {"ZhanKongFloor", 2, 0, 'A', -30, "mp 0 heal 0 | 16:1:1 16:2:1 20:1:1 20:2:1",
     "mp 0 heal 0 | 20:1:3 20:2:3"},
    // 火龙剑法: the blow at the fifth picture with v = Int(DcMax × (L × 0.3 + 0.7)) = 24,
    // after the hit, lucky and roll draws; then R(v + the set roll) + the bonus − R(the
    // defence roll Df–DfMax). A: 24 + Int(0.47 × 5) + 2 − (1 + Int(0.93 × 4)) = 24.
    {"CritA", 3, 0, 'A', 0, "mp 0 heal 0 | 21:1:24", nullptr},
    {"CritB", 3, 0, 'B', 0, "mp 0 heal 0 | 21:1:27", nullptr},
    // Raised to 1; a monster left at 1 HP lives, one at 0 is dead.
    {"CritFloor", 3, 0, 'A', -30, "mp 0 heal 0 | 21:1:1", nullptr},
    {"CritLeavesOne", 3, 0, 'A', 0, "mp 0 heal 0 | 21:1:24", nullptr, 2, false, 25},
    {"CritKills", 3, 0, 'A', 0, "mp 0 heal 0 | 21:1:24 dead", nullptr, 2, false, 24},
    {"CritDownRight", 3, 0, 'A', 0, "mp 0 heal 0 | 21:1:24", nullptr, 3},
    // 震气斩: roll(Dc, DcMax) + Luck + 2 × L at tick 8, no defence, set roll or bonus.
    {"ZhenQiA", 4, 0, 'A', 0, "mp 0 heal 0 | 8:1:18 8:2:23", nullptr},
    {"ZhenQiB", 4, 0, 'B', 0, "mp 0 heal 0 | 8:1:18 8:2:21", nullptr},
    // 回生术: 10 MP and Luck + 6 × L + 20 into HealPool; the Kelm build adds the bonus, and
    // its spirit's start is a picture only.
    {"Heal", 8, 0, 'A', 0, "mp 10 heal 35 |", "mp 10 heal 37 |"},
    {"SpiritHeal", 8, 1, 'A', 0, "mp 10 heal 35 |", "mp 0 heal 0 |"},
    // 雷电术 at tick 12: r; roll(Mc, McMax), + Luck when r < 4; + 3 × L − 3; − the defence
    // roll; + the set roll + the bonus. A: lucky, 11 + 9 + 3 + 3 − 6 + 2 + 2 = 24. The
    // spirit's is the hero's, in the Kelm build Level × 10 + 15 before the defence.
    {"BoltA", 11, 0, 'A', 0, "mp 2 heal 0 | 12:1:24", nullptr},
    {"BoltB", 11, 0, 'B', 0, "mp 2 heal 0 | 12:1:24", nullptr},
    {"SpiritBoltA", 11, 1, 'A', 0, "mp 0 heal 0 | 12:1:24", "mp 0 heal 0 | 12:1:43"},
    {"SpiritBoltB", 11, 1, 'B', 0, "mp 0 heal 0 | 12:1:24", "mp 0 heal 0 | 12:1:48"},
    // 怒石, its cell struck at ticks 1 and 8 of each cell's slot: r; Mc \ 2 + (Rnd × 14
    // rounded) \ 2, + Luck when r < 4; + 2 × L − 2; − the defence roll; + the set roll + the
    // bonus. A: 5 + 10 \ 2 + 3 + 2 − 6 + 2 + 2 = 13 (a cut would give 12).
    {"RockA", 12, 4, 'A', 0, "mp 4 heal 0 | 8:1:13 15:1:8 31:2:14 38:2:16", nullptr},
    {"RockB", 12, 4, 'B', 0, "mp 4 heal 0 | 8:1:14 15:1:6 31:2:14 38:2:6", nullptr},
    {"RockDownLeft", 12, 4, 'A', 0, "mp 4 heal 0 | 8:1:13 15:1:8 31:2:14 38:2:16", nullptr, 5},
    // 疾风阵 at tick 8: roll(Mc, McMax) + 3 × L − 3 − the defence roll + the set roll + the
    // bonus, each corner of the square with its own draws. A: 11 + 4 + 3 − 5 + 4 + 2 = 19.
    {"WhirlA", 13, 0, 'A', 0, "mp 5 heal 0 | 8:1:19 8:2:17 8:3:24", nullptr},
    {"WhirlB", 13, 0, 'B', 0, "mp 5 heal 0 | 8:1:18 8:2:23 8:3:26", nullptr},
    // 疾风奔驰: 疾风阵's rule at tick 2 of the cells one, three and five ahead.
    {"WindRunA", 14, 5, 'A', 0, "mp 12 heal 0 | 9:1:19 24:1:17 39:2:24", nullptr},
    {"WindRunB", 14, 5, 'B', 0, "mp 12 heal 0 | 9:1:18 24:1:23 39:2:26", nullptr},
    // 太极炎阵, twelve waves each at its tick 2: Mc + Int(Rnd × 14) \ 3 + 5 × L − the
    // defence roll; no set roll or bonus. A, first wave: 11 + 4 \ 3 + 10 − 5 = 17.
    {"FireRingA", 15, 20, 'A', 0,
     "mp 100 heal 0 | 2:1:17 2:2:20 2:3:22 30:1:20 30:2:18 30:3:17 59:1:18 59:2:17 59:3:20 "
     "87:1:22 87:2:20 87:3:18 116:1:17 116:2:18 116:3:17 144:1:20 144:2:22 144:3:20 173:1:18 "
     "173:2:17 173:3:18 201:1:17 201:2:20 201:3:22 230:1:20 230:2:18 230:3:17 258:1:18 "
     "258:2:17 258:3:20 287:1:22 287:2:20 287:3:18 315:1:17 315:2:18 315:3:17",
     nullptr},
    {"FireRingB", 15, 20, 'B', 0,
     "mp 100 heal 0 | 2:1:18 2:2:16 2:3:21 30:1:21 30:2:18 30:3:16 59:1:21 59:2:21 59:3:18 "
     "87:1:16 87:2:21 87:3:21 116:1:18 116:2:16 116:3:21 144:1:21 144:2:18 144:3:16 173:1:21 "
     "173:2:21 173:3:18 201:1:16 201:2:21 201:3:21 230:1:18 230:2:16 230:3:21 258:1:21 "
     "258:2:18 258:3:16 287:1:21 287:2:21 287:3:18 315:1:16 315:2:21 315:3:21",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(BothBuilds, SkillDamageTableTest,
                         ::testing::Combine(testing::BothBuilds(), ::testing::ValuesIn(kRows)),
                         testing::BuildRowName());

// --- Which monster a 雷电术 strikes, and the lock after it ---

struct BoltTargetRow {
    const char* name;
    int32_t chain;      // 0 the hero's, 1 the spirit's
    bool lock;          // the magic-lock setting
    int32_t locked;     // MgcLockTarget at the strike
    const char* spoil;  // "dead", "hp1" or "gone" for monster 1; "empty": no monster aimed at
    // "struck N text x,y lock L" (the number's cell from the hero) or "none lock L".
    const char* sorvo;
    const char* kelm;  // nullptr: as in the Sorvo build
};

void PrintTo(const BoltTargetRow& r, std::ostream* os) {
    *os << r.name;
}

class BoltTargetTableTest : public BuildTable<BoltTargetRow> {
protected:
    void SetUp() override {
        BuildTable::SetUp();
        Hero.M[11] = "??2";
        Spirit.Level = 3;
    }
};

TEST_P(BoltTargetTableTest, StruckAndLocked) {
    const BoltTargetRow& row = this->row();
    // Monster 2 stands on the aimed cell, monster 1 elsewhere in the view.
    const int32_t tx = HeroCellX() + 3, ty = HeroCellY() - 2;
    MonRec& elsewhere = Target(1, HeroCellX() - 4, HeroCellY() + 1);
    Target(2, tx, ty);
    const std::string spoil = row.spoil;
    if (spoil == "dead") elsewhere.Hp = 0;
    if (spoil == "hp1") elsewhere.Hp = 1;
    if (spoil == "gone") MapCells.Set(elsewhere.X, elsewhere.Y, "");
    if (spoil == "empty") MapCells.Set(tx, ty, "");
    MgcLock = row.lock ? 1 : 0;
    MgcLockTarget = row.locked;
    const int32_t hp[2] = {Mons[1].Hp, Mons[2].Hp};
    FixedRandom rnd({0.5});
    AddSpell(11, tx, ty, 0, row.chain);
    DrawUntilFree();
    std::string out;
    for (int32_t n = 1; n <= 2; ++n) {
        if (Mons[n].Hp < hp[n - 1]) out += "struck " + std::to_string(n) + " ";
    }
    for (const FloatTextRec& f : FloatTexts) {
        if (f.Rise > 0) {
            out += "text " + std::to_string(f.X + 1 - HeroCellX()) + "," +
                   std::to_string(f.Y + 1 - HeroCellY()) + " ";
        }
    }
    if (out.empty()) out = "none ";
    out += "lock " + std::to_string(MgcLockTarget);
    EXPECT_EQ(out, Expected());
}

// The hero's bolt: with the lock off the aimed monster; with it on the locked one wherever it
// stands, or the aimed one, which becomes locked (a lock whose monster died or left its cell
// holds nothing). The spirit's bolt follows the same lock in the Sorvo build; in the Kelm
// build it strikes the aimed monster alone and leaves the lock as it was. The number always
// stands on the aimed cell.
const BoltTargetRow kBoltTargets[] = {
    {"LockOff", 0, false, 0, "", "struck 2 text 3,-2 lock 0", nullptr},
    {"LockOffSpirit", 1, false, 0, "", "struck 2 text 3,-2 lock 0", nullptr},
    {"NoneLocked", 0, true, 0, "", "struck 2 text 3,-2 lock 2", nullptr},
    {"NoneLockedSpirit", 1, true, 0, "", "struck 2 text 3,-2 lock 2", "struck 2 text 3,-2 lock 0"},
    {"Locked", 0, true, 1, "", "struck 1 text 3,-2 lock 1", nullptr},
    {"LockedSpirit", 1, true, 1, "", "struck 1 text 3,-2 lock 1", "struck 2 text 3,-2 lock 1"},
    {"LockedAtOneHp", 0, true, 1, "hp1", "struck 1 text 3,-2 lock 1", nullptr},
    {"LockedDead", 0, true, 1, "dead", "struck 2 text 3,-2 lock 2", nullptr},
    {"LockedGone", 0, true, 1, "gone", "struck 2 text 3,-2 lock 2", nullptr},
    {"LockedDeadSpirit", 1, true, 1, "dead", "struck 2 text 3,-2 lock 2",
     "struck 2 text 3,-2 lock 1"},
    {"LockedAimedAtNothing", 0, true, 1, "empty", "struck 1 text 3,-2 lock 1", nullptr},
    {"LockedAimedAtNothingSpirit", 1, true, 1, "empty", "struck 1 text 3,-2 lock 1", "none lock 1"},
    {"NoneLockedAimedAtNothing", 0, true, 0, "empty", "none lock 0", nullptr},
    {"LockOffAimedAtNothing", 0, false, 0, "empty", "none lock 0", nullptr},
};

INSTANTIATE_TEST_SUITE_P(BothBuilds, BoltTargetTableTest,
                         ::testing::Combine(testing::BothBuilds(),
                                            ::testing::ValuesIn(kBoltTargets)),
                         testing::BuildRowName());

}  // namespace
}  // namespace kz

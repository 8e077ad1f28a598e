#include "mkdata/writers/monster_balance.h"

#include <cmath>

namespace kz {
namespace {

// The kinds in the order a hero meets them. A new hero's blows do 1 to 3 and miss almost
// half the time, so the first field's kinds have few hit points, no defence, short sight
// and long pauses; every area after it is a step harder, and each boss is the hardest of
// its main map.
const std::vector<KindStrength> kKinds = {
    // name,      pic, hp, dc, dcM, df, dfM, mf, mfM, nb, ex, eye, act, xihp, mabi, zd, dcS, stS,
    //                                                                         sleep, death, ev
    // 镇安树林, by the road: the first field.
    {"稻草人", 1, 4, 1, 1, 0, 0, 0, 0, 0, 6, 3, 0, 0, 0, 0, 10, 6, 70, 1, 0},
    {"野鸡", 2, 5, 1, 2, 0, 0, 0, 0, 0, 8, 3, 0, 0, 0, 0, 9, 5, 60, 1, 0},
    // 镇安树林, deeper in.
    {"梅花鹿", 3, 14, 2, 3, 0, 0, 0, 0, 0, 18, 4, 0, 0, 0, 0, 8, 4, 40, 2, 0},
    {"毒蜘蛛", 4, 10, 1, 3, 0, 0, 0, 1, 0, 20, 4, 0, 0, 0, 4, 8, 4, 50, 2, 0},
    // 骷髅洞.
    {"骷髅兵", 5, 24, 3, 5, 0, 1, 0, 1, 0, 35, 5, 0, 0, 0, 0, 8, 4, 36, 3, 0},
    {"火焰法师", 6, 18, 2, 4, 0, 0, 0, 1, 0, 38, 5, 4, 0, 0, 0, 8, 5, 60, 3, 0},
    {"骷髅王", 7, 150, 5, 9, 1, 2, 1, 2, 1, 300, 6, 0, 2, 6, 0, 7, 4, 32, 3, 21},
    // 齐扬荒野.
    {"沙狼", 8, 32, 4, 7, 1, 2, 0, 1, 0, 55, 5, 0, 0, 0, 0, 7, 3, 34, 2, 0},
    {"毒蝎", 9, 30, 4, 6, 1, 2, 1, 2, 0, 58, 5, 0, 0, 0, 10, 8, 4, 36, 2, 0},
    {"妖道", 10, 26, 3, 6, 0, 1, 1, 2, 0, 60, 6, 5, 0, 0, 0, 8, 5, 55, 3, 0},
    // 金魔洞.
    {"金甲卫士", 11, 45, 4, 7, 2, 3, 1, 2, 1, 90, 5, 0, 0, 2, 0, 8, 4, 34, 3, 0},
    {"金魔", 12, 230, 5, 9, 2, 3, 1, 2, 1, 1200, 4, 0, 2, 0, 0, 7, 4, 36, 3, 30},
    // 新月岛.
    {"蟹将", 13, 55, 6, 9, 2, 4, 1, 2, 1, 110, 5, 0, 0, 2, 0, 8, 5, 34, 2, 0},
    {"海妖", 14, 45, 4, 7, 1, 2, 2, 3, 0, 120, 6, 7, 0, 0, 8, 8, 5, 50, 3, 0},
    // 牛魔洞.
    {"牛头兵", 15, 60, 6, 10, 3, 4, 2, 3, 1, 150, 5, 0, 1, 0, 0, 8, 4, 32, 3, 0},
    {"牛魔王", 16, 350, 7, 11, 3, 4, 2, 3, 2, 2500, 4, 0, 2, 1, 3, 7, 4, 28, 3, 33},
};

// How a difficulty changes the first one's values.
struct DifficultyStep {
    double hp, blow, ex;
    int32_t blow_add, defence_add, dodge_add, sleep_less;
};
constexpr DifficultyStep kDifficulty[] = {
    {1.0, 1.0, 1.0, 0, 0, 0, 0},
    {1.8, 1.5, 1.8, 1, 1, 0, 5},
    {2.8, 2.1, 2.6, 2, 2, 1, 10},
};
constexpr int32_t kShortestSleep = 12;

int32_t Scaled(int32_t value, double factor, int32_t add) {
    return static_cast<int32_t>(std::lround(value * factor)) + add;
}

}  // namespace

const std::vector<KindStrength>& SampleKindStrengths() {
    return kKinds;
}

const KindStrength* FindKindStrength(const std::string& name) {
    for (const KindStrength& k : kKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

KindStrength AtDifficulty(const KindStrength& kind, int32_t level) {
    const DifficultyStep& s = kDifficulty[level < 1 ? 0 : level > 3 ? 2 : level - 1];
    KindStrength k = kind;
    k.hp = Scaled(kind.hp, s.hp, 0);
    k.dc = Scaled(kind.dc, s.blow, s.blow_add);
    k.dc_max = Scaled(kind.dc_max, s.blow, s.blow_add);
    k.df = kind.df + s.defence_add;
    k.df_max = kind.df_max + s.defence_add;
    k.mf = kind.mf + s.defence_add;
    k.mf_max = kind.mf_max + s.defence_add;
    k.nb = kind.nb + s.dodge_add;
    k.ex = Scaled(kind.ex, s.ex, 0);
    k.dc_sleep = kind.dc_sleep - s.sleep_less < kShortestSleep ? kShortestSleep
                                                               : kind.dc_sleep - s.sleep_less;
    return k;
}

}  // namespace kz

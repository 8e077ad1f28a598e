// The strength of the sample monster kinds: one row per kind at the first difficulty, in the
// order of the world's areas from the village outward, and the steps that make each later
// difficulty harder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kz {

// A kind's values at the first difficulty, with the monster table's meanings.
struct KindStrength {
    const char* name;  // also the stem of its four sounds
    int32_t pic;       // its picture set
    int32_t hp, dc, dc_max, df, df_max, mf, mf_max, nb, ex;
    int32_t eye, act_type, xihp, mabi, zd;
    int32_t dc_speed, step_speed, dc_sleep;
    int32_t death;  // death animation set 1..3
    int32_t event;  // story flag raised at its death, 0 none
};

// Every sample kind, weakest first.
const std::vector<KindStrength>& SampleKindStrengths();

// The row of a kind name; nullptr when there is none.
const KindStrength* FindKindStrength(const std::string& name);

// A kind as the table of difficulty `level` (1 to 3) holds it: more hit points, harder
// blows, better defences, more experience and shorter pauses on each step up.
KindStrength AtDifficulty(const KindStrength& kind, int32_t level);

// The names of the sample kinds that the story needs.
namespace kind_names {
inline constexpr const char* kScarecrow = "稻草人";  // the first field's weakest
inline constexpr const char* kPheasant = "野鸡";
inline constexpr const char* kSkeletonKing = "骷髅王";
inline constexpr const char* kGoldDemon = "金魔";   // the first boss: story flag 30
inline constexpr const char* kBullKing = "牛魔王";  // the last boss: story flag 33
}  // namespace kind_names

}  // namespace kz

// The sample world: three main maps and their sub-maps, from the village of 镇安村 to the
// lair of 牛魔王, and the places the story, the tests and the balance probe name.
//
//   main map 1, 镇安:  1 镇安村 (the village)  2 镇安树林 (the first field)  3 骷髅洞
//   main map 2, 齐扬:  1 齐扬城 (the city)     2 齐扬荒野                    3 金魔洞 (金魔)
//   main map 3, 海边:  1 小渔村 (a village)    2 新月岛                      3 牛魔洞 (牛魔王)
//
// NPC markers placed (code = marker without its last four characters):
//   镇安村: N村长, N客栈老板, N药店老板, N武器店老板, N杂货商, N钱庄老板, N铁匠, N传送员,
//           N武馆师父, N守墓老人
//   镇安树林: N守卫     齐扬城: N城主, N传送员, N药剂师, N城门守卫
//   小渔村: N渔夫, N客栈老板, N药店老板, N传送员     新月岛: N渔夫
#pragma once

#include <cstdint>
#include <vector>

#include "mkdata/writers/maps.h"

namespace kz {

// The number of main maps of the sample world.
inline constexpr int32_t kSampleMainMaps = 3;

// SampleMainMap(m) of maps.h gives the sub-maps of main map m, 1 to kSampleMainMaps.

// A cell of the world.
struct WorldCell {
    int32_t main_map, sub_map, x, y;
};
// A rectangle of one sub-map, corners included.
struct WorldArea {
    int32_t main_map, sub_map, x0, y0, x1, y1;
    bool Contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

namespace world_places {
// Where a new hero starts and every ending puts him: the village square.
inline constexpr WorldCell kStart{1, 1, 13, 13};
// The people of the story: the village head, the tomb keeper (and the smith, who forges his
// reward), the carrier of 齐扬城 and the fisherman of 小渔村 with the carrier there.
inline constexpr WorldCell kElder{1, 1, 10, 10};
inline constexpr WorldCell kTombKeeper{1, 1, 25, 10};
inline constexpr WorldCell kSmith{1, 1, 20, 8};
inline constexpr WorldCell kCityCarrier{2, 1, 18, 8};
inline constexpr WorldCell kFisherman{3, 1, 14, 22};
inline constexpr WorldCell kSeaCarrier{3, 1, 22, 15};
// The teleport cells between the sub-maps.
inline constexpr WorldCell kVillageEastGate{1, 1, 28, 13};   // to the woods
inline constexpr WorldCell kVillageSouthGate{1, 1, 13, 28};  // to 齐扬城
inline constexpr WorldCell kWoodsWest{1, 2, 3, 25};          // back to the village
inline constexpr WorldCell kWoodsEast{1, 2, 48, 25};         // into 骷髅洞
inline constexpr WorldCell kSkeletonCaveExit{1, 3, 2, 20};   // back to the woods
inline constexpr WorldCell kCityNorthGate{2, 1, 15, 2};      // back to 镇安村
inline constexpr WorldCell kCityEastGate{2, 1, 29, 15};      // to the wilds
inline constexpr WorldCell kWildsWest{2, 2, 2, 25};          // back to the city
inline constexpr WorldCell kWildsEast{2, 2, 48, 25};         // into 金魔洞
inline constexpr WorldCell kGoldDemonLairExit{2, 3, 2, 20};  // back to the wilds
inline constexpr WorldCell kIslandCave{3, 2, 25, 3};         // into 牛魔洞
inline constexpr WorldCell kBullKingLairExit{3, 3, 20, 39};  // back to the island
// Where the woods lead from the village, and the first field south of the road through
// them, where 稻草人 and 野鸡 live.
inline constexpr WorldCell kWoodsEntry{1, 2, 4, 25};
inline constexpr WorldArea kFirstField{1, 2, 3, 28, 24, 47};
// The areas after it, each a step harder: the deeper woods beyond the brook, the skeleton
// cave, the wilds east of 齐扬城, the halls of 金魔洞 before his chamber, 新月岛 and the
// halls of 牛魔洞; and where the two bosses stand.
inline constexpr WorldArea kDeepWoods{1, 2, 27, 28, 48, 48};
// The bridge over the brook between the first field and the deeper woods.
inline constexpr WorldArea kWoodsBridge{1, 2, 25, 45, 26, 46};
inline constexpr WorldArea kSkeletonCave{1, 3, 2, 2, 39, 39};
inline constexpr WorldArea kWilds{2, 2, 2, 2, 49, 49};
inline constexpr WorldArea kGoldDemonHalls{2, 3, 2, 2, 26, 39};
inline constexpr WorldCell kGoldDemon{2, 3, 33, 20};
inline constexpr WorldArea kIsland{3, 2, 2, 2, 49, 43};
inline constexpr WorldArea kBullKingHalls{3, 3, 2, 14, 39, 39};
inline constexpr WorldCell kBullKing{3, 3, 20, 6};
}  // namespace world_places

}  // namespace kz

#include "mkdata/writers/sample_world.h"

#include "mkdata/writers/map_shapes.h"
#include "mkdata/writers/monster_balance.h"
#include "mkdata/writers/npc_looks.h"
#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>;
namespace k = kind_names;
namespace places = world_places;

// ---- main map 1: 镇安 ----

SampleSubMap Village() {
    SampleSubMap s = Walled("镇安村", 30, 30, floors::kGrass, objects::kWall);
    Floor(s, 2, 12, 29, 14, floors::kDirt);
    Floor(s, 12, 2, 14, 29, floors::kDirt);
    Floor(s, 11, 11, 15, 15, floors::kFlagstones);
    House(s, 3, 3, 7, 6);
    House(s, 22, 3, 27, 6);
    House(s, 3, 22, 7, 25);
    House(s, 20, 22, 27, 25);
    for (const auto& [x, y] : Cells{{11, 11}, {15, 11}, {11, 15}, {15, 15}})
        PutObject(s, x, y, objects::kLamp, "2");
    Npc(s, 10, 10, "村长", npc_looks::kElder);
    Npc(s, 16, 10, "客栈老板", npc_looks::kInnkeeper);
    Npc(s, 10, 17, "药店老板", npc_looks::kDruggist);
    Npc(s, 16, 17, "武器店老板", npc_looks::kArmourer);
    // Every service of the village stands in the view a hero has where he starts, clear of
    // its edges and of the tool bar in its lower left.
    Npc(s, 7, 17, "杂货商", npc_looks::kDealer);
    Npc(s, 19, 17, "钱庄老板", npc_looks::kBanker);
    Npc(s, places::kSmith.x, places::kSmith.y, "铁匠", npc_looks::kSmith);
    Npc(s, 7, 13, "传送员", npc_looks::kCarrier);
    Npc(s, 22, 17, "武馆师父", npc_looks::kMaster);
    // The village's tomb, whose stone the story is about.
    Block(s, 23, 8, 27, 8, objects::kTombstone, "0-");
    PutObject(s, 25, 8, objects::kFlowers, "1");
    Npc(s, 25, 10, "守墓老人", npc_looks::kTombKeeper);
    for (const auto& [x, y] : Cells{{9, 3},
                                    {10, 6},
                                    {17, 3},
                                    {19, 5},
                                    {3, 9},
                                    {3, 17},
                                    {8, 27},
                                    {18, 27},
                                    {24, 27},
                                    {27, 19},
                                    {27, 16},
                                    {20, 27}})
        Tree(s, x, y);
    for (const auto& [x, y] : Cells{{5, 27}, {9, 26}, {16, 26}, {22, 27}, {4, 10}, {26, 18}})
        Flowers(s, x, y);
    Portal(s, 28, 13, Target(1, 2, 4, 25));  // east gate to the woods
    Portal(s, 13, 28, Target(2, 1, 15, 4));  // south gate to 齐扬城
    s.script = {"镇安村：平安的小村庄。", "#END"};
    return s;
}

SampleSubMap Woods() {
    SampleSubMap s = Walled("镇安树林", 50, 50, floors::kForest, objects::kTree);
    Floor(s, 2, 24, 49, 26, floors::kDirt);
    Floor(s, 3, 28, 24, 47, floors::kMeadow);
    Npc(s, 6, 22, "守卫", npc_looks::kGuard);
    PutObject(s, 5, 23, objects::kSign, "0-");
    // The first field: scarecrows and pheasants, seven cells apart, so that the hero meets
    // them one at a time.
    Spawns(s,
           {{5, 31}, {12, 30}, {19, 31}, {8, 38}, {15, 37}, {22, 38}, {5, 45}, {12, 45}, {19, 45}},
           {k::kScarecrow, k::kPheasant});
    // A brook keeps the deeper woods apart, with a bridge at its far end: deer and poisonous
    // spiders live beyond it, pheasants and deer in the northern wood, the deer to the east.
    Water(s, 25, 27, 26, 49);
    for (int32_t x = 25; x <= 26; ++x) {
        for (int32_t y = 45; y <= 46; ++y) {
            s.At(x, y).floor = std::to_string(floors::kPlanks);
            s.At(x, y).object.clear();
            s.At(x, y).marker.clear();
        }
    }
    Spawns(s,
           {{30, 33},
            {35, 30},
            {41, 32},
            {46, 30},
            {32, 38},
            {38, 36},
            {44, 38},
            {30, 42},
            {35, 43},
            {41, 41},
            {46, 45},
            {33, 46}},
           {"梅花鹿", "毒蜘蛛"});
    Spawns(s, {{8, 8}, {15, 6}, {21, 10}, {12, 15}}, {k::kPheasant});
    Spawns(s, {{30, 7}, {38, 9}, {45, 6}, {28, 16}, {35, 18}, {44, 16}}, {"梅花鹿"});
    Portal(s, 3, 25, Target(1, 1, 26, 13));  // back to the village
    Portal(s, 48, 25, Target(1, 3, 4, 20));  // into the skeleton cave
    // The gates, the guard, the road's ends and both landings of the bridge stay clear.
    const Cells keep = {{4, 25}, {6, 22},  {8, 25},  {8, 27},  {30, 30}, {46, 25},
                        {3, 25}, {48, 25}, {24, 45}, {24, 46}, {27, 45}, {27, 46}};
    Woodland(s, 3, 3, 48, 22, 130, objects::kTree, keep);
    Woodland(s, 26, 28, 48, 48, 55, objects::kTree, keep);
    Woodland(s, 3, 29, 24, 48, 10, objects::kBush, keep);
    s.script = {"镇安树林：小心林中的野兽。", "#END"};
    return s;
}

SampleSubMap SkeletonCave() {
    SampleSubMap s = Walled("骷髅洞", 40, 40, floors::kCave, objects::kCaveWall);
    // Two walls split the cave into three halls; the skeleton king's chamber in the corner is
    // closed, and a rift in the rock leads in and out.
    Block(s, 13, 2, 13, 16, objects::kCaveWall, "0");
    Block(s, 13, 24, 13, 39, objects::kCaveWall, "0");
    Block(s, 26, 2, 26, 12, objects::kCaveWall, "0");
    Block(s, 26, 18, 26, 26, objects::kCaveWall, "0");
    Block(s, 27, 27, 39, 27, objects::kCaveWall, "0");
    Block(s, 27, 27, 27, 39, objects::kCaveWall, "0");
    Spawns(s,
           {{7, 8},
            {9, 30},
            {6, 34},
            {17, 6},
            {22, 10},
            {19, 20},
            {16, 30},
            {23, 28},
            {20, 36},
            {31, 6},
            {36, 10},
            {30, 16},
            {35, 21},
            {32, 24}},
           {"骷髅兵", "毒蜘蛛", "火焰法师"});
    Spawns(s, {{31, 30}, {36, 37}}, {"骷髅兵"});
    Spawn(s, 34, 34, k::kSkeletonKing);
    Portal(s, 2, 20, Target(1, 2, 46, 25));    // back to the woods
    Portal(s, 25, 33, TargetHere(3, 31, 33));  // through the rift into the chamber
    Portal(s, 29, 37, TargetHere(3, 23, 37));  // and out again
    // The arrivals and a step beyond them along the way in stay clear of rocks.
    const Cells keep = {{4, 20},  {3, 20},  {6, 20},  {31, 33},
                        {31, 35}, {23, 37}, {25, 33}, {29, 37}};
    Woodland(s, 3, 3, 38, 38, 45, objects::kRock, keep);
    for (const auto& [x, y] : Cells{{10, 12}, {20, 16}, {33, 12}, {17, 33}, {33, 32}, {36, 30}})
        PutObject(s, x, y, objects::kBones, "1");
    s.script = {"骷髅洞：阴冷的洞穴深处传来骨头的响声。", "#END"};
    return s;
}

// ---- main map 2: 齐扬 ----

SampleSubMap City() {
    SampleSubMap s = Walled("齐扬城", 30, 30, floors::kStreet, objects::kWall);
    Floor(s, 14, 2, 16, 29, floors::kFlagstones);
    Floor(s, 2, 14, 29, 16, floors::kFlagstones);
    House(s, 3, 3, 9, 6);
    House(s, 20, 3, 27, 6);
    House(s, 3, 20, 9, 24);
    House(s, 20, 20, 27, 24);
    Npc(s, 12, 8, "城主", npc_looks::kLord);
    Npc(s, 18, 8, "传送员", npc_looks::kCarrier);
    Npc(s, 12, 14, "道具商", npc_looks::kMerchant);
    Npc(s, 18, 18, "药剂师", npc_looks::kDruggist);
    Npc(s, 26, 12, "城门守卫", npc_looks::kGuard);
    for (int32_t i = 0; i < 5; ++i) Tree(s, 4 + 5 * i, 27);
    for (const auto& [x, y] : Cells{{13, 13}, {17, 13}, {13, 17}, {17, 17}})
        PutObject(s, x, y, objects::kLamp, "2");
    Portal(s, 15, 2, Target(1, 1, 13, 26));  // north gate back to 镇安村
    Portal(s, 29, 15, Target(2, 2, 4, 25));  // east gate to the wilds
    s.script = {"齐扬城：繁华的城市。", "#END"};
    return s;
}

SampleSubMap Wilds() {
    SampleSubMap s = Walled("齐扬荒野", 50, 50, floors::kDesert, objects::kCaveWall);
    Floor(s, 2, 25, 49, 25, floors::kDirt);
    Spawns(s,
           {{10, 8},
            {18, 12},
            {26, 8},
            {34, 12},
            {42, 8},
            {12, 19},
            {20, 29},
            {30, 20},
            {38, 29},
            {45, 19},
            {10, 34},
            {18, 40},
            {26, 34},
            {34, 40},
            {42, 34},
            {14, 46},
            {30, 46},
            {44, 45}},
           {"沙狼", "毒蝎", "妖道"});
    Portal(s, 2, 25, Target(2, 1, 26, 15));  // back to the city
    Portal(s, 48, 25, Target(2, 3, 4, 20));  // into 金魔洞
    const Cells keep = {{4, 25}, {3, 25}, {46, 25}, {47, 25}};
    Woodland(s, 3, 3, 48, 48, 70, objects::kRock, keep);
    Woodland(s, 3, 3, 48, 48, 40, objects::kBush, keep);
    s.script = {"齐扬荒野：风沙漫天。", "#END"};
    return s;
}

SampleSubMap GoldDemonLair() {
    SampleSubMap s = Walled("金魔洞", 40, 40, floors::kRedRock, objects::kCaveWall);
    // The lair: a chamber in the east behind a narrow gap.
    Block(s, 27, 2, 27, 18, objects::kCaveWall, "0");
    Block(s, 27, 22, 27, 39, objects::kCaveWall, "0");
    Spawns(s, {{9, 8}, {10, 31}, {15, 14}, {18, 26}, {22, 8}, {22, 34}, {16, 20}, {21, 17}},
           {"金甲卫士", "妖道"});
    Portal(s, 2, 20, Target(2, 2, 46, 25));  // back to the wilds
    const Cells keep = {{4, 20}, {3, 20}, {26, 20}, {28, 20}, {33, 20}};
    Woodland(s, 3, 3, 25, 38, 30, objects::kRock, keep);
    for (const auto& [x, y] : Cells{{30, 10}, {36, 12}, {36, 28}, {30, 30}})
        PutObject(s, x, y, objects::kBones, "1");
    // 金魔 waits in his chamber until the story has done with him.
    s.script = {"金魔洞：洞里金光闪闪，却透着一股杀气。", "#IF ET30 = 0", "#MOB 金魔 33 20",
                "#ENDIF", "#END"};
    return s;
}

// ---- main map 3: 海边 ----

SampleSubMap FishingVillage() {
    SampleSubMap s = Walled("小渔村", 30, 30, floors::kGrass, objects::kFence);
    Floor(s, 2, 18, 29, 23, floors::kBeach);
    Water(s, 2, 24, 29, 29);
    Floor(s, 15, 24, 15, 27, floors::kPlanks);
    for (int32_t y = 24; y <= 27; ++y) {  // the jetty over the water
        s.At(15, y).object.clear();
        s.At(15, y).marker.clear();
    }
    PutObject(s, 16, 27, objects::kBoat, "0-");
    Floor(s, 14, 2, 16, 17, floors::kDirt);
    House(s, 3, 3, 9, 7);
    House(s, 18, 3, 24, 7);
    Npc(s, 14, 22, "渔夫", npc_looks::kFisherman);
    Npc(s, 6, 9, "客栈老板", npc_looks::kInnkeeper);
    Npc(s, 21, 9, "药店老板", npc_looks::kDruggist);
    Npc(s, 22, 15, "传送员", npc_looks::kCarrier);
    Block(s, 25, 12, 28, 13, objects::kCrate, "0-");
    for (const auto& [x, y] : Cells{{4, 14}, {8, 16}, {26, 17}, {11, 12}}) Tree(s, x, y);
    s.script = {"小渔村：海风带着鱼腥味。", "#END"};
    return s;
}

SampleSubMap Island() {
    SampleSubMap s = Walled("新月岛", 50, 50, floors::kIslandGrass, objects::kWaves);
    for (int32_t x = 1; x <= 50; ++x) {
        for (int32_t y = 1; y <= 50; ++y) {
            if (x == 1 || y == 1 || x == 50 || y == 50)
                s.At(x, y).floor = std::to_string(floors::kWater);
        }
    }
    Floor(s, 2, 44, 49, 49, floors::kBeach);
    Floor(s, 24, 45, 26, 49, floors::kPlanks);
    Floor(s, 24, 2, 26, 8, floors::kDirt);
    Npc(s, 23, 47, "渔夫", npc_looks::kFisherman);
    Spawns(s,
           {{10, 10},
            {18, 8},
            {32, 8},
            {40, 10},
            {8, 20},
            {16, 18},
            {34, 18},
            {42, 20},
            {12, 30},
            {20, 28},
            {30, 30},
            {38, 28},
            {10, 38},
            {18, 39},
            {32, 39},
            {40, 38}},
           {"蟹将", "海妖"});
    Portal(s, 25, 3, Target(3, 3, 20, 37));  // the cave of 牛魔王
    const Cells keep = {{25, 44}, {25, 45}, {23, 47}, {25, 3}, {25, 5}, {25, 6}};
    Woodland(s, 3, 3, 48, 42, 90, objects::kTree, keep);
    Woodland(s, 3, 3, 48, 42, 30, objects::kBush, keep);
    s.script = {"新月岛：岛上树影婆娑，不时传来牛吼。", "#END"};
    return s;
}

SampleSubMap BullKingLair() {
    SampleSubMap s = Walled("牛魔洞", 40, 40, floors::kDarkCave, objects::kCaveWall);
    // 牛魔王's hall in the north behind a gap in the wall.
    Block(s, 2, 13, 18, 13, objects::kCaveWall, "0");
    Block(s, 22, 13, 39, 13, objects::kCaveWall, "0");
    Spawns(s,
           {{8, 30}, {14, 24}, {26, 24}, {32, 30}, {10, 18}, {30, 18}, {20, 22}, {6, 35}, {34, 35}},
           {"牛头兵"});
    Portal(s, 20, 39, Target(3, 2, 25, 6));  // back to the island
    const Cells keep = {{20, 37}, {20, 38}, {20, 12}, {20, 13}, {20, 14}, {20, 6}};
    Woodland(s, 3, 14, 38, 38, 35, objects::kRock, keep);
    for (const auto& [x, y] : Cells{{8, 4}, {32, 4}, {16, 9}, {25, 10}})
        PutObject(s, x, y, objects::kBones, "1");
    s.script = {"牛魔洞：洞中牛气冲天。", "#IF ET33 = 0", "#MOB 牛魔王 20 6", "#ENDIF", "#END"};
    return s;
}

}  // namespace

std::vector<SampleSubMap> SampleMainMap(int32_t m) {
    if (m == 1) return {Village(), Woods(), SkeletonCave()};
    if (m == 2) return {City(), Wilds(), GoldDemonLair()};
    if (m == 3) return {FishingVillage(), Island(), BullKingLair()};
    return {};
}

}  // namespace kz

// The sample pictures the caches read, drawn by code: the hero's body, head and weapon sets,
// monster and NPC sets, floor tiles, object sheets, death animations, map-effect and skill
// sprites and the digits, with their hot-spot files. Black only where it is transparent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/writers/bmp.h"

namespace kz {

// Floor pictures of the sample floor pack (48 by 32), by their number in the pack. The
// numbers follow the footstep sounds: 16 to 75 sound as grass, 140 to 155 as bricks.
namespace floors {
constexpr int kDirt = 1;     // roads and paths
constexpr int kRedRock = 2;  // 金魔洞
constexpr int kCave = 3;     // 骷髅洞
constexpr int kWater = 4;    // under the waves, which block
constexpr int kBeach = 5;
constexpr int kPlanks = 6;    // jetties
constexpr int kDesert = 7;    // 齐扬荒野
constexpr int kDarkCave = 8;  // 牛魔洞
constexpr int kGrass = 16;
constexpr int kForest = 17;
constexpr int kIslandGrass = 18;
constexpr int kMeadow = 19;
constexpr int kFlagstones = 140;
constexpr int kStreet = 141;
}  // namespace floors
// The floor pack holds pictures 1 to this; numbers that no map uses show bare earth.
constexpr int kSampleFloorTiles = floors::kStreet;
// Object picture numbers of sheet 1 (each 48 by 32, keyed); the other sheets hold the same
// pictures in other colours.
namespace objects {
constexpr int kWall = 1;        // a brick wall: drawn over the actors, blocks
constexpr int kTree = 2;        // a tree: blocks
constexpr int kFlowers = 3;     // flowers flat on the ground
constexpr int kRock = 4;        // a rock that blocks
constexpr int kRoof = 5;        // a tiled roof over a house: drawn over the actors, blocks
constexpr int kPortal = 6;      // a glowing ring on the ground at teleport cells
constexpr int kFence = 7;       // a wooden fence: blocks
constexpr int kWaves = 8;       // waves on water: block
constexpr int kBones = 9;       // bones flat on the ground
constexpr int kLamp = 10;       // a stone lantern standing among the actors
constexpr int kTombstone = 11;  // blocks
constexpr int kBush = 12;       // blocks
constexpr int kHouseWall = 13;  // a house front with a window: drawn over the actors, blocks
constexpr int kCaveWall = 14;   // a wall of rock: drawn over the actors, blocks
constexpr int kBoat = 15;       // a boat at a jetty: blocks
constexpr int kCrate = 16;      // crates and barrels: block
constexpr int kSign = 17;       // a signpost: blocks
constexpr int kDoor = 18;       // a house front with its door: drawn over the actors, blocks
}  // namespace objects
constexpr int kSampleObjectPictures = objects::kDoor;

// Every figure stands with its feet on this row of its cell (counted from the cell's top),
// and everything that lies on the ground lies within the cell's rows, so that what a player
// sees on a cell is what the rules have there.
inline constexpr int32_t kFeetRow = 30;

// A hot spot: where a picture's top-left corner lies from its anchor.
struct PictureSpot {
    int32_t x, y;
};
// The hot spots of the hero's body and weapon pictures, of his head, and of an NPC's picture,
// from the corner of the cell they stand on.
PictureSpot HeroBodySpot();
PictureSpot HeroHeadSpot();
PictureSpot NpcSpot();

// One frame of a hero body set (look) and an NPC set, by frame number (monster sets:
// monster_pictures.h).
Canvas HeroBodyFrame(int32_t look, int32_t frame);
// The head and the weapon of a look in the same numbering (hero_pictures).
Canvas HeroHeadFrame(int32_t frame);
Canvas HeroWeaponFrame(int32_t look, int32_t frame);
// The monster set a transformation shape (101 to 107) is drawn like; its body frames take
// that set's size and hot spot.
int32_t HeroShapeSet(int32_t shape);
Canvas NpcFrame(int32_t set, int32_t frame);
// Floor picture n of the floor pack, and picture n of object sheet 1 to 4 (tile_pictures).
Canvas FloorTile(int32_t n);
// A frame of a death animation set, and a spark of `size` pixels for map-effect kind or
// skill `kind`, frame `frame` (the loose sprites).
Canvas DeathFrame(int32_t set, int32_t frame);
Canvas SparkFrame(int32_t kind, int32_t frame, int size);
// Frames of the map-effect sprite sets 0..10.
inline constexpr int kSampleSpriteCounts[] = {0, 8, 6, 4, 8, 7, 8, 8, 8, 6, 7};
Canvas ObjectPicture(int sheet, int n);

// The hot-spot file text of `pairs` equal pairs (x, y).
std::string OffsetFileText(int32_t pairs, int32_t x, int32_t y);

// Writes every picture and hot-spot file above under the game folder `root`.
bool WritePictures(const std::filesystem::path& root);

}  // namespace kz

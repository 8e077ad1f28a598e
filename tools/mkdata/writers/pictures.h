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

// Floor tiles of the sample floor pack (48 by 32): 1 grass, 2 dirt, 3 stone, 4 water, ...
constexpr int kSampleFloorTiles = 12;
// Pictures of each object sheet (48 by 32 keyed, or taller standing objects).
constexpr int kSampleObjectPictures = 12;
// Object picture numbers of sheet 1.
namespace objects {
constexpr int kWall = 1;     // a brick wall: drawn over the actors, blocks
constexpr int kTree = 2;     // a tree: stands among the actors
constexpr int kFlowers = 3;  // flowers flat on the ground
constexpr int kRock = 4;     // a rock flat on the ground that blocks
constexpr int kRoof = 5;     // a roof edge drawn over the actors
constexpr int kPortal = 6;   // a glowing ring on the ground at teleport cells
}  // namespace objects

// One frame of a hero body set (look), a monster set and an NPC set, by frame number.
Canvas HeroBodyFrame(int32_t look, int32_t frame);
Canvas MonsterFrame(int32_t set, int32_t frame);
Canvas NpcFrame(int32_t set, int32_t frame);
Canvas FloorTile(int32_t n);
// A frame of a death animation set, and a spark of `size` pixels for map-effect kind or
// skill `kind`, frame `frame` (the loose sprites).
Canvas DeathFrame(int32_t set, int32_t frame);
Canvas SparkFrame(int32_t kind, int32_t frame, int size);
// Frames of the map-effect sprite sets 0..10.
inline constexpr int kSampleSpriteCounts[] = {0, 8, 6, 4, 8, 7, 8, 8, 8, 6, 7};

// The hot-spot file text of `pairs` equal pairs (x, y).
std::string OffsetFileText(int32_t pairs, int32_t x, int32_t y);

// Writes every picture and hot-spot file above under the game folder `root`.
bool WritePictures(const std::filesystem::path& root);

}  // namespace kz

// The loaders that fill the picture caches on first use, the hot-spot files they read and
// the emptying of the caches at a main-map load, a change of the hero's look and the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/picture_cache.h"

namespace kz {

// --- Loaders: each runs its cache's installed loader for the entry (or the whole set) it is
// asked for and raises its flag; a number outside the cache does nothing. The Sorvo loader
// leaves a missing file or picture empty (drawn as nothing) and reports it once.
void LoadFloorTile(int32_t n);
void LoadFjPicture(int32_t sheet, int32_t n);  // any sheet but 1..4 does nothing
void LoadMonsterFrame(int32_t set, int32_t frame);
void LoadNpcFrame(int32_t set, int32_t frame);
void LoadBodyFrame();    // BodyFrames entry HeroFrame, from the set BodyLook
void LoadWeaponFrame();  // WeaponFrames entry HeroFrame, from the set WeaponLook
void LoadItemPicture(int32_t n);
void LoadDeathFrames(int32_t set);    // frames 1..8 of the set, one flag
void LoadMagicSprites(int32_t kind);  // the kind's frames; kind 0 only raises its flag
void LoadSpellFrames(int32_t skill);  // the skill's frames and hot spots; others only the flag

// Sets BodyLook, empties BodyFrames and reads BodyOffs from date\Rpg\<look>.zb. The head
// and weapon caches are left alone.
void SetBodyLook(int32_t look);

// --- Hot-spot files ---
// How the items of a hot-spot file become numbers.
enum class OffsetConversion {
    Int16,    // body, weapon and NPC files: rounded half to even into 16 bits
    Int32,    // the head file: rounded half to even into 32 bits
    IntPart,  // skill folders' xy.txt: the integer part toward minus infinity
    Lenient,  // monster files: the leading number, a non-number counts 0 and is reported "mzb "
    Silent,   // the same, with nothing reported (the Kelm build's monster files)
};

// `pairs` (x, y) pairs from the text of a hot-spot file: items end at a comma, a blank or a
// line end. Missing pairs read (0, 0). An item that is no number reads 0 and is added to
// `faults` (for the lenient monster files: the text "mzb " and the item).
std::vector<HotSpot> ParseOffsets(std::string_view text, int32_t pairs, OffsetConversion how,
                                  std::vector<std::string>* faults = nullptr);
// The same from a file; a missing file gives (0, 0) pairs and is reported once. Faults are
// reported in message boxes (every "mzb " item at once, as it is met).
std::vector<HotSpot> ReadOffsetFile(const std::filesystem::path& file, int32_t pairs,
                                    OffsetConversion how);

// The body and weapon hot spots of a look (the look refresh of the rules calls these).
void LoadBodyOffsets(int32_t look);
void LoadWeaponOffsets(int32_t look);

// --- Start-up (the loading screen calls these) ---
void LoadHeadFrames();   // HeadFrames 1..280 and HeadOffs from date\Rpg\Head(.zb)
void LoadHeadOffsets();  // HeadOffs alone
void LoadNpcOffsets();   // NpcOffs of sets 1..53
void LoadMonOffsets(OffsetConversion how);  // MonOffs of sets 1..92, Lenient or Silent
void LoadDigitPics();                       // DigitPics 0..10

// Installs one build's loader into every cache.
void UseCacheLoader(PictureCache::Loader loader);
// The Sorvo build's loader into every cache (the caches start with it).
void UseSorvoLoaders();

// --- Emptying ---
// A main-map load: object sheets, NPC, floor, death, map-effect and monster pictures.
void EmptyMapCaches();
// A change of the hero's look: his body and weapon pictures.
void EmptyLookCaches();
// The end of the display: every cache and hot-spot table.
void EmptyAllCaches();

}  // namespace kz

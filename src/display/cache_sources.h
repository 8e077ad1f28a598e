// What each picture cache and each single picture of the status display reads, and from
// where, in one table that both builds' loaders walk: the pack or folder, the number that
// names a set's pack or folder, the folder it is found under (the program folder or the
// working folder) and the kind of file each build reads there.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "display/frame_painter.h"
#include "display/picture_cache.h"
#include "display/picture_pack.h"

namespace kz {

// The game pack: the screens' pictures and the status display's.
inline constexpr const char* kGamePack = "date\\game";
// The frames of one death animation.
inline constexpr int32_t kDeathFrames = 8;

enum class Build { Sorvo, Kelm };

// Where a path is taken from.
enum class FolderRoot { Program, Working };

// What one build reads for a family of pictures.
struct BuildFiles {
    FolderRoot root = FolderRoot::Program;
    const char* extension = ".bmp";  // of loose files (a pack has its own two)
    // Sets whose loose files this build reads as BMP whatever the extension above says.
    std::array<int32_t, 2> bmp_sets = {-1, -1};
    int32_t set_without_frames = -1;  // a set of which this build loads no pictures
    // Pictures become image surfaces of this size, scaled, instead of textures (0: textures).
    int32_t surface_width = 0, surface_height = 0;
    bool counts_monster_textures = false;  // each picture made adds 1 to MonTexCount
};

// The number after the base that names a set's pack or folder.
enum class SetNumber { None, Set, BodyLook, WeaponLook };

// One cache's source.
struct CacheSource {
    PictureCache* cache;
    // A pack, whose picture n is frame n; else a folder of loose files "<frame><extension>".
    bool pack;
    const char* base;  // as the game writes it, before the set's number
    SetNumber named_by;
    BuildFiles sorvo, kelm;
    // Whole-set families: how many frames a set has (all load together); nullptr for
    // families loaded one picture at a time.
    int32_t (*set_frames)(int32_t set) = nullptr;
    // A set's folder holds "xy.txt", the hot spots of its frames, read into this table
    // before the frames (nullptr: no hot spots); none for the set named after it.
    OffsetTable* hot_spots = nullptr;
    int32_t set_without_hot_spots = -1;

    const BuildFiles& Files(Build build) const { return build == Build::Kelm ? kelm : sorvo; }
};

// Frames of the map-effect kinds 1..10 and of the skills 0..20 (0: no folder; the snow of
// skill 10 has three flakes and no hot spots).
int32_t MagicSpriteCount(int32_t kind);
int32_t SpellFrameCount(int32_t skill);
inline constexpr int32_t kSnowSkill = 10;

// The row of a cache; every cache of picture_cache.h has one.
const CacheSource& SourceOf(const PictureCache& cache);
// Every row, in the caches' order.
std::span<const CacheSource> CacheSources();

// The pack of a set (pack families).
PackFiles SourcePack(const CacheSource& source, Build build, int32_t set);
// The loose file of a frame of a set (file families), and its name as the game writes it.
std::filesystem::path SourceFile(const CacheSource& source, Build build, int32_t set, int32_t frame,
                                 std::string* name = nullptr);
// The frames of a set that one load of a whole-set family fills (0 for none).
int32_t SourceFrameCount(const CacheSource& source, Build build, int32_t set);

// How a build makes a cache entry's picture: from picture n of a pack, or from a loose file
// (`name` as the game writes it, for messages).
struct SourceFill {
    void (*from_pack)(PictureCache& cache, PictureEntry& entry, const BuildFiles& files,
                      const PackFiles& pack, int32_t n);
    void (*from_file)(PictureCache& cache, PictureEntry& entry, const BuildFiles& files,
                      const std::filesystem::path& file, const std::string& name);
};

// Fills what the first use of (set, frame) loads in `build`: the one entry, or for a
// whole-set family the set's hot spots and then each of its frames, its flag raised last.
// Every entry's flag is raised before its picture is made.
void FillFromSource(PictureCache& cache, Build build, int32_t set, int32_t frame,
                    const SourceFill& fill);

// A single picture of the status display: picture n of the game pack, or a loose file.
struct SingleSource {
    SinglePicture which;
    Surface* held_in;            // the Sorvo build's picture (the Kelm build's are textures)
    int32_t game_picture = 0;    // 0 for a loose file
    const char* file = nullptr;  // the loose file without its extension
    BuildFiles sorvo{}, kelm{};

    const BuildFiles& Files(Build build) const { return build == Build::Kelm ? kelm : sorvo; }
};
const SingleSource& SourceOf(SinglePicture which);
// The loose file of a single picture in `build`, and its name as the game writes it.
std::filesystem::path SingleFile(const SingleSource& source, Build build,
                                 std::string* name = nullptr);

}  // namespace kz

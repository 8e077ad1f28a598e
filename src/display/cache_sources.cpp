#include "display/cache_sources.h"

#include <algorithm>

#include "display/loaders.h"
#include "display/status_display.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "world/state.h"

namespace kz {
namespace {

// Frames of the map-effect kinds 1..10.
constexpr std::array<int32_t, 11> kMagicSpriteCounts = {0, 8, 6, 4, 8, 7, 8, 8, 8, 6, 7};
// Frames of the skills 0..20.
constexpr std::array<int32_t, 21> kSpellCounts = {0, 0, 48, 48, 32, 10, 0, 6, 10, 6, 3,
                                                  8, 8, 12, 8,  12, 0,  0, 0, 0,  0};

int32_t DeathFrameCount(int32_t) {
    return kDeathFrames;
}

constexpr BuildFiles kProgramBmp{};
constexpr BuildFiles kWorkingBmp{.root = FolderRoot::Working};
constexpr BuildFiles kProgramTga{.extension = ".tga"};

constexpr std::array<CacheSource, 12> kCaches = {{
    // The Kelm build copies floor tiles as image surfaces of a cell's size.
    {&FloorTiles,
     true,
     "date\\floor",
     SetNumber::None,
     kProgramBmp,
     {.surface_width = 48, .surface_height = 32}},
    {&FjPictures, true, "date\\fj\\", SetNumber::Set, kProgramBmp, kProgramBmp},
    // The Sorvo build finds the monster packs through the working folder, the Kelm build
    // through the program folder; the Kelm build counts what it makes of them.
    {&MonFrames,
     true,
     "Date\\Mon\\",
     SetNumber::Set,
     kWorkingBmp,
     {.counts_monster_textures = true}},
    {&NpcFrames, true, "date\\NPC\\", SetNumber::Set, kProgramBmp, kProgramBmp},
    {&BodyFrames, true, "date\\Rpg\\", SetNumber::BodyLook, kProgramBmp, kProgramBmp},
    {&HeadFrames, true, "date\\Rpg\\Head", SetNumber::None, kProgramBmp, kProgramBmp},
    {&WeaponFrames, true, "date\\weapon\\", SetNumber::WeaponLook, kProgramBmp, kProgramBmp},
    {&ItemPictures, false, "Date\\Item\\", SetNumber::None, kWorkingBmp, kWorkingBmp},
    // The Kelm build's death animations, map-effect sprites and most skill sprites are TGA.
    {&DeathFrames, false, "date\\Dead\\", SetNumber::Set, kProgramBmp, kProgramTga,
     DeathFrameCount},
    {&MagicSprites, false, "date\\mgc\\sp", SetNumber::Set, kProgramBmp, kProgramTga,
     MagicSpriteCount},
    // Skills 9 and 12 keep their BMP sprites in the Kelm build, which draws none of its own
    // for skill 14; the snow's folder has no hot spots.
    {&SpellFrames,
     false,
     "date\\mgc\\",
     SetNumber::Set,
     kProgramBmp,
     {.extension = ".tga", .bmp_sets = {9, 12}, .set_without_frames = 14},
     SpellFrameCount,
     &SpellOffs,
     kSnowSkill},
    {&DigitPics, false, "date\\Number\\", SetNumber::None, kProgramBmp, kProgramBmp},
}};

// The Sorvo build reads the set icon (a BMP in spite of its extension) and the spirit's glow
// through the working folder; the Kelm build a TGA icon and the glow through the program
// folder.
const std::array<SingleSource, 10> kSingles = {{
    {SinglePicture::HudFrame, &HudFrame, 9},
    {SinglePicture::ExpGauge, &ExpGauge, 10},
    {SinglePicture::HpBar, &HpBar, 11},
    {SinglePicture::MpBar, &MpBar, 12},
    {SinglePicture::MonHpFill, &MonHpFill, 13},
    {SinglePicture::MonHpFrame, &MonHpFrame, 14},
    {SinglePicture::TargetBar, &TargetBar, 15},
    {SinglePicture::TargetBarFrame, &TargetBarFrame, 16},
    {SinglePicture::SetIcon,
     &SetIcon,
     0,
     "date\\mgc\\tz",
     {.root = FolderRoot::Working, .extension = ".dat"},
     kProgramTga},
    {SinglePicture::SpiritGlow, &SpiritGlowPic, 0, "date\\Mgc\\Sp", kWorkingBmp, kProgramBmp},
}};

std::filesystem::path Rooted(FolderRoot root, const std::string& name) {
    return root == FolderRoot::Working ? WorkingPath(name) : ProgramPath(name);
}

// The base with the set's number: the pack, or the folder of the loose files.
std::string Named(const CacheSource& source, int32_t set) {
    std::string name = source.base;
    switch (source.named_by) {
        case SetNumber::None:
            break;
        case SetNumber::Set:
            name += StrInt(set);
            break;
        case SetNumber::BodyLook:
            name += StrInt(BodyLook);
            break;
        case SetNumber::WeaponLook:
            name += StrInt(WeaponLook);
            break;
    }
    return name;
}

const char* Extension(const BuildFiles& files, int32_t set) {
    const bool bmp =
        std::find(files.bmp_sets.begin(), files.bmp_sets.end(), set) != files.bmp_sets.end();
    return bmp ? ".bmp" : files.extension;
}

// One entry of the cache, its flag raised, made by the build's fill.
void FillEntry(PictureCache& cache, const CacheSource& source, Build build, int32_t set,
               int32_t frame, const SourceFill& fill) {
    PictureEntry* e = cache.Entry(set, frame);
    if (e == nullptr) return;
    e->Loaded = 1;
    const BuildFiles& files = source.Files(build);
    if (source.pack) {
        fill.from_pack(cache, *e, files, SourcePack(source, build, set), frame);
        return;
    }
    std::string name;
    const std::filesystem::path file = SourceFile(source, build, set, frame, &name);
    fill.from_file(cache, *e, files, file, name);
}

}  // namespace

int32_t MagicSpriteCount(int32_t kind) {
    return kind >= 0 && kind < static_cast<int32_t>(kMagicSpriteCounts.size())
               ? kMagicSpriteCounts[static_cast<size_t>(kind)]
               : 0;
}

int32_t SpellFrameCount(int32_t skill) {
    return skill >= 0 && skill < static_cast<int32_t>(kSpellCounts.size())
               ? kSpellCounts[static_cast<size_t>(skill)]
               : 0;
}

std::span<const CacheSource> CacheSources() {
    return kCaches;
}

const CacheSource& SourceOf(const PictureCache& cache) {
    for (const CacheSource& source : kCaches) {
        if (source.cache == &cache) return source;
    }
    // Every cache has its row; a cache made elsewhere (none is) would read the floor's.
    return kCaches.front();
}

PackFiles SourcePack(const CacheSource& source, Build build, int32_t set) {
    const std::string name = Named(source, set);
    return source.Files(build).root == FolderRoot::Working ? WorkingPack(name) : ProgramPack(name);
}

std::filesystem::path SourceFile(const CacheSource& source, Build build, int32_t set, int32_t frame,
                                 std::string* name) {
    std::string file = Named(source, set);
    if (source.named_by != SetNumber::None) file += '\\';
    file += StrInt(frame);
    file += Extension(source.Files(build), set);
    if (name != nullptr) *name = file;
    return Rooted(source.Files(build).root, file);
}

int32_t SourceFrameCount(const CacheSource& source, Build build, int32_t set) {
    if (source.set_frames == nullptr) return 1;
    if (set == source.Files(build).set_without_frames) return 0;
    return source.set_frames(set);
}

void FillFromSource(PictureCache& cache, Build build, int32_t set, int32_t frame,
                    const SourceFill& fill) {
    const CacheSource& source = SourceOf(cache);
    if (source.set_frames == nullptr) {
        FillEntry(cache, source, build, set, frame, fill);
        return;
    }
    const int32_t count = SourceFrameCount(source, build, set);
    if (source.hot_spots != nullptr && count > 0 && set != source.set_without_hot_spots) {
        const std::string file = Named(source, set) + "\\xy.txt";
        auto spots = ReadOffsetFile(Rooted(source.Files(build).root, file), count,
                                    OffsetConversion::IntPart);
        for (int32_t f = 1; f <= count; ++f) {
            source.hot_spots->Set(set, f, spots[static_cast<size_t>(f - 1)]);
        }
    }
    for (int32_t f = 1; f <= count; ++f) FillEntry(cache, source, build, set, f, fill);
    cache.RaiseSetFlag(set);
}

const SingleSource& SourceOf(SinglePicture which) {
    for (const SingleSource& source : kSingles) {
        if (source.which == which) return source;
    }
    return kSingles.front();
}

std::filesystem::path SingleFile(const SingleSource& source, Build build, std::string* name) {
    const std::string file = std::string(source.file) + source.Files(build).extension;
    if (name != nullptr) *name = file;
    return Rooted(source.Files(build).root, file);
}

}  // namespace kz

/*
 * Loads the pictures of the Kelm build, from numbered pack records or loose files, into cache
 * entries and single textures. UseKelmLoaders registers one loader per cache; a loader finds its
 * entry, builds the path from the set or frame number and calls one of the Load functions. Those
 * decode the picture and make a texture, or scale it into a surface for what is drawn by blitting
 * or copying. A picture that cannot be made ends the program through TextureFailed, so the Load
 * functions return only on success.
 */
#include "display3d/kelm_textures.h"

#include <array>
#include <cstdio>
#include <span>

#include "display/loaders.h"
#include "display/picture_cache.h"
#include "display3d/kelm_display.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/sprite/file_image.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

namespace kz {

// Monster frames loaded since the count was last set to 0. MonLoader raises it; LoadKelmMainMap
// and the purge in LoadPackTextureRetry reset it.
int32_t MonTexCount = 0;

namespace {

constexpr int32_t kFloorW = 48, kFloorH = 32;
constexpr int32_t kDeathFrames = 8;
constexpr int32_t kSkillWithoutFrames = 14;  // the Kelm build draws no sprite of its own for it
constexpr const char* kGamePack = "date\\game";

// The single pictures, by SinglePicture.
std::array<Texture, static_cast<size_t>(SinglePicture::SpiritGlow) + 1> singles;

std::string Num(int32_t n) {
    return StrInt(n);
}

// A view without a copy: the string must outlive it, and size must not exceed the string's length.
std::span<const uint8_t> Bytes(const std::string& s, size_t size) {
    return {reinterpret_cast<const uint8_t*>(s.data()), size};
}

// The message of a picture that cannot be made, naming the file and the reason, and the end.
[[noreturn]] void TextureFailed(const std::string& what) {
    std::fprintf(stderr, "texture cannot be made: %s\n", what.c_str());
    MsgBox(std::string(kTextureFailText) + "\r\n\r\n" + what, MsgBoxButtons::Ok);
    // Does not return, so callers may use their image or texture right after the check that leads
    // here.
    CloseKelmDisplay();
}

// The record of picture n decoded (the record's first e - s bytes: the one byte more is not
// handed on). Nothing, with the reason naming the file, when it cannot be read.
std::optional<ArgbImage> PackImage(const PackFiles& pack, int32_t n, std::string& why) {
    std::string bytes;
    if (ReadPackRecord(pack, n, bytes, &why) != PictureResult::Ok) return std::nullopt;
    auto image = DecodeFileImage(Bytes(bytes, bytes.size() - 1), &why);
    if (!image) why = pack.Name + ".dat " + Num(n) + ": " + why;
    return image;
}

// A loose picture file decoded; nothing, with the reason, when it is missing or no picture.
std::optional<ArgbImage> FileImage(const std::filesystem::path& file, std::string& why) {
    auto bytes = ReadWholeFile(file);
    if (!bytes) {
        why = "file missing";
        return std::nullopt;
    }
    return DecodeFileImage(Bytes(*bytes, bytes->size()), &why);
}

// One try at a pack texture in `pool`.
bool TryPackTexture(Texture& texture, const PackFiles& pack, int32_t n, TexturePool pool,
                    std::string& why) {
    auto image = PackImage(pack, n, why);
    if (!image) return false;
    auto made = MakeTexture(*image, pool, &why);
    if (!made) {
        why = pack.Name + ".dat " + Num(n) + ": " + why;
        return false;
    }
    // Assigned only once everything has worked, so a failed try leaves the texture as it was.
    texture = std::move(*made);
    return true;
}

// The result of Entry is dereferenced without a check, so set and frame must name a place the
// cache has.
PictureEntry& EntryOf(PictureCache& cache, int32_t set, int32_t frame) {
    return *cache.Entry(set, frame);
}

void FloorLoader(int32_t, int32_t n) {
    PictureEntry& e = EntryOf(FloorTiles, 0, n);
    // Floor tiles are surfaces rather than textures because the painter blits them onto
    // FloorCanvas. The size is set first, since the load scales to it.
    e.Picture = Surface(kFloorW, kFloorH);
    LoadPackIntoSurface(e.Picture, ProgramPack("date\\floor"), n);
}
void FjLoader(int32_t sheet, int32_t n) {
    PictureEntry& e = EntryOf(FjPictures, sheet, n);
    e.Loaded = 1;  // the sheet entry's flag is raised before its picture loads
    LoadPackTexture(e.Tex, ProgramPack("date\\fj\\" + Num(sheet)), n);
}
void MonLoader(int32_t set, int32_t frame) {
    LoadPackTexture(EntryOf(MonFrames, set, frame).Tex, ProgramPack("Date\\Mon\\" + Num(set)),
                    frame);
    ++MonTexCount;
}
void NpcLoader(int32_t set, int32_t frame) {
    LoadPackTexture(EntryOf(NpcFrames, set, frame).Tex, ProgramPack("date\\NPC\\" + Num(set)),
                    frame);
}
// The pack comes from BodyLook, but the entry is keyed by frame alone. Frames already cached
// therefore keep the look they were loaded with, and a new look needs the cache emptied.
void BodyLoader(int32_t, int32_t frame) {
    LoadPackTexture(EntryOf(BodyFrames, 0, frame).Tex, ProgramPack("date\\Rpg\\" + Num(BodyLook)),
                    frame);
}
void HeadLoader(int32_t, int32_t frame) {
    LoadPackTexture(EntryOf(HeadFrames, 0, frame).Tex, ProgramPack("date\\Rpg\\Head"), frame);
}
// Keyed by frame alone like the body, with WeaponLook choosing the pack, so a change of weapon
// needs these frames emptied too.
void WeaponLoader(int32_t, int32_t frame) {
    LoadPackTexture(EntryOf(WeaponFrames, 0, frame).Tex,
                    ProgramPack("date\\weapon\\" + Num(WeaponLook)), frame);
}
void ItemLoader(int32_t, int32_t n) {
    LoadTextureFile(EntryOf(ItemPictures, 0, n).Tex, WorkingPath("Date\\Item\\" + Num(n) + ".bmp"));
}
// A request for one frame loads the whole set, which is why the frame number is ignored. The set's
// flag goes up last, when all eight frames are in.
void DeathLoader(int32_t set, int32_t) {
    for (int32_t f = 1; f <= kDeathFrames; ++f) {
        PictureEntry& e = EntryOf(DeathFrames, set, f);
        LoadTextureFile(e.Tex, ProgramPath("date\\Dead\\" + Num(set) + "\\" + Num(f) + ".tga"));
        e.Loaded = 1;
    }
    DeathFrames.RaiseSetFlag(set);
}
// Works like DeathLoader, but the number of frames depends on the kind.
void MagicLoader(int32_t kind, int32_t) {
    for (int32_t f = 1; f <= MagicSpriteCount(kind); ++f) {
        PictureEntry& e = EntryOf(MagicSprites, kind, f);
        LoadTextureFile(e.Tex, ProgramPath("date\\mgc\\sp" + Num(kind) + "\\" + Num(f) + ".tga"));
        e.Loaded = 1;
    }
    MagicSprites.RaiseSetFlag(kind);
}
// Skills 9 and 12 keep their BMP sprites.
const char* SpellExtension(int32_t skill) {
    return skill == 9 || skill == 12 ? ".bmp" : ".tga";
}
void SpellLoader(int32_t skill, int32_t) {
    // For skill 14 the count is 0: no file is opened, yet the offsets call is made and the set
    // flag is raised, so the set counts as loaded. Skill 9, frame 3 comes from date\mgc\9\3.bmp.
    const int32_t count = skill == kSkillWithoutFrames ? 0 : SpellFrameCount(skill);
    const std::string folder = "date\\mgc\\" + Num(skill) + "\\";
    LoadSpellOffsets(skill, count);
    for (int32_t f = 1; f <= count; ++f) {
        PictureEntry& e = EntryOf(SpellFrames, skill, f);
        LoadTextureFile(e.Tex, ProgramPath(folder + Num(f) + SpellExtension(skill)));
        e.Loaded = 1;
    }
    SpellFrames.RaiseSetFlag(skill);
}
void DigitLoader(int32_t, int32_t d) {
    LoadTextureFile(EntryOf(DigitPics, 0, d).Tex, ProgramPath("date\\Number\\" + Num(d) + ".bmp"));
}

}  // namespace

void LoadTextureFile(Texture& texture, const std::filesystem::path& file) {
    std::string why;
    auto image = FileImage(file, why);
    std::optional<Texture> made;
    if (image) made = MakeTexture(*image, TexturePool::Default, &why);
    // One check covers both failures: without an image no texture is tried, and why holds the
    // reason of whichever step failed.
    if (!made) TextureFailed(file.string() + ": " + why);
    texture = std::move(*made);
}

void LoadFileIntoSurface(Surface& surface, const std::filesystem::path& file) {
    std::string why;
    auto image = FileImage(file, why);
    if (!image) TextureFailed(file.string() + ": " + why);
    // The new surface takes the old one's size, so the caller decides the scale by sizing the
    // surface beforehand.
    surface = ScaledSurface(*image, surface.width(), surface.height());
}

// Tries the default pool first and leaves the managed pool to the retry. The reason of this first
// failure is dropped; a message shown later gives the retry's own.
void LoadPackTexture(Texture& texture, const PackFiles& pack, int32_t n) {
    std::string why;
    if (TryPackTexture(texture, pack, n, TexturePool::Default, why)) return;
    LoadPackTextureRetry(texture, pack, n);
}

void LoadPackTextureRetry(Texture& texture, const PackFiles& pack, int32_t n) {
    std::string why;
    if (TryPackTexture(texture, pack, n, TexturePool::Managed, why)) return;
    // With few monster frames loaded, dropping them would free little, so the failure is final.
    if (MonTexCount <= kMonTexturesBeforePurge) TextureFailed(why);
    // Monster frames are the most numerous pictures: drop them and try once more; the
    // composer loads them again as it meets them.
    MonFrames.Clear();
    // This also ends the recursion. The call below tries both pools once more, and if they fail
    // again the count of 0 is no longer above the limit, provided that limit is not negative, so
    // TextureFailed follows.
    MonTexCount = 0;
    LoadPackTexture(texture, pack, n);
}

void LoadPackIntoSurface(Surface& surface, const PackFiles& pack, int32_t n) {
    std::string why;
    auto image = PackImage(pack, n, why);
    if (!image) TextureFailed(why);
    surface = ScaledSurface(*image, surface.width(), surface.height());
}

void UseKelmLoaders() {
    // Matched to the caches by position. All these loaders have the same signature, so the
    // compiler would not notice two that changed places.
    UseLoaders({FloorLoader, FjLoader, MonLoader, NpcLoader, BodyLoader, HeadLoader, WeaponLoader,
                ItemLoader, DeathLoader, MagicLoader, SpellLoader, DigitLoader});
}

Texture& KelmSingle(SinglePicture which) {
    // The array is sized by SpiritGlow, so that has to stay the last enumerator for every index to
    // fit.
    return singles[static_cast<size_t>(which)];
}

void LoadKelmSinglePictures() {
    const PackFiles game = ProgramPack(kGamePack);
    LoadPackTexture(KelmSingle(SinglePicture::ExpGauge), game, 10);
    LoadPackTexture(KelmSingle(SinglePicture::HudFrame), game, 9);
    LoadPackTexture(KelmSingle(SinglePicture::HpBar), game, 11);
    LoadPackTexture(KelmSingle(SinglePicture::MpBar), game, 12);
    LoadPackTexture(KelmSingle(SinglePicture::TargetBar), game, 15);
    // Loads the digits 0 to 9 and, as number 10, the picture of the word MISS that the painter
    // uses for floating texts.
    for (int32_t d = 0; d <= 10; ++d) DigitPics.Find(0, d);
    LoadPackTexture(KelmSingle(SinglePicture::MonHpFrame), game, 14);
    LoadPackTexture(KelmSingle(SinglePicture::MonHpFill), game, 13);
    LoadTextureFile(KelmSingle(SinglePicture::SetIcon), ProgramPath("date\\Mgc\\Tz.tga"));
    LoadTextureFile(KelmSingle(SinglePicture::SpiritGlow), ProgramPath("date\\Mgc\\Sp.bmp"));
}

void ReleaseKelmSinglePictures() {
    // Assigning an empty texture drops the old one, so this has to come before the sprite device
    // is closed.
    for (Texture& t : singles) t = Texture();
}

}  // namespace kz

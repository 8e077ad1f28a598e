#include "display3d/kelm_textures.h"

#include <array>
#include <cstdio>
#include <span>

#include "display/cache_sources.h"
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

int32_t MonTexCount = 0;

namespace {

// The single pictures, by SinglePicture.
std::array<Texture, static_cast<size_t>(SinglePicture::SpiritGlow) + 1> singles;

std::string Num(int32_t n) {
    return StrInt(n);
}

std::span<const uint8_t> Bytes(const std::string& s, size_t size) {
    return {reinterpret_cast<const uint8_t*>(s.data()), size};
}

// The message of a picture that cannot be made, naming the file and the reason, and the end.
[[noreturn]] void TextureFailed(const std::string& what) {
    std::fprintf(stderr, "texture cannot be made: %s\n", what.c_str());
    MsgBox(std::string(kTextureFailText) + "\r\n\r\n" + what, MsgBoxButtons::Ok);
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
    texture = std::move(*made);
    return true;
}

// A pack picture as a texture, or as an image surface of the family's size (floor tiles).
void KelmFromPack(PictureCache&, PictureEntry& e, const BuildFiles& files, const PackFiles& pack,
                  int32_t n) {
    if (files.surface_width > 0) {
        e.Picture = Surface(files.surface_width, files.surface_height);
        LoadPackIntoSurface(e.Picture, pack, n);
        return;
    }
    LoadPackTexture(e.Tex, pack, n);
    if (files.counts_monster_textures) ++MonTexCount;
}

void KelmFromFile(PictureCache&, PictureEntry& e, const BuildFiles&,
                  const std::filesystem::path& file, const std::string&) {
    LoadTextureFile(e.Tex, file);
}

constexpr SourceFill kKelmFill{KelmFromPack, KelmFromFile};

void KelmLoader(PictureCache& cache, int32_t set, int32_t frame) {
    FillFromSource(cache, Build::Kelm, set, frame, kKelmFill);
}

void LoadKelmSingle(SinglePicture which) {
    const SingleSource& source = SourceOf(which);
    if (source.game_picture > 0) {
        LoadPackTexture(KelmSingle(which), ProgramPack(kGamePack), source.game_picture);
    } else {
        LoadTextureFile(KelmSingle(which), SingleFile(source, Build::Kelm));
    }
}

}  // namespace

void LoadTextureFile(Texture& texture, const std::filesystem::path& file) {
    std::string why;
    auto image = FileImage(file, why);
    std::optional<Texture> made;
    if (image) made = MakeTexture(*image, TexturePool::Default, &why);
    if (!made) TextureFailed(file.string() + ": " + why);
    texture = std::move(*made);
}

void LoadFileIntoSurface(Surface& surface, const std::filesystem::path& file) {
    std::string why;
    auto image = FileImage(file, why);
    if (!image) TextureFailed(file.string() + ": " + why);
    surface = ScaledSurface(*image, surface.width(), surface.height());
}

void LoadPackTexture(Texture& texture, const PackFiles& pack, int32_t n) {
    std::string why;
    if (TryPackTexture(texture, pack, n, TexturePool::Default, why)) return;
    LoadPackTextureRetry(texture, pack, n);
}

void LoadPackTextureRetry(Texture& texture, const PackFiles& pack, int32_t n) {
    std::string why;
    if (TryPackTexture(texture, pack, n, TexturePool::Managed, why)) return;
    if (MonTexCount <= kMonTexturesBeforePurge) TextureFailed(why);
    // Monster frames are the most numerous pictures: drop them and try once more; the
    // composer loads them again as it meets them.
    MonFrames.Clear();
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
    UseCacheLoader(KelmLoader);
}

Texture& KelmSingle(SinglePicture which) {
    return singles[static_cast<size_t>(which)];
}

void LoadKelmSinglePictures() {
    using P = SinglePicture;
    for (P which : {P::ExpGauge, P::HudFrame, P::HpBar, P::MpBar, P::TargetBar})
        LoadKelmSingle(which);
    LoadDigitPics();
    for (P which : {P::MonHpFrame, P::MonHpFill, P::SetIcon, P::SpiritGlow}) LoadKelmSingle(which);
}

void ReleaseKelmSinglePictures() {
    for (Texture& t : singles) t = Texture();
}

}  // namespace kz

#include "display3d/kelm_textures.h"

#include <array>
#include <cstdio>
#include <initializer_list>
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
#include "world/save_file.h"
#include "world/state.h"

namespace kz {

// Monster frames loaded since the count was last set to 0. MonLoader raises it; LoadKelmMainMap
// and the purge in LoadPackTextureRetry reset it.
int32_t MonTexCount = 0;

namespace {

// The single pictures, by SinglePicture.
std::array<Texture, static_cast<size_t>(SinglePicture::SpiritGlow) + 1> singles;

std::string Num(int32_t n) {
    return StrInt(n);
}

// A view without a copy: the string must outlive it, and size must not exceed the string's length.
std::span<const uint8_t> Bytes(const std::string& s, size_t size) {
    return {reinterpret_cast<const uint8_t*>(s.data()), size};
}

// Why a picture could not be made, and the file with the reason.
struct Failure {
    PictureFailure kind = PictureFailure::Missing;
    std::string what;
};

// The end after a picture the game cannot go on without: the hero saved while a game is
// loaded, the message saying what failed, the display released and the fatal status.
[[noreturn]] void TextureFailed(const Failure& failed) {
    std::fprintf(stderr, "picture cannot be made: %s\n", failed.what.c_str());
    const bool saved = SaveBeforeFatalEnd();
    MsgBox(PictureFailureText(failed.kind, saved, failed.what), MsgBoxButtons::Ok);
    CloseKelmDisplay(ExitStatus::Fatal);
}

// A file that is not there, or one whose bytes are no picture.
PictureFailure UnreadOrMissing(std::initializer_list<std::filesystem::path> files) {
    for (const std::filesystem::path& f : files) {
        if (!FileExists(f)) return PictureFailure::Missing;
    }
    return PictureFailure::Unreadable;
}

// The record of picture n decoded (the record's first e - s bytes: the one byte more is not
// handed on). Nothing, with the failure naming the file, when it cannot be read.
std::optional<ArgbImage> PackImage(const PackFiles& pack, int32_t n, Failure& failed) {
    std::string bytes;
    if (ReadPackRecord(pack, n, bytes, &failed.what) != PictureResult::Ok) {
        failed.kind = UnreadOrMissing({pack.Index, pack.Data});
        return std::nullopt;
    }
    auto image = DecodeFileImage(Bytes(bytes, bytes.size() - 1), &failed.what);
    if (!image) {
        failed = {PictureFailure::Unreadable, pack.Name + ".dat " + Num(n) + ": " + failed.what};
    }
    return image;
}

// A loose picture file decoded; nothing, with the failure naming the file, when it is
// missing, unreadable or no picture.
std::optional<ArgbImage> FileImage(const std::filesystem::path& file, Failure& failed) {
    std::string why = "file missing";
    std::optional<ArgbImage> image;
    if (auto bytes = ReadWholeFile(file)) {
        image = DecodeFileImage(Bytes(*bytes, bytes->size()), &why);
    } else if (FileExists(file)) {
        why = "file unreadable";
    }
    if (!image) failed = {UnreadOrMissing({file}), file.string() + ": " + why};
    return image;
}

// A texture of the image in `pool`; nothing, with the failure naming `what`, when the
// device refuses it.
std::optional<Texture> TextureOf(const ArgbImage& image, TexturePool pool, const std::string& what,
                                 Failure& failed) {
    std::string why;
    auto made = MakeTexture(image, pool, &why);
    if (!made) failed = {PictureFailure::TextureMemory, what + ": " + why};
    return made;
}

// One try at a pack texture in `pool`.
bool TryPackTexture(Texture& texture, const PackFiles& pack, int32_t n, TexturePool pool,
                    Failure& failed) {
    auto image = PackImage(pack, n, failed);
    if (!image) return false;
    auto made = TextureOf(*image, pool, pack.Name + ".dat " + Num(n), failed);
    if (!made) return false;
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
    Failure failed;
    auto image = FileImage(file, failed);
    std::optional<Texture> made;
    if (image) made = TextureOf(*image, TexturePool::Default, file.string(), failed);
    if (!made) TextureFailed(failed);
    texture = std::move(*made);
}

void LoadFileIntoSurface(Surface& surface, const std::filesystem::path& file) {
    Failure failed;
    auto image = FileImage(file, failed);
    if (!image) TextureFailed(failed);
    surface = ScaledSurface(*image, surface.width(), surface.height());
}

void LoadPackTexture(Texture& texture, const PackFiles& pack, int32_t n) {
    Failure failed;
    if (TryPackTexture(texture, pack, n, TexturePool::Default, failed)) return;
    LoadPackTextureRetry(texture, pack, n);
}

void LoadPackTextureRetry(Texture& texture, const PackFiles& pack, int32_t n) {
    Failure failed;
    if (TryPackTexture(texture, pack, n, TexturePool::Managed, failed)) return;
    if (MonTexCount <= kMonTexturesBeforePurge) TextureFailed(failed);
    // Monster frames are the most numerous pictures: drop them and try once more; the
    // composer loads them again as it meets them.
    MonFrames.Clear();
    MonTexCount = 0;
    LoadPackTexture(texture, pack, n);
}

void LoadPackIntoSurface(Surface& surface, const PackFiles& pack, int32_t n) {
    Failure failed;
    auto image = PackImage(pack, n, failed);
    if (!image) TextureFailed(failed);
    surface = ScaledSurface(*image, surface.width(), surface.height());
}

std::string PictureFailureText(PictureFailure kind, bool saved, std::string_view what) {
    struct Text {
        const char* head;
        const char* body;
    };
    static constexpr Text kTexts[] = {
        {kPictureMissingHead, kPictureMissingBody},
        {kPictureUnreadableHead, kPictureUnreadableBody},
        {kTextureFailHead, kTextureFailBody},
    };
    const Text& t = kTexts[static_cast<size_t>(kind)];
    std::string text = t.head;
    if (saved) text += kProgressSavedText;
    text += t.body;
    if (!what.empty()) {
        text += "\r\n\r\n";
        text += what;
    }
    return text;
}

void UseKelmLoaders() {
    UseCacheLoader(KelmLoader);
}

Texture& KelmSingle(SinglePicture which) {
    // The array is sized by SpiritGlow, so that has to stay the last enumerator for every index to
    // fit.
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
    // Assigning an empty texture drops the old one, so this has to come before the sprite device
    // is closed.
    for (Texture& t : singles) t = Texture();
}

}  // namespace kz

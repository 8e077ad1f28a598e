// Picture files: our size checks, our GIF reader, SDL2_image for the other formats, each
// asked for its one format only; bitmaps written through SDL.
#include "platform/draw2d/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/draw2d/gif_reader.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// No picture file of the game comes near this; a larger file is refused unread.
constexpr uint64_t kMaxPictureFileSize = 64u << 20;

// Callers may pass no error string, and the text is then dropped.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Our pixels from any SDL surface (palettes, 16, 24 and 32 bits); alpha is dropped.
Surface FromSdl(SDL_Surface* picture) {
    // SDL_PIXELFORMAT_RGB888 holds each pixel in 32 bits with an unused top byte, so every source
    // layout ends up as one uint32_t per pixel.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
    if (!rgb) return {};
    Surface out(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    for (int32_t y = 0; y < rgb->h; ++y) {
        // The pitch counts bytes and may be larger than the row's pixels, so rows are found
        // through it and not through the width.
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
        Color* to = out.row(y);
        // Surface keeps the top byte 0, and a keyed copy compares whole pixels with 0: a leftover
        // top byte would make black count as a colour.
        for (int32_t x = 0; x < rgb->w; ++x) to[x] = from[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return out;
}

// RgbaPixels and SDL_PIXELFORMAT_ARGB8888 lay a pixel out the same way, so whole values are
// copied, alpha included. The vector must hold width * height pixels.
SdlSurfacePtr FromRgba(const RgbaPixels& p) {
    SdlSurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    SDL_LockSurface(s.get());
    for (int32_t y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<size_t>(y) * s->pitch);
        for (int32_t x = 0; x < p.width; ++x)
            row[x] = p.pixels[static_cast<size_t>(y) * p.width + x];
    }
    SDL_UnlockSurface(s.get());
    return s;
}

// The type names SDL2_image expects. GIFs branch off before this is called, so the default stands
// for TGA.
const char* LibraryType(PictureFormats format) {
    switch (format) {
        case kPictureBmp:
            return "BMP";
        case kPictureJpeg:
            return "JPG";
        default:
            return "TGA";
    }
}

}  // namespace

void SdlSurfaceFree::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

SdlSurfacePtr DecodePicture(std::span<const uint8_t> bytes, PictureFormats formats,
                            std::string* error) {
    // This both picks the single format to decode and refuses oversized pictures before a decoder
    // allocates anything.
    const std::optional<PictureSize> size = ReadPictureSize(bytes, formats, error);
    if (!size) return nullptr;
    if (size->format == kPictureGif) {
        std::optional<RgbaPixels> pixels = DecodeGif(bytes, error);
        if (!pixels) return nullptr;
        SdlSurfacePtr s = FromRgba(*pixels);
        if (!s) SetError(error, std::string("picture cannot be converted: ") + SDL_GetError());
        return s;
    }
    // The stream reads straight from `bytes` without a copy. The 1 passed below makes the library
    // close it, also when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SdlSurfacePtr picture(IMG_LoadTyped_RW(rw, 1, LibraryType(size->format)));
    if (!picture) {
        SetError(error, std::string("not a picture: ") + IMG_GetError());
        return nullptr;
    }
    // The library must have read the size the headers state.
    if (picture->w != size->width || picture->h != size->height) {
        SetError(error, "picture size makes no sense");
        return nullptr;
    }
    return picture;
}

std::optional<Surface> LoadPictureFromMemory(std::span<const uint8_t> bytes, PictureFormats formats,
                                             std::string* error) {
    SdlSurfacePtr picture = DecodePicture(bytes, formats, error);
    if (!picture) return std::nullopt;
    Surface out = FromSdl(picture.get());
    // FromSdl reports a failed conversion as an empty surface, which becomes a missing result
    // here.
    if (out.empty()) {
        SetError(error, std::string("picture cannot be converted: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}

std::optional<Surface> LoadPicture(const std::filesystem::path& file, PictureFormats formats,
                                   std::string* error) {
    const std::optional<std::string> bytes = ReadWholeFile(file, kMaxPictureFileSize);
    if (!bytes) {
        SetError(error, "cannot open " + file.string());
        return std::nullopt;
    }
    // The reason is collected apart from `error` so that the file's name can be put in front of
    // it.
    std::string why;
    auto picture = LoadPictureFromMemory(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), formats, &why);
    if (!picture) SetError(error, file.string() + ": " + why);
    return picture;
}

bool SaveBmp(const Surface& picture, const std::filesystem::path& file, std::string* error) {
    if (picture.empty()) {
        SetError(error, "empty picture");
        return false;
    }
    // The view borrows the picture's pixels. SDL takes only a non-const pointer, hence the cast,
    // but the view is just read from. Surface rows have no padding, so the pitch is width * 4.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(picture.data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGB888);
    // BGR24 puts blue, green and red in memory in the order a 24-bit bitmap stores them.
    SDL_Surface* rgb24 = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    const bool ok = rgb24 && SDL_SaveBMP(rgb24, file.string().c_str()) == 0;
    if (!ok) SetError(error, std::string("cannot write ") + file.string() + ": " + SDL_GetError());
    // SDL_FreeSurface accepts null, so one clean-up serves success and every failure. Freeing the
    // view leaves the picture's own pixels alone.
    SDL_FreeSurface(rgb24);
    SDL_FreeSurface(view);
    return ok;
}

}  // namespace kz

// Picture files through SDL2_image, read by their content, and bitmaps written through SDL.
#include "platform/draw2d/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kz {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Our pixels from any SDL surface (palettes, 16, 24 and 32 bits); alpha is dropped.
Surface FromSdl(SDL_Surface* picture) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
    if (!rgb) return {};
    Surface out(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    for (int32_t y = 0; y < rgb->h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
        Color* to = out.row(y);
        for (int32_t x = 0; x < rgb->w; ++x) to[x] = from[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return out;
}

// The sizes a GIF states for its screen and its first image: its decoder takes that much
// memory before it reads a pixel.
bool GifTooLarge(std::span<const uint8_t> bytes) {
    if (bytes.size() < 13 || std::memcmp(bytes.data(), "GIF8", 4) != 0) return false;
    auto side = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    if (side(6) > kMaxPictureSide || side(8) > kMaxPictureSide) return true;
    size_t at = 13;
    if (bytes[10] & 0x80) at += 3u << ((bytes[10] & 7) + 1);  // the global colour table
    // Up to the first image (0x2C) the decoder skips extensions (0x21, a label, then
    // sub-blocks up to an empty one) and any stray byte; 0x3B ends the file.
    while (at < bytes.size() && bytes[at] != 0x2C) {
        if (bytes[at] == 0x3B) return false;
        if (bytes[at] != 0x21) {
            ++at;
            continue;
        }
        at += 2;
        while (at < bytes.size() && bytes[at] != 0) at += bytes[at] + 1u;
        ++at;
    }
    if (at + 9 > bytes.size()) return false;
    return side(at + 5) > kMaxPictureSide || side(at + 7) > kMaxPictureSide;
}

}  // namespace

std::optional<Surface> LoadPictureFromMemory(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "empty picture");
        return std::nullopt;
    }
    if (GifTooLarge(bytes)) {
        SetError(error, "picture size makes no sense");
        return std::nullopt;
    }
    // SDL2_image recognises BMP, GIF, JPEG, PNG and the rest by their first bytes; TGA has
    // no signature, so it is tried last.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* picture = IMG_Load_RW(rw, 1);
    if (!picture) {
        rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        picture = IMG_LoadTyped_RW(rw, 1, "TGA");
    }
    if (!picture) {
        SetError(error, std::string("not a picture: ") + IMG_GetError());
        return std::nullopt;
    }
    if (picture->w > kMaxPictureSide || picture->h > kMaxPictureSide) {
        SetError(error, "picture size makes no sense: " + std::to_string(picture->w) + " x " +
                            std::to_string(picture->h));
        SDL_FreeSurface(picture);
        return std::nullopt;
    }
    Surface out = FromSdl(picture);
    SDL_FreeSurface(picture);
    if (out.empty()) {
        SetError(error, std::string("picture cannot be converted: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}

std::optional<Surface> LoadPicture(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + file.string());
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::string why;
    auto picture = LoadPictureFromMemory(bytes, &why);
    if (!picture) SetError(error, file.string() + ": " + why);
    return picture;
}

bool SaveBmp(const Surface& picture, const std::filesystem::path& file, std::string* error) {
    if (picture.empty()) {
        SetError(error, "empty picture");
        return false;
    }
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(picture.data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* rgb24 = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    const bool ok = rgb24 && SDL_SaveBMP(rgb24, file.string().c_str()) == 0;
    if (!ok) SetError(error, std::string("cannot write ") + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(rgb24);
    SDL_FreeSurface(view);
    return ok;
}

}  // namespace kz

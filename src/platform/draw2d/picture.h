// Picture files read by their content in the formats their place accepts (BMP, GIF, JPEG,
// TGA), each refused before decoding when its stated size is too large, and surfaces saved
// as BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/draw2d/picture_headers.h"
#include "platform/draw2d/surface.h"

struct SDL_Surface;

namespace kz {

// An SDL surface that frees itself.
struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

// The bytes of a picture file as an SDL surface with the picture's own alpha (what a
// texture is made from). The format comes from the first bytes and must be one of
// `formats`; the headers' sizes are checked first (ReadPictureSize), then GIFs are read by
// our own reader and the other formats by the picture library, each only as that format.
// Null on failure, with the reason in `error` when given.
SdlSurfacePtr DecodePicture(std::span<const uint8_t> bytes, PictureFormats formats,
                            std::string* error = nullptr);

// The same as our pixels (alpha dropped); by default only the game's bitmaps are read.
std::optional<Surface> LoadPictureFromMemory(std::span<const uint8_t> bytes,
                                             PictureFormats formats = kGamePictures,
                                             std::string* error = nullptr);

// A picture file whatever its name says (a BMP named ".dat" is a BMP); by default only the
// game's bitmaps are read. A file that cannot be read, is no regular file or is far larger
// than any picture gives nothing.
std::optional<Surface> LoadPicture(const std::filesystem::path& file,
                                   PictureFormats formats = kGamePictures,
                                   std::string* error = nullptr);

// Writes a 24-bit Windows bitmap. False (and `error`) when the file cannot be written.
bool SaveBmp(const Surface& picture, const std::filesystem::path& file,
             std::string* error = nullptr);

}  // namespace kz

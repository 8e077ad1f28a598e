// Picture files read by their content (BMP, TGA, JPEG, GIF, PNG) and surfaces saved as BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/draw2d/surface.h"

namespace kz {

// A picture side larger than this is a broken file: a few bytes of a compressed picture could
// otherwise claim a surface of gigabytes.
inline constexpr int32_t kMaxPictureSide = 8192;

// Reads a picture file whatever its name says (a BMP named ".dat" is a BMP). Nothing on
// failure (a side past kMaxPictureSide included), with the reason in `error` when given.
std::optional<Surface> LoadPicture(const std::filesystem::path& file, std::string* error = nullptr);

// The same from the bytes of a picture file held in memory.
std::optional<Surface> LoadPictureFromMemory(std::span<const uint8_t> bytes,
                                             std::string* error = nullptr);

// Writes a 24-bit Windows bitmap. False (and `error`) when the file cannot be written.
bool SaveBmp(const Surface& picture, const std::filesystem::path& file,
             std::string* error = nullptr);

}  // namespace kz

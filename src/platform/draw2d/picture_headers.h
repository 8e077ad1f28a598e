// The formats of picture files as their first bytes tell them, the formats each place of the
// game accepts, and the size a picture file states, read from its headers before any
// decoding.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kz {

// A picture side larger than this is a broken file: a few bytes of a compressed picture could
// otherwise claim a surface of gigabytes.
inline constexpr int32_t kMaxPictureSide = 8192;

// One picture format, and a set of them (what a picture of one place may be).
using PictureFormats = uint32_t;
inline constexpr PictureFormats kPictureBmp = 1;
inline constexpr PictureFormats kPictureGif = 2;
inline constexpr PictureFormats kPictureJpeg = 4;
inline constexpr PictureFormats kPictureTga = 8;

// Every loose picture the game's own windows and the Sorvo build read: bitmaps, whatever
// their names say (a BMP named ".dat" is a BMP).
inline constexpr PictureFormats kGamePictures = kPictureBmp;
// A minimap: what the system picture loader of the original read.
inline constexpr PictureFormats kMinimapPictures = kPictureBmp | kPictureGif | kPictureJpeg;
// The Kelm build's loose pictures: bitmaps and its TGA sprites.
inline constexpr PictureFormats kKelmPictures = kPictureBmp | kPictureTga;
// Every format any place accepts.
inline constexpr PictureFormats kAnyPicture =
    kPictureBmp | kPictureGif | kPictureJpeg | kPictureTga;

// What a picture file's headers state.
struct PictureSize {
    PictureFormats format = 0;  // exactly one format
    int32_t width = 0, height = 0;
};

// The format and size of a picture file's bytes, read from its headers alone: a BMP's info
// header, every image descriptor of a GIF (the size is its screen's, and every image must
// lie within the limit), a JPEG's frame header, a TGA's header. A TGA has no signature: it
// is taken only when TGA is allowed, no other signature matches and its header makes sense.
// Nothing (with the reason in `error`) when the bytes are none of `formats`, a header is cut
// short or makes no sense, or a side is 0 or past kMaxPictureSide.
std::optional<PictureSize> ReadPictureSize(std::span<const uint8_t> bytes, PictureFormats formats,
                                           std::string* error = nullptr);

}  // namespace kz

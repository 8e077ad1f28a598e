// Picture packs (BMP file images laid end to end in a ".dat" file, found through a ".Mxx"
// index of 11-byte offset lines) and the conversion of one BMP file image into a surface.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/draw2d/surface.h"

namespace kz {

// A cache entry's description of its picture: the size the converter found.
struct PictureDesc {
    int32_t Width = 0, Height = 0;
};

// The two files of a pack: "<base>.Mxx" (offsets) and "<base>.dat" (pictures).
struct PackFiles {
    std::filesystem::path Index, Data;
    std::string Name;  // the base as the game writes it, for messages
};
// A pack named as the game writes it ("date\floor", "Date\Mon\5"), under the program folder
// or the working folder, matched without regard to letter case.
PackFiles ProgramPack(std::string_view base);
PackFiles WorkingPack(std::string_view base);

// How reading a picture went.
enum class PictureResult {
    Ok,
    Missing,        // no such file, or no such picture number in the pack: nothing to draw
    ConvertFailed,  // the bytes are no picture this converter reads
};

// The record of picture n (counted from 1) and one byte more: the first byte of the next
// record, or 0 past the end of the data file. The index is never scanned: line n is read at
// byte 11 * (n - 1), and its two offsets s and e must satisfy 0 <= s < e <= the data file's
// size. Missing, with the reason and the file in `error`, when they do not or a file is
// missing. Opens and closes its own two files.
PictureResult ReadPackRecord(const PackFiles& pack, int32_t n, std::string& bytes,
                             std::string* error = nullptr);

// Picture n (counted from 1) of the pack into `surface` and `desc` (ReadPackRecord, then
// PictureBytesToSurface).
PictureResult LoadPackPicture(Surface& surface, PictureDesc& desc, const PackFiles& pack, int32_t n,
                              std::string* error = nullptr);

// One BMP file image (1, 4, 8 bits with a palette; 16, 24, 32 without) into a surface of its
// own size. The pixels are read straight after the palette whatever the file header says,
// and the record's last two bytes are spare: at most (size - pixel start - 2) pixel bytes
// are taken, never more than the picture holds. False, with the reason in `error`, for a
// record whose headers make no sense.
bool PictureBytesToSurface(Surface& surface, PictureDesc& desc, std::span<const uint8_t> bytes,
                           std::string* error = nullptr);

// A loose picture file (read by content) into `surface` at its own size. `key` is kept for
// the callers' sake: black is transparent wherever a copy asks for the key.
PictureResult LoadPictureFile(Surface& surface, PictureDesc& desc,
                              const std::filesystem::path& file, int32_t key,
                              std::string* error = nullptr);

// The one way out after a picture that cannot be converted: while a game is loaded it saves
// and says so, before that it only reports; then the process ends at once (without
// releasing the display) with the fatal status. Tests replace the end (SetProcessEnd).
[[noreturn]] void PictureConversionFailed(const std::string& what);
// The message of that failure, with and without the word that the game was saved.
inline constexpr const char* kConvertFailSavedText =
    "程序遇到一个意外错误，需要退出！游戏进度已保存！\r\n请重新启动游戏！";
inline constexpr const char* kConvertFailText =
    "程序遇到一个意外错误，需要退出！\r\n请重新启动游戏！";

}  // namespace kz

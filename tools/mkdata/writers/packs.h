// Picture packs of the sample game folder: BMP file images laid end to end in "<base>.dat"
// with the index "<base>.Mxx" of 11-byte offset lines (one per picture, then the data size).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// How the offsets of an index are filled to their 9 digits.
enum class IndexFill { Blanks, Zeros };

// Spare bytes written after each picture (the reader never takes a record's last two).
constexpr int kPackSpareBytes = 2;

// The index text for pictures of the given byte sizes: N + 1 lines of 11 bytes each.
std::string EncodePackIndex(const std::vector<std::string>& images,
                            IndexFill fill = IndexFill::Blanks, int spare = kPackSpareBytes);
// The data file: the images end to end, each followed by `spare` zero bytes.
std::string EncodePackData(const std::vector<std::string>& images, int spare = kPackSpareBytes);

// Writes "<base>.Mxx" and "<base>.dat" (folders made); false on failure.
bool WritePack(const std::filesystem::path& base, const std::vector<std::string>& images,
               IndexFill fill = IndexFill::Blanks, int spare = kPackSpareBytes);

}  // namespace kz

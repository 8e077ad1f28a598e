/*
 * Lays images end to end and derives the index by summing the same sizes and spare bytes, so both
 * encoders must get the same list and the same spare count to agree.
 */
#include "mkdata/writers/packs.h"

#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    return MakeFolders(path.parent_path()) && WriteFileAtomic(path, bytes);
}

std::string IndexLine(uint64_t offset, IndexFill fill) {
    std::string digits = std::to_string(offset);
    // Left padding keeps the line at 11 bytes up to offset 999999999: 102 becomes six fill
    // characters, the digits 102 and CR LF.
    if (digits.size() < 9)
        digits.insert(0, 9 - digits.size(), fill == IndexFill::Zeros ? '0' : ' ');
    return digits + "\r\n";
}

}  // namespace

std::string EncodePackIndex(const std::vector<std::string>& images, IndexFill fill, int spare) {
    std::string index;
    uint64_t offset = 0;
    for (const std::string& image : images) {
        index += IndexLine(offset, fill);
        offset += image.size() + static_cast<uint64_t>(spare);
    }
    // The closing offset marks where the last picture ends: sizes 100 and 50 with 2 spare bytes
    // give 0, 102 and 154.
    index += IndexLine(offset, fill);
    return index;
}

std::string EncodePackData(const std::vector<std::string>& images, int spare) {
    std::string data;
    for (const std::string& image : images) {
        data += image;
        data.append(static_cast<size_t>(spare), '\0');
    }
    return data;
}

bool WritePack(const std::filesystem::path& base, const std::vector<std::string>& images,
               IndexFill fill, int spare) {
    std::filesystem::path index = base, data = base;
    index += ".Mxx";
    data += ".dat";
    return WriteBytes(index, EncodePackIndex(images, fill, spare)) &&
           WriteBytes(data, EncodePackData(images, spare));
}

}  // namespace kz

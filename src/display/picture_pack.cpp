#include "display/picture_pack.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "display/display.h"
#include "platform/draw2d/picture.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "world/save_file.h"

namespace kz {
namespace {

constexpr size_t kIndexLine = 11;         // bytes per line of an offset index
constexpr int64_t kMaxRecord = 64 << 20;  // a record larger than this is a broken index
constexpr size_t kInfoEnd = 54;           // file header (14) + info header (40)

uint32_t Le16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

bool Fail(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return false;
}

// The next free-format number of an index from `pos`: blanks and line ends before it are
// skipped, it ends at a blank, a comma or a line end. False when there is none.
bool NextIndexNumber(std::string_view text, size_t& pos, int64_t& value) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' ||
                                 text[pos] == '\n' || text[pos] == ',')) {
        ++pos;
    }
    size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != ',' && text[pos] != '\r' &&
           text[pos] != '\n') {
        ++pos;
    }
    if (pos == start) return false;
    std::string_view item = text.substr(start, pos - start);
    for (char c : item) {
        if (c < '0' || c > '9') return false;  // offsets are plain digits
    }
    double v = Val(item);
    if (v > static_cast<double>(INT64_MAX / 2)) return false;
    value = static_cast<int64_t>(v);
    return true;
}

}  // namespace

PackFiles ProgramPack(std::string_view base) {
    std::string b(base);
    return {ProgramPath(b + ".Mxx"), ProgramPath(b + ".dat"), b};
}

PackFiles WorkingPack(std::string_view base) {
    std::string b(base);
    return {WorkingPath(b + ".Mxx"), WorkingPath(b + ".dat"), b};
}

PictureResult ReadPackRecord(const PackFiles& pack, int32_t n, std::string& bytes,
                             std::string* error) {
    auto missing = [&](const char* why, const std::filesystem::path& file) {
        if (error != nullptr) *error = std::string(why) + ": " + file.string();
        return PictureResult::Missing;
    };
    if (n < 1) return missing("picture number below 1", pack.Index);
    // Two lines from line n: generous room for blanks that fill them.
    auto lines =
        ReadFileBytes(pack.Index, kIndexLine * static_cast<uint64_t>(n - 1), 4 * kIndexLine);
    if (!lines) return missing("index file missing", pack.Index);
    int64_t s = 0, e = 0;
    size_t pos = 0;
    if (!NextIndexNumber(*lines, pos, s) || !NextIndexNumber(*lines, pos, e)) {
        return missing("no such picture in the index", pack.Index);
    }
    const auto data_size = FileSize(pack.Data);
    if (!data_size) return missing("data file missing", pack.Data);
    if (s < 0 || e <= s || e - s > kMaxRecord || static_cast<uint64_t>(e) > *data_size) {
        return missing("broken offsets in the index", pack.Index);
    }
    // The record and one byte more: the first byte of the next record, or 0 past the end.
    const size_t count = static_cast<size_t>(e - s) + 1;
    auto read = ReadFileBytes(pack.Data, static_cast<uint64_t>(s), count);
    if (!read) return missing("data file missing", pack.Data);
    bytes = std::move(*read);
    bytes.resize(count, '\0');
    return PictureResult::Ok;
}

PictureResult LoadPackPicture(Surface& surface, PictureDesc& desc, const PackFiles& pack, int32_t n,
                              std::string* error) {
    std::string bytes;
    if (PictureResult read = ReadPackRecord(pack, n, bytes, error); read != PictureResult::Ok) {
        return read;
    }
    std::span<const uint8_t> record(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return PictureBytesToSurface(surface, desc, record, error) ? PictureResult::Ok
                                                               : PictureResult::ConvertFailed;
}

bool PictureBytesToSurface(Surface& surface, PictureDesc& desc, std::span<const uint8_t> bytes,
                           std::string* error) {
    // `bytes` is the record plus one byte; its highest index is the record's length.
    if (bytes.size() < kInfoEnd + 1) return Fail(error, "record shorter than its headers");
    const size_t record = bytes.size() - 1;
    const uint32_t header_size = Le32(bytes, 14);
    const auto width = static_cast<int32_t>(Le32(bytes, 18));
    const auto height = static_cast<int32_t>(Le32(bytes, 22));
    const uint32_t planes = Le16(bytes, 26);
    const uint32_t bits = Le16(bytes, 28);
    const uint32_t compression = Le32(bytes, 30);
    const uint32_t colours_used = Le32(bytes, 46) & 0xFFFF;  // only the low two bytes count
    if (header_size < 40 || planes != 1) return Fail(error, "no bitmap info header");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Fail(error, "unsupported bits per pixel");
    }
    if (compression != 0) return Fail(error, "compressed bitmap");
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return Fail(error, "picture size makes no sense");
    }
    size_t palette_bytes = 0;
    Color palette[256] = {};
    if (bits <= 15) {
        const uint32_t entries = colours_used == 0 ? (1u << bits) : colours_used;
        if (entries > (1u << bits)) return Fail(error, "more colours than the pixels can name");
        palette_bytes = 4 * static_cast<size_t>(entries);
        if (kInfoEnd + palette_bytes > record) return Fail(error, "palette past the record");
        for (uint32_t i = 0; i < entries; ++i) {
            const size_t at = kInfoEnd + 4 * i;
            palette[i] = Rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
        }
    }
    const size_t pixel_start = kInfoEnd + palette_bytes;
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    const size_t dib_size = stride * static_cast<size_t>(height);
    // The record's last two bytes are spare; never more than the picture holds.
    size_t available = record >= pixel_start + 2 ? record - pixel_start - 2 : 0;
    if (available > dib_size) available = dib_size;
    std::vector<uint8_t> dib(dib_size, 0);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pixel_start), available, dib.begin());

    Surface out(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src =
            dib.data() + stride * static_cast<size_t>(height - 1 - y);  // bottom up
        Color* dst = out.row(y);
        for (int32_t x = 0; x < width; ++x) {
            switch (bits) {
                case 1:
                    dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                    break;
                case 4:
                    dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                    break;
                case 8:
                    dst[x] = palette[src[x]];
                    break;
                case 16: {
                    const uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
                    const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                    dst[x] = Rgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
                    break;
                }
                case 24:
                    dst[x] = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                    break;
                default:
                    dst[x] = Rgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
                    break;
            }
        }
    }
    surface = std::move(out);
    desc.Width = width;
    desc.Height = height;
    return true;
}

PictureResult LoadPictureFile(Surface& surface, PictureDesc& desc,
                              const std::filesystem::path& file, int32_t key, std::string* error) {
    if (!FileExists(file)) {
        if (error != nullptr) *error = "file missing";
        return PictureResult::Missing;
    }
    auto picture = LoadPicture(file, kGamePictures, error);
    if (!picture || picture->empty()) return PictureResult::ConvertFailed;
    desc.Width = picture->width();
    desc.Height = picture->height();
    surface = std::move(*picture);
    return PictureResult::Ok;
}

void PictureConversionFailed(const std::string& what) {
    std::fprintf(stderr, "picture conversion failed: %s\n", what.c_str());
    // A save that fails has said so in its own box; this one then does not claim it.
    const bool saved = SaveBeforeFatalEnd();
    MsgBox(saved ? kConvertFailSavedText : kConvertFailText, MsgBoxButtons::Ok);
    EndProcess(ExitStatus::Fatal);
}

}  // namespace kz

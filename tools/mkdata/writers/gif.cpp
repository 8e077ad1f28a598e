/*
 * Turns a canvas into the bytes of a GIF file. EncodeGif numbers the colours while it walks the
 * rows in file order, writes the header, colour table and image description, and passes the colour
 * numbers to Compress. Compress finds the LZW codes, and CodeWriter packs them into bytes and
 * blocks. A picture that cannot be encoded comes back as an empty string, which WriteGif treats as
 * failure.
 */
#include "mkdata/writers/gif.h"

#include <unordered_map>
#include <vector>

#include "mkdata/writers/bytes.h"
#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// Codes are at most 12 bits wide, so 4095 is the last one.
constexpr int kMaxCodes = 4096;

// Codes of growing width packed from the low bit up, cut into sub-blocks of 255 bytes.
class CodeWriter {
public:
    void Put(int code, int size) {
        // Fewer than 8 bits are left over from the call before, so a 12-bit code fills at most 19
        // of the 64. Codes 4 and 1 of 3 bits each wait here as binary 001100.
        bits_ |= static_cast<uint64_t>(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            bytes_ += static_cast<char>(bits_ & 255);
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Blocks() {
        // The last bits go out as a byte padded with zeros. The count is not reset, so this is
        // called once, after the last Put.
        if (count_ > 0) bytes_ += static_cast<char>(bits_ & 255);
        std::string out;
        for (size_t at = 0; at < bytes_.size(); at += 255) {
            const std::string part = bytes_.substr(at, 255);
            out += static_cast<char>(part.size());
            out += part;
        }
        return out + '\0';
    }

private:
    uint64_t bits_ = 0;
    int count_ = 0;
    std::string bytes_;
};

// The colour indexes compressed with LZW at code size `min_size`. The width of the codes
// follows the reader's table, which is one entry behind the writer's.
std::string Compress(const std::vector<int>& indexes, int min_size) {
    const int clear = 1 << min_size;
    CodeWriter out;
    std::unordered_map<int, int> table;  // (prefix code << 8 | index) -> code
    int size = min_size + 1;
    // The two codes after the colours are taken: `clear` itself and the end code, clear + 1.
    int next = clear + 2;
    auto added = [&] {
        ++next;
        // The width grows one entry later than the writer's own table asks for. With 3-bit codes
        // it waits until code 8 has been added and `next` is 9, for only then has the reader
        // filled code 7.
        if (next == (1 << size) + 1 && size < 12) ++size;
    };
    out.Put(clear, size);
    // Needs at least one index; EncodeGif turns away pictures without pixels first.
    int prefix = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        // An index is below 256, so it fits the low 8 bits and no two pairs share a key.
        const int key = (prefix << 8) | indexes[i];
        if (auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        out.Put(prefix, size);
        if (next < kMaxCodes) {
            table.emplace(key, next);
            added();
        } else {  // the table is full: both sides start afresh
            out.Put(clear, size);
            table.clear();
            size = min_size + 1;
            next = clear + 2;
        }
        prefix = indexes[i];
    }
    out.Put(prefix, size);
    added();  // the reader's entry for the last code may widen the end code
    out.Put(clear + 1, size);
    return out.Blocks();
}

}  // namespace

std::string EncodeGif(const Canvas& c, const GifLayout& layout) {
    if (c.w <= 0 || c.h <= 0) return {};
    std::vector<CanvasColor> palette;
    std::unordered_map<CanvasColor, int> index;
    std::vector<int> rows;
    for (int y = 0; y < c.h; ++y) rows.push_back(y);
    if (layout.interlaced) {
        rows.clear();
        // Four passes over the rows: a picture 8 high is stored as rows 0, 4, 2, 6, 1, 3, 5, 7.
        // The palette follows this order too.
        constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kStart[pass]; y < c.h; y += kStep[pass]) rows.push_back(y);
        }
    }
    std::vector<int> indexes;
    for (int y : rows) {
        for (int x = 0; x < c.w; ++x) {
            const CanvasColor p = c.Get(x, y) & 0xFFFFFF;
            auto [it, fresh] = index.emplace(p, static_cast<int>(palette.size()));
            if (fresh) palette.push_back(p);
            indexes.push_back(it->second);
        }
    }
    if (palette.size() > 256) return {};
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    // LZW in a GIF starts at code size 2 or more, even when the colour table has two entries.
    const int min_size = bits < 2 ? 2 : bits;

    std::string out = "GIF89a";
    AppendLe16(out,
               static_cast<uint32_t>(layout.screen_w > 0 ? layout.screen_w : layout.left + c.w));
    AppendLe16(out,
               static_cast<uint32_t>(layout.screen_h > 0 ? layout.screen_h : layout.top + c.h));
    out += static_cast<char>(0xF0 | (bits - 1));  // a global table of 2^bits colours
    out += '\0';
    out += '\0';
    for (int i = 0; i < (1 << bits); ++i) {
        const CanvasColor p = i < static_cast<int>(palette.size()) ? palette[size_t(i)] : 0;
        out += static_cast<char>((p >> 16) & 255);
        out += static_cast<char>((p >> 8) & 255);
        out += static_cast<char>(p & 255);
    }
    // The test against 0xFFFFFFFF is needed because the masked value alone would match white.
    if (auto t = index.find(layout.transparent & 0xFFFFFF);
        layout.transparent != 0xFFFFFFFF && t != index.end()) {
        // The length is given because the zero bytes would otherwise end the string early.
        out += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        out += static_cast<char>(t->second);
        out += '\0';
    }
    out += '\x2C';
    AppendLe16(out, static_cast<uint32_t>(layout.left));
    AppendLe16(out, static_cast<uint32_t>(layout.top));
    AppendLe16(out, static_cast<uint32_t>(c.w));
    AppendLe16(out, static_cast<uint32_t>(c.h));
    out += static_cast<char>(layout.interlaced ? 0x40 : 0);
    out += static_cast<char>(min_size);
    out += Compress(indexes, min_size);
    return out + '\x3B';
}

bool WriteGif(const std::filesystem::path& path, const Canvas& c, const GifLayout& layout) {
    // Encoding comes first, so a picture that fails leaves neither folder nor file behind.
    const std::string bytes = EncodeGif(c, layout);
    return !bytes.empty() && (!path.has_parent_path() || MakeFolders(path.parent_path())) &&
           WriteFileAtomic(path, bytes);
}

}  // namespace kz

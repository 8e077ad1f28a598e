/*
 * Decodes the first image of a GIF into an RgbaPixels the size of the whole screen, in 0xAARRGGBB
 * words. DecodeGif has ReadPictureSize check the bytes, then moves one offset through the colour
 * table, the extension blocks (for the transparent index) and the image header. The joined
 * sub-blocks go to DecodeLzw, which turns codes into colour indices and hands them one at a time
 * to ImagePlacer; that keeps the position, the interlace order and the colour lookup. Header
 * problems return no picture, while code data that stops early still yields one, its remaining
 * pixels transparent.
 */
#include "platform/draw2d/gif_reader.h"

#include <array>

#include "platform/draw2d/picture_headers.h"

namespace kz {
namespace {

constexpr int32_t kMaxCodes = 4096;  // codes of at most 12 bits

std::optional<RgbaPixels> Refuse(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return std::nullopt;
}

// A colour table: entries of red, green, blue.
struct Palette {
    std::array<uint32_t, 256> colours{};
    int32_t count = 0;
};

// Reads a colour table of 2 << (flags & 7) entries at `at`; false when the file ends first.
bool ReadPalette(std::span<const uint8_t> b, size_t& at, uint32_t flags, Palette& out) {
    // From 2 to 256 entries, so the fixed array can hold them. A table that was never read keeps
    // count 0, which DecodeGif tests for.
    out.count = 2 << (flags & 7);
    const size_t bytes = 3 * static_cast<size_t>(out.count);
    if (at > b.size() || bytes > b.size() - at) return false;
    for (int32_t i = 0; i < out.count; ++i) {
        const size_t c = at + 3 * static_cast<size_t>(i);
        out.colours[static_cast<size_t>(i)] =
            0xFF000000u | (uint32_t{b[c]} << 16) | (uint32_t{b[c + 1]} << 8) | b[c + 2];
    }
    at += bytes;
    return true;
}

// The data of the sub-blocks from `at` joined, up to the empty block or the end of the file.
std::vector<uint8_t> JoinSubBlocks(std::span<const uint8_t> b, size_t at) {
    std::vector<uint8_t> data;
    while (at < b.size() && b[at] != 0) {
        const size_t n = b[at++];
        // A last block cut off by the end of the file gives what it has.
        const size_t take = n < b.size() - at ? n : b.size() - at;
        data.insert(data.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(at + take));
        at += take;
    }
    return data;
}

// The image rows in the order an interlaced picture stores them.
std::vector<int32_t> RowOrder(int32_t height, bool interlaced) {
    std::vector<int32_t> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int32_t y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // Ten rows come out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    constexpr int32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int32_t y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    }
    return rows;
}

// Where each decoded colour index of one image goes on the screen.
class ImagePlacer {
public:
    ImagePlacer(RgbaPixels& screen, const Palette& palette, int32_t transparent, int32_t left,
                int32_t top, int32_t width, int32_t height, bool interlaced)
        : screen_(screen),
          palette_(palette),
          transparent_(transparent),
          left_(left),
          top_(top),
          width_(width),
          total_(static_cast<int64_t>(width) * height),
          rows_(RowOrder(height, interlaced)) {}

    // An image of zero width or height is full from the start, so Put never divides by a zero
    // width.
    bool Full() const { return placed_ >= total_; }

    void Put(uint32_t index) {
        if (Full()) return;
        const int64_t x = left_ + placed_ % width_;
        const int64_t y = top_ + rows_[static_cast<size_t>(placed_ / width_)];
        // Counted before the bounds test: a pixel off the screen still uses up its place in the
        // image. Left and top come from unsigned fields, so only the far edges need testing.
        ++placed_;
        if (x >= screen_.width || y >= screen_.height) return;
        uint32_t colour = 0xFF000000u;  // an index past the table is black
        if (static_cast<int32_t>(index) == transparent_) {
            colour = 0;
        } else if (static_cast<int32_t>(index) < palette_.count) {
            colour = palette_.colours[index];
        }
        screen_.pixels[static_cast<size_t>(y * screen_.width + x)] = colour;
    }

private:
    RgbaPixels& screen_;
    const Palette& palette_;
    int32_t transparent_;
    int64_t left_, top_, width_, total_;
    std::vector<int32_t> rows_;
    int64_t placed_ = 0;
};

// Decodes the LZW codes of one image into the placer; stops at the end code, at a code
// that cannot be, or when the data or the image runs out.
void DecodeLzw(const std::vector<uint8_t>& data, int32_t min_size, ImagePlacer& out) {
    // With min_size 2, codes 0 to 3 are colours, 4 clears, 5 ends, and new strings start at 6 with
    // 3-bit codes.
    const int32_t clear = 1 << min_size;
    const int32_t end = clear + 1;
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    for (int32_t i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::array<uint8_t, kMaxCodes + 1> stack{};

    int32_t size = min_size + 1;
    int32_t next = clear + 2;
    int32_t old = -1;
    uint8_t first = 0;
    uint64_t bits = 0;
    int32_t bit_count = 0;
    size_t at = 0;
    while (!out.Full()) {
        while (bit_count < size && at < data.size()) {
            // Codes are packed from the low bits up and may span bytes, and sub-blocks too, which
            // is why those were joined first.
            bits |= uint64_t{data[at++]} << bit_count;
            bit_count += 8;
        }
        if (bit_count < size) return;
        int32_t code = static_cast<int32_t>(bits & ((1u << size) - 1));
        bits >>= size;
        bit_count -= size;

        // The old table entries need no wiping: codes above next are refused until they are
        // defined again.
        if (code == clear) {
            size = min_size + 1;
            next = clear + 2;
            old = -1;
            continue;
        }
        if (code == end) return;
        if (old < 0) {
            if (code >= clear) return;
            out.Put(static_cast<uint32_t>(code));
            old = code;
            first = static_cast<uint8_t>(code);
            continue;
        }
        const int32_t in = code;
        size_t depth = 0;
        if (code == next) {  // the code being defined: the last string and its first byte
            // Colours 1, 1, 1 can arrive as codes 1, 6 while 6 is still undefined: old is 1 and
            // first is 1, so code 6 puts 1, 1.
            stack[depth++] = first;
            code = old;
        } else if (code > next) {
            return;
        }
        // Each prefix is a lower code than its entry, so the walk ends at a plain colour. It
        // yields the string backwards, and the stack turns it round.
        while (code >= clear) {
            stack[depth++] = suffix[static_cast<size_t>(code)];
            code = prefix[static_cast<size_t>(code)];
        }
        first = static_cast<uint8_t>(code);
        stack[depth++] = first;
        while (depth > 0) out.Put(stack[--depth]);
        if (next < kMaxCodes) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(old);
            suffix[static_cast<size_t>(next)] = first;
            ++next;
            // With min_size 2, once 6 and 7 are defined next is 8, which 3 bits cannot hold, so
            // the following code is read with 4.
            if (next == (1 << size) && size < 12) ++size;
        }
        old = in;
    }
}

}  // namespace

std::optional<RgbaPixels> DecodeGif(std::span<const uint8_t> b, std::string* error) {
    const std::optional<PictureSize> size = ReadPictureSize(b, kPictureGif, error);
    if (!size) return std::nullopt;
    Palette global;
    size_t at = 13;
    if ((b[10] & 0x80) && !ReadPalette(b, at, b[10], global)) {
        return Refuse(error, "GIF colour table cut short");
    }
    int32_t transparent = -1;
    // The size check walked every block, so the first image is there and its header whole.
    while (at < b.size() && b[at] == 0x21) {
        const bool control = at + 6 < b.size() && b[at + 1] == 0xF9 && b[at + 2] >= 4;
        // A later control block replaces an earlier one; without its flag bit the index is -1,
        // which no colour matches.
        if (control) transparent = (b[at + 3] & 1) ? b[at + 6] : -1;
        at += 2;
        while (at < b.size() && b[at] != 0) at += 1u + b[at];
        ++at;
    }
    if (at + 10 > b.size() || b[at] != 0x2C) return Refuse(error, "GIF without an image");
    auto le16 = [&](size_t i) { return static_cast<int32_t>(b[i] | (b[i + 1] << 8)); };
    const int32_t left = le16(at + 1), top = le16(at + 3), w = le16(at + 5), h = le16(at + 7);
    const uint32_t flags = b[at + 9];
    at += 10;
    Palette local;
    if ((flags & 0x80) && !ReadPalette(b, at, flags, local)) {
        return Refuse(error, "GIF colour table cut short");
    }
    const Palette& palette = (flags & 0x80) ? local : global;
    if (palette.count == 0) return Refuse(error, "GIF without colours");
    if (at >= b.size()) return Refuse(error, "GIF image cut short");
    const int32_t min_size = b[at++];
    // At 11 the first codes already take 12 bits, the widest the tables hold.
    if (min_size < 1 || min_size > 11) return Refuse(error, "GIF code size makes no sense");

    RgbaPixels screen;
    screen.width = size->width;
    screen.height = size->height;
    // Zero is transparent, so parts of the screen the image does not cover stay clear.
    screen.pixels.assign(static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height), 0);
    ImagePlacer placer(screen, palette, transparent, left, top, w, h, (flags & 0x40) != 0);
    DecodeLzw(JoinSubBlocks(b, at), min_size, placer);
    return screen;
}

}  // namespace kz

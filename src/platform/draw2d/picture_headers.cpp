/*
 * Finds the format and the stated size of a picture from its leading bytes and block headers,
 * without decoding a pixel. The signature picks one format, the caller's set must allow it, and
 * that format's parser then walks the headers through a bounds-checked view of the bytes. Parsers
 * finish in one of two ways: a common range check on both sides, or a refusal that stores the
 * reason and returns nothing. Nothing is kept between calls.
 */
#include "platform/draw2d/picture_headers.h"

#include <cstring>

namespace kz {
namespace {

// The bytes of a picture file read from the front; every read past the end gives 0 and
// marks the reader short.
class HeaderBytes {
public:
    explicit HeaderBytes(std::span<const uint8_t> b) : b_(b) {}
    size_t size() const { return b_.size(); }
    // Comparing n with what is left after `at` avoids the sum at + n, which could wrap around for
    // large values and pass.
    bool Has(size_t at, size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    // A missing byte reads as 0, just like a stored 0, so parsers call Has where the difference
    // matters.
    uint32_t U8(size_t at) const { return Has(at, 1) ? b_[at] : 0; }
    // Low byte first: the bytes 40 01 give 0x0140, which is 320.
    uint32_t Le16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    uint32_t Le32(size_t at) const { return Le16(at) | (Le16(at + 2) << 16); }
    uint32_t Be16(size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    bool StartsWith(const char* text) const {
        const size_t n = std::strlen(text);
        // The length test comes first so that memcmp never reads past a file shorter than the
        // signature.
        return Has(0, n) && std::memcmp(b_.data(), text, n) == 0;
    }

private:
    std::span<const uint8_t> b_;
};

std::optional<PictureSize> Refuse(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return std::nullopt;
}

// Takes 64 bits so that sums and negated heights arrive here whole, before any narrowing.
bool SideOk(int64_t side) {
    return side >= 1 && side <= kMaxPictureSide;
}

std::optional<PictureSize> Sized(PictureFormats format, int64_t w, int64_t h, std::string* error) {
    if (!SideOk(w) || !SideOk(h)) return Refuse(error, "picture size makes no sense");
    // Both sides are within 1 to kMaxPictureSide by now, so the casts lose nothing.
    return PictureSize{format, static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

std::optional<PictureSize> BmpSize(const HeaderBytes& b, std::string* error) {
    // The info header follows the 14-byte file header and begins with its own size, which tells
    // the layouts apart. In a file that ends before it this reads 0 and is refused as unknown.
    const uint32_t info = b.Le32(14);
    if (info == 12) {  // the old core header: 16-bit sides
        if (!b.Has(14, 12)) return Refuse(error, "bitmap header cut short");
        const uint32_t bits = b.Le16(24);
        if (b.Le16(22) != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
            return Refuse(error, "bitmap header makes no sense");
        }
        return Sized(kPictureBmp, b.Le16(18), b.Le16(20), error);
    }
    if (info != 40 && info != 52 && info != 56 && info != 108 && info != 124) {
        return Refuse(error, "unknown bitmap header");
    }
    // The longer headers begin with the same 40 bytes, and every field read below lies within
    // them.
    if (!b.Has(14, 40)) return Refuse(error, "bitmap header cut short");
    const auto width = static_cast<int32_t>(b.Le32(18));
    const auto height = static_cast<int32_t>(b.Le32(22));  // below 0: rows stored top down
    const uint32_t bits = b.Le16(28);
    const uint32_t compression = b.Le32(30);
    const bool bits_ok =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Plain rows, run lengths of 8 or 4 bits, or bit fields of 16 and 32 bits; the formats
    // that wrap a JPEG or PNG are no bitmaps of ours.
    const bool packing_ok = compression == 0 || (compression == 1 && bits == 8) ||
                            (compression == 2 && bits == 4) ||
                            (compression == 3 && (bits == 16 || bits == 32));
    if (b.Le16(26) != 1 || !bits_ok || !packing_ok) {
        return Refuse(error, "bitmap header makes no sense");
    }
    // Widened before negating, because the lowest 32-bit value has no positive counterpart. A
    // height of -480 gives 480 rows; -2147483648 gives 2147483648, which Sized refuses.
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    return Sized(kPictureBmp, width, rows, error);
}

// Skips the sub-blocks of a GIF from `at` up to and past the empty one; false when the file
// ends first.
bool SkipSubBlocks(const HeaderBytes& b, size_t& at) {
    // Each sub-block is a count byte and that many data bytes. With 03 a b c 00 at 20, `at` goes
    // to 24, then to 25, and the result is true. A count reaching past the end makes the next Has
    // fail.
    while (b.Has(at, 1)) {
        const uint32_t n = b.U8(at);
        at += 1 + n;
        if (n == 0) return true;
    }
    return false;
}

std::optional<PictureSize> GifSize(const HeaderBytes& b, std::string* error) {
    if (!b.Has(0, 13)) return Refuse(error, "GIF header cut short");
    int64_t width = b.Le16(6), height = b.Le16(8);
    const uint32_t screen_flags = b.U8(10);
    size_t at = 13;
    // The colour table has 2^(n+1) entries of 3 bytes, n being the low three flag bits. For n = 7
    // that is 3 << 8 = 768 bytes, so the blocks start at 781.
    if (screen_flags & 0x80) at += size_t{3} << ((screen_flags & 7) + 1);
    int32_t images = 0;
    // Every block up to the trailer (a file that ends before it ends there): each image's
    // stated size counts, not only the first one's.
    while (b.Has(at, 1) && b.U8(at) != 0x3B) {
        const uint32_t kind = b.U8(at);
        if (kind == 0x21) {
            // An extension has an introducer and a label byte, then sub-blocks, so any kind of
            // extension can be skipped unread.
            at += 2;
            // Running out of data only ends the walk: images already met still give the file a
            // size.
            if (!SkipSubBlocks(b, at)) break;
        } else if (kind == 0x2C) {
            if (!b.Has(at, 10)) break;
            const int64_t left = b.Le16(at + 1), top = b.Le16(at + 3);
            const int64_t w = b.Le16(at + 5), h = b.Le16(at + 7);
            const uint32_t flags = b.U8(at + 9);
            if (!SideOk(w) || !SideOk(h)) return Refuse(error, "picture size makes no sense");
            // Only the first image may stand in for the screen, and one zero side replaces both. A
            // screen of 0 x 200 with an image 100 wide at left 10 gets width 110, and its height
            // becomes top + h.
            if (images++ == 0 && (width == 0 || height == 0)) {
                width = left + w;  // no screen size: the first image's extent
                height = top + h;
            }
            at += 10;
            if (flags & 0x80) at += size_t{3} << ((flags & 7) + 1);
            at += 1;  // the code size
            if (!SkipSubBlocks(b, at)) break;
        } else {
            return Refuse(error, "GIF block of no known kind");
        }
    }
    if (images == 0) return Refuse(error, "GIF without an image");
    // The screen is checked here too, also when it was derived: left 8000 plus width 8000 is over
    // the limit although each image side passed.
    return Sized(kPictureGif, width, height, error);
}

std::optional<PictureSize> JpegSize(const HeaderBytes& b, std::string* error) {
    // Starts after the two-byte start marker, which the signature test has already matched.
    size_t at = 2;
    while (true) {
        if (!b.Has(at, 2) || b.U8(at) != 0xFF) return Refuse(error, "JPEG header cut short");
        while (b.Has(at, 2) && b.U8(at + 1) == 0xFF) ++at;  // fill bytes
        const uint32_t marker = b.U8(at + 1);
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // Scan data, the end of the picture or a second start before any frame header means that
        // no size was found.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) {
            return Refuse(error, "JPEG without a frame header");
        }
        // The length counts its own two bytes. Refusing less than 2 rejects malformed segments,
        // and `at` moves forward on every pass.
        const uint32_t length = b.Be16(at);
        if (length < 2 || !b.Has(at, length)) return Refuse(error, "JPEG header cut short");
        // Markers C0 to CF are frame headers except C4, C8 and CC, which carry tables or are
        // reserved.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Eight bytes cover the length, the sample precision, the height, the width and the
            // component count. The height comes before the width, hence the offsets 3 and 5.
            if (length < 8) return Refuse(error, "JPEG header cut short");
            // A height of 0 is given later by a DNL marker, which nothing here reads.
            return Sized(kPictureJpeg, b.Be16(at + 5), b.Be16(at + 3), error);
        }
        at += length;
    }
}

std::optional<PictureSize> TgaSize(const HeaderBytes& b, std::string* error) {
    if (!b.Has(0, 18)) return Refuse(error, "not a picture");
    const uint32_t map_type = b.U8(1), type = b.U8(2), map_bits = b.U8(7), depth = b.U8(16);
    // The entry size of the colour map matters only when the header says there is a map.
    const bool map_bits_ok = map_bits == 15 || map_bits == 16 || map_bits == 24 || map_bits == 32;
    bool ok = map_type <= 1 && (b.U8(17) & 0xC0) == 0 && (map_type == 0 || map_bits_ok);
    switch (type) {
        case 1:
        case 9:  // colour-mapped
            // Types 9, 10 and 11 are the run-length forms of 1, 2 and 3 and obey the same rules. A
            // mapped picture needs a map with at least one entry.
            ok = ok && map_type == 1 && depth == 8 && b.Le16(5) >= 1;
            break;
        case 2:
        case 10:  // true colour
            ok = ok && (depth == 15 || depth == 16 || depth == 24 || depth == 32);
            break;
        case 3:
        case 11:  // grey
            ok = ok && depth == 8;
            break;
        default:
            ok = false;
    }
    if (!ok) return Refuse(error, "not a picture");
    return Sized(kPictureTga, b.Le16(12), b.Le16(14), error);
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::span<const uint8_t> bytes, PictureFormats formats,
                                           std::string* error) {
    const HeaderBytes b(bytes);
    if (b.size() == 0) return Refuse(error, "empty picture");
    PictureFormats found = 0;
    if (b.StartsWith("BM")) {
        found = kPictureBmp;
    } else if (b.StartsWith("GIF87a") || b.StartsWith("GIF89a")) {
        found = kPictureGif;
    } else if (b.StartsWith("\xFF\xD8\xFF")) {
        found = kPictureJpeg;
    } else if (formats & kPictureTga) {
        // TGA has no signature to match, so it is tried last, and its plausibility checks decide.
        return TgaSize(b, error);
    }
    if (found == 0) return Refuse(error, "not a picture");
    // A known format outside the caller's set gets its own reason, different from bytes that match
    // nothing.
    if ((formats & found) == 0) return Refuse(error, "a picture of a format not read here");
    switch (found) {
        case kPictureBmp:
            return BmpSize(b, error);
        case kPictureGif:
            return GifSize(b, error);
        default:
            return JpegSize(b, error);
    }
}

}  // namespace kz

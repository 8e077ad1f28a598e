// BMP and TGA file images: the check of what their headers promise, then the picture reader.
#include "platform/sprite/file_image.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/draw2d/picture.h"

namespace kz {
namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters: 0x34 0x12 gives
// 0x1234. Nothing is bounds-checked; the caller must have tested the length first.
uint32_t Le16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

bool Refuse(std::string* error, const char* why) {
    if (error != nullptr) *error = why;
    return false;
}

bool SideFits(int64_t side) {
    return side >= 1 && side <= kMaxPictureSide;
}

bool IsBmp(std::span<const uint8_t> b) {
    return b.size() >= 2 && b[0] == 'B' && b[1] == 'M';
}

// Each length test stands before the reads it covers: 14 + 12 bytes reach the old header's last
// field at 24, and a header of at least 40 reaches the palette count at 46.
bool CheckBmp(std::span<const uint8_t> b, std::string* error) {
    constexpr size_t kFileHeader = 14;
    if (b.size() < kFileHeader + 12) return Refuse(error, "BMP shorter than its headers");
    const uint32_t header = Le32(b, 14);
    const bool core = header == 12;  // the old header: 16-bit sides, 3-byte palette entries
    if (!core && header < 40) return Refuse(error, "BMP header of unknown size");
    if (b.size() < kFileHeader + header) return Refuse(error, "BMP shorter than its headers");
    int64_t width = 0, height = 0;
    uint32_t planes = 0, bits = 0, compression = 0, used = 0;
    if (core) {
        width = Le16(b, 18);
        height = Le16(b, 20);
        planes = Le16(b, 22);
        bits = Le16(b, 24);
    } else {
        // The sides are signed here; a negative height marks rows stored from the top down. Held
        // in 64 bits, even INT32_MIN has an absolute value for the size test below.
        width = static_cast<int32_t>(Le32(b, 18));
        height = static_cast<int32_t>(Le32(b, 22));
        planes = Le16(b, 26);
        bits = Le16(b, 28);
        compression = Le32(b, 30);
        used = Le32(b, 46);
    }
    if (planes != 1) return Refuse(error, "BMP with more than one plane");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Refuse(error, "BMP with unsupported bits per pixel");
    }
    const bool bitfields = compression == 3 && (bits == 16 || bits == 32);
    if (compression != 0 && !bitfields) return Refuse(error, "compressed BMP");
    if (!SideFits(width) || !SideFits(std::llabs(height))) {
        return Refuse(error, "BMP size makes no sense");
    }
    uint64_t palette = 0;
    if (bits <= 8) {
        // A count of 0 means the full palette, 256 entries at 8 bits. The old header has no count,
        // so it takes this path too, with 256 * 3 = 768 bytes.
        const uint64_t entries = used == 0 ? (1u << bits) : used;
        if (entries > (1u << bits)) return Refuse(error, "BMP with more colours than it can name");
        palette = entries * (core ? 3 : 4);
    }
    // Behind a 40-byte header the three 4-byte channel masks follow separately; a longer header is
    // taken to include them in its own size, so they are not counted twice.
    const uint64_t masks = bitfields && header == 40 ? 12 : 0;
    if (kFileHeader + header + masks + palette > b.size()) {
        return Refuse(error, "BMP palette past its end");
    }
    const uint64_t offset = Le32(b, 10);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    if (offset < kFileHeader + header || offset + stride * std::llabs(height) > b.size()) {
        return Refuse(error, "BMP pixels past its end");
    }
    return true;
}

bool CheckTga(std::span<const uint8_t> b, std::string* error) {
    constexpr size_t kHeader = 18;
    if (b.size() < kHeader) return Refuse(error, "neither BMP nor TGA: too short");
    const uint32_t id_length = b[0], map_type = b[1], type = b[2];
    const uint32_t map_length = Le16(b, 5), map_bits = b[7];
    const int64_t width = Le16(b, 12), height = Le16(b, 14);
    const uint32_t bits = b[16];
    if (map_type > 1) return Refuse(error, "neither BMP nor TGA: colour map type");
    // Only the run-length bit is dropped: type 10 gives base 2, while type 18 keeps its higher
    // bit, stays 18 and is refused.
    const uint32_t base = type & ~8u;  // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length
    if ((type != base && type != base + 8) || base < 1 || base > 3) {
        return Refuse(error, "neither BMP nor TGA: image type");
    }
    if ((base == 1 && (map_type != 1 || bits != 8)) || (base == 3 && bits != 8) ||
        (base == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32)) {
        return Refuse(error, "TGA with unsupported pixels");
    }
    if (map_type == 1 && map_bits != 15 && map_bits != 16 && map_bits != 24 && map_bits != 32) {
        return Refuse(error, "TGA with unsupported colour map");
    }
    if (!SideFits(width) || !SideFits(height)) return Refuse(error, "TGA size makes no sense");
    // A map counts even when the pixels are true colour, since it still lies before them. Entries
    // of 15 bits take 2 whole bytes.
    const uint64_t map_bytes =
        map_type == 1 ? static_cast<uint64_t>(map_length) * ((map_bits + 7) / 8) : 0;
    const uint64_t start = kHeader + id_length + map_bytes;
    const uint64_t pixel_bytes = (bits + 7) / 8;
    // 300 pixels of 24 bits need 900 bytes plain, but at best (300 + 127) / 128 = 3 packets of 4
    // bytes, 12 in all. Passing this lower bound does not prove that the packets fill the picture.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // A run-length packet holds up to 128 pixels in one count byte and one pixel.
    const uint64_t needed =
        type == base ? pixels * pixel_bytes : (pixels + 127) / 128 * (1 + pixel_bytes);
    if (start + needed > b.size()) return Refuse(error, "TGA pixels past its end");
    return true;
}

// The two source pixels a destination pixel of a linear scaling mixes, and the weight of
// the second in 256ths: pixel centres line up, so the same size copies every pixel as it is.
struct Tap {
    int32_t from = 0, to = 0;
    uint32_t weight = 0;
};
std::vector<Tap> LinearTaps(int32_t source, int32_t dest) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(dest, 0)));
    const int64_t last = static_cast<int64_t>(source - 1) << 8;
    for (int32_t i = 0; i < dest; ++i) {
        // The centre of destination pixel i in source pixels, in 256ths, less half a pixel.
        const int64_t at = std::clamp(
            (static_cast<int64_t>(2 * i + 1) * source << 8) / (2 * dest) - 128, int64_t{0}, last);
        Tap& t = taps[static_cast<size_t>(i)];
        t.from = static_cast<int32_t>(at >> 8);
        t.to = std::min(t.from + 1, source - 1);
        t.weight = static_cast<uint32_t>(at & 0xFF);
    }
    return taps;
}

}  // namespace

bool CheckFileImage(std::span<const uint8_t> bytes, std::string* error) {
    return IsBmp(bytes) ? CheckBmp(bytes, error) : CheckTga(bytes, error);
}

std::optional<ArgbImage> DecodeFileImage(std::span<const uint8_t> bytes, std::string* error) {
    if (!CheckFileImage(bytes, error)) return std::nullopt;
    SdlSurfacePtr decoded = DecodePicture(bytes, kKelmPictures, error);
    SdlSurfacePtr argb(
        decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!argb) {
        // When decoding itself failed, DecodePicture was already given `error`, so it is left
        // alone; only a failed conversion is described here.
        if (decoded && error != nullptr) {
            *error = std::string("picture cannot be converted: ") + SDL_GetError();
        }
        return std::nullopt;
    }
    ArgbImage image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb.get());
    for (int32_t y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are copied one by one
        // into the gapless layout that At indexes.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        std::copy_n(row, argb->w, image.pixels.begin() + static_cast<ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb.get());
    return image;
}

void KeyOpaqueBlack(ArgbImage& image) {
    for (uint32_t& p : image.pixels) {
        // Alpha takes part in the comparison, so 0xFE000000 stays as it is, and so does
        // 0xFF000001.
        if (p == 0xFF000000u) p = 0;
    }
}

ArgbImage ImageFromSurface(const Surface& picture) {
    ArgbImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.pixels.resize(static_cast<size_t>(picture.width()) *
                        static_cast<size_t>(picture.height()));
    // The OR forces alpha to 255 whatever the top byte held; the flat index reads the surface as
    // rows without gaps.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = picture.data()[i] | 0xFF000000u;
    return image;
}

Surface ScaledSurface(const ArgbImage& image, int32_t width, int32_t height) {
    Surface out(width, height);
    if (image.width <= 0 || image.height <= 0) return out;
    const std::vector<Tap> xs = LinearTaps(image.width, out.width());
    const std::vector<Tap> ys = LinearTaps(image.height, out.height());
    for (int32_t y = 0; y < out.height(); ++y) {
        const Tap& ty = ys[static_cast<size_t>(y)];
        const uint32_t* above = &image.pixels[static_cast<size_t>(ty.from) * image.width];
        const uint32_t* below = &image.pixels[static_cast<size_t>(ty.to) * image.width];
        Color* row = out.row(y);
        for (int32_t x = 0; x < out.width(); ++x) {
            const Tap& tx = xs[static_cast<size_t>(x)];
            Color c = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const auto channel = [shift](uint32_t px) { return (px >> shift) & 0xFFu; };
                const uint32_t top =
                    channel(above[tx.from]) * (256 - tx.weight) + channel(above[tx.to]) * tx.weight;
                const uint32_t bottom =
                    channel(below[tx.from]) * (256 - tx.weight) + channel(below[tx.to]) * tx.weight;
                const uint32_t mixed = (top * (256 - ty.weight) + bottom * ty.weight + 32768) >> 16;
                c |= mixed << shift;
            }
            row[x] = c;
        }
    }
    return out;
}

}  // namespace kz

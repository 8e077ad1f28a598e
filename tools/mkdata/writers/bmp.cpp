#include "mkdata/writers/bmp.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "mkdata/writers/bytes.h"
#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// File header and info header of a bottom-up BMP with `colors` palette entries.
std::string Headers(const Canvas& c, int bits, uint32_t colors, uint32_t image_bytes) {
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry: 54 with no palette, 54 + 1024 = 1078 with 256 colours.
    uint32_t offset = 14 + 40 + colors * 4;
    std::string out = "BM";
    AppendLe32(out, offset + image_bytes);
    AppendLe32(out, 0);
    AppendLe32(out, offset);
    AppendLe32(out, 40);
    AppendLe32(out, static_cast<uint32_t>(c.w));
    AppendLe32(out, static_cast<uint32_t>(c.h));
    AppendLe16(out, 1);
    AppendLe16(out, static_cast<uint32_t>(bits));
    AppendLe32(out, 0);  // no compression
    AppendLe32(out, image_bytes);
    AppendLe32(out, 2835);  // 72 dots per inch
    AppendLe32(out, 2835);
    AppendLe32(out, colors);
    AppendLe32(out, 0);
    return out;
}

// Rounds a row up to whole 32-bit units, as BMP requires. Three pixels at 24 bits are 72 bits: (72
// + 31) / 32 = 3 units, so 12 bytes for 9 bytes of colour.
size_t RowBytes(int w, int bits) {
    return ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
}

// Squared distance between two colours over red, green and blue; without the root it still ranks
// candidates correctly.
int Distance(CanvasColor a, CanvasColor b) {
    int dr = int((a >> 16) & 255) - int((b >> 16) & 255);
    int dg = int((a >> 8) & 255) - int((b >> 8) & 255);
    int db = int(a & 255) - int(b & 255);
    return dr * dr + dg * dg + db * db;
}

// 3 by 5 digit shapes, one row of three bits per entry, top row first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Empty bytes mean the encoder refused its arguments, so no file is touched.
    if (bytes.empty()) return false;
    if (path.has_parent_path() && !MakeFolders(path.parent_path())) return false;
    return WriteFileAtomic(path, bytes);
}

}  // namespace

// Negative sizes become 0. px is sized from the members w and h, so the class must declare both
// before px.
Canvas::Canvas(int width, int height, CanvasColor fill)
    : w(width > 0 ? width : 0),
      h(height > 0 ? height : 0),
      px(static_cast<size_t>(w) * static_cast<size_t>(h), fill & 0xFFFFFF) {}

CanvasColor Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

// Drops the top byte so that stored colours equal the masked keys EncodeBmpPalette looks up.
void Canvas::Put(int x, int y, CanvasColor c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c & 0xFFFFFF;
}

// Clips the rectangle to the canvas before looping; x + w and y + h are exclusive. With x = -2 and
// w = 5, columns 0 to 2 are filled.
void FillRect(Canvas& c, int x, int y, int w, int h, CanvasColor color) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, c.h); ++yy) {
        for (int xx = std::max(x, 0); xx < std::min(x + w, c.w); ++xx) c.Put(xx, yy, color);
    }
}

void OutlineRect(Canvas& c, int x, int y, int w, int h, CanvasColor color) {
    // Without this a width of 0 would make the lines run backwards to x - 1.
    if (w <= 0 || h <= 0) return;
    DrawLine(c, x, y, x + w - 1, y, color);
    DrawLine(c, x, y + h - 1, x + w - 1, y + h - 1, color);
    DrawLine(c, x, y, x, y + h - 1, color);
    DrawLine(c, x + w - 1, y, x + w - 1, y + h - 1, color);
}

// Bresenham's line in integers, both ends included. dy is kept negative so that one error term
// serves both axes. From (0, 0) to (3, 1) it paints (0, 0), (1, 0), (2, 1) and (3, 1).
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, CanvasColor color) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.Put(x0, y0, color);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void DrawCircle(Canvas& c, int cx, int cy, int r, CanvasColor color, bool filled) {
    if (r < 0) return;
    // r * r + r stands in for the square of r + 0.5, and inner is the same bound for r - 1. For r
    // = 2 the ring keeps squared distances above 2 and up to 6, so the corners at 8 are left out.
    int inner = (r - 1) * (r - 1) + (r - 1);
    int outer = r * r + r;
    for (int y = -r; y <= r; ++y) {
        for (int x = -r; x <= r; ++x) {
            int d = x * x + y * y;
            if (d <= outer && (filled || d > inner)) c.Put(cx + x, cy + y, color);
        }
    }
}

void DrawDigits(Canvas& c, int x, int y, const std::string& digits, CanvasColor color, int scale) {
    if (scale < 1) scale = 1;
    for (char ch : digits) {
        if (ch >= '0' && ch <= '9') {
            const uint8_t* rows = kDigits[ch - '0'];
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // The highest of the three bits is the left column: 6 paints the left and
                    // middle dots.
                    if (rows[row] & (4 >> col)) {
                        FillRect(c, x + col * scale, y + row * scale, scale, scale, color);
                    }
                }
            }
        }
        // Three dots plus a gap of one. Characters that are not digits also advance, leaving a
        // blank place.
        x += 4 * scale;
    }
}

std::string EncodeBmp24(const Canvas& c) {
    size_t row = RowBytes(c.w, 24);
    std::string out = Headers(c, 24, 0, static_cast<uint32_t>(row * c.h));
    for (int y = c.h - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < c.w; ++x) {
            CanvasColor p = c.Get(x, y);
            out += static_cast<char>(p & 255);
            out += static_cast<char>((p >> 8) & 255);
            out += static_cast<char>((p >> 16) & 255);
        }
        // Pads the row to the length the header was computed from.
        out.append(row - (out.size() - start), '\0');
    }
    return out;
}

std::string EncodeBmpPalette(const Canvas& c, int bits, std::vector<CanvasColor> palette) {
    if (bits != 1 && bits != 4 && bits != 8) return {};
    const size_t max_colors = size_t{1} << bits;
    std::unordered_map<CanvasColor, int> index;
    if (palette.empty()) {
        // Pictures are mostly runs of one colour: a colour like the one before needs no look-up.
        CanvasColor previous = 0;
        for (CanvasColor p : c.px) {
            if (palette.size() == max_colors) break;
            if (!palette.empty() && p == previous) continue;
            previous = p;
            if (index.emplace(p, static_cast<int>(palette.size())).second) palette.push_back(p);
        }
    } else {
        if (palette.size() > max_colors) palette.resize(max_colors);
        for (size_t i = 0; i < palette.size(); ++i) index.emplace(palette[i] & 0xFFFFFF, int(i));
    }
    if (palette.empty()) palette.push_back(0);
    CanvasColor last_colour = 0;
    int last_index = -1;
    auto lookup = [&](CanvasColor p) {
        if (p == last_colour && last_index >= 0) return last_index;
        last_colour = p;
        auto found = index.find(p);
        if (found != index.end()) return last_index = found->second;
        int best = 0;
        for (size_t i = 1; i < palette.size(); ++i) {
            if (Distance(p, palette[i]) < Distance(p, palette[size_t(best)])) best = int(i);
        }
        index.emplace(p, best);
        return last_index = best;
    };
    size_t row = RowBytes(c.w, bits);
    std::string out =
        Headers(c, bits, static_cast<uint32_t>(max_colors), static_cast<uint32_t>(row * c.h));
    for (size_t i = 0; i < max_colors; ++i) {
        CanvasColor p = i < palette.size() ? palette[i] : 0;
        out += static_cast<char>(p & 255);
        out += static_cast<char>((p >> 8) & 255);
        out += static_cast<char>((p >> 16) & 255);
        out += '\0';
    }
    const int per_byte = 8 / bits;
    out.reserve(out.size() + row * static_cast<size_t>(c.h));
    for (int y = c.h - 1; y >= 0; --y) {
        const size_t start = out.size();
        out.append(row, '\0');
        const CanvasColor* from = c.px.data() + static_cast<size_t>(y) * static_cast<size_t>(c.w);
        for (int x = 0; x < c.w; ++x) {
            auto v = static_cast<unsigned>(lookup(from[x]));
            int shift = 8 - bits * (x % per_byte + 1);
            out[start + static_cast<size_t>(x / per_byte)] |= static_cast<char>(v << shift);
        }
    }
    return out;
}

bool WriteBmp24(const std::filesystem::path& path, const Canvas& c) {
    return WriteBytes(path, EncodeBmp24(c));
}

// Returns false for an unsupported depth, because the encoder then gives no bytes.
bool WriteBmpPalette(const std::filesystem::path& path, const Canvas& c, int bits,
                     std::vector<CanvasColor> palette) {
    return WriteBytes(path, EncodeBmpPalette(c, bits, std::move(palette)));
}

}  // namespace kz

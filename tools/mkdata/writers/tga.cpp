#include "mkdata/writers/tga.h"

#include "mkdata/writers/bytes.h"
#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

constexpr size_t kMaxRun = 128;  // pixels of one run-length packet

// One pixel as TGA stores it, packed: blue, green, red and, with alpha, the alpha, from the
// lowest byte up.
uint32_t PixelBytes(const Canvas& c, int x, int y, TgaForm form,
                    const std::vector<uint8_t>& alpha) {
    const CanvasColor p = c.Get(x, y);
    uint32_t packed = (p & 255) | (((p >> 8) & 255) << 8) | (((p >> 16) & 255) << 16);
    if (form.alpha) {
        const size_t at =
            static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x);
        packed |= static_cast<uint32_t>(at < alpha.size() ? alpha[at] : 255) << 24;
    }
    return packed;
}

void AppendPixel(std::string& out, uint32_t packed, TgaForm form) {
    for (int i = 0; i < (form.alpha ? 4 : 3); ++i)
        out += static_cast<char>((packed >> (8 * i)) & 255);
}

}  // namespace

std::string EncodeTga(const Canvas& c, TgaForm form, const std::vector<uint8_t>& alpha) {
    std::string out;
    out += '\0';  // no image id
    out += '\0';  // no colour map
    out += static_cast<char>(form.rle ? 10 : 2);
    out.append(5, '\0');  // no colour map: first entry, length and entry size
    AppendLe16(out, 0);   // x origin
    AppendLe16(out, 0);   // y origin
    AppendLe16(out, static_cast<uint32_t>(c.w));
    AppendLe16(out, static_cast<uint32_t>(c.h));
    out += static_cast<char>(form.alpha ? 32 : 24);
    out += static_cast<char>(form.alpha ? 8 : 0);  // alpha bits; rows from the bottom
    std::vector<uint32_t> row(static_cast<size_t>(c.w));
    for (int y = c.h - 1; y >= 0; --y) {
        for (int x = 0; x < c.w; ++x)
            row[static_cast<size_t>(x)] = PixelBytes(c, x, y, form, alpha);
        if (!form.rle) {
            for (uint32_t p : row) AppendPixel(out, p, form);
            continue;
        }
        // Runs of one pixel repeated, and raw packets between them.
        for (size_t x = 0; x < row.size();) {
            size_t run = 1;
            while (x + run < row.size() && run < kMaxRun && row[x + run] == row[x]) ++run;
            if (run > 1) {
                out += static_cast<char>(0x80 | (run - 1));
                AppendPixel(out, row[x], form);
                x += run;
                continue;
            }
            size_t raw = 1;
            while (x + raw < row.size() && raw < kMaxRun &&
                   (x + raw + 1 >= row.size() || row[x + raw] != row[x + raw + 1])) {
                ++raw;
            }
            out += static_cast<char>(raw - 1);
            for (size_t i = 0; i < raw; ++i) AppendPixel(out, row[x + i], form);
            x += raw;
        }
    }
    return out;
}

bool WriteTga(const std::filesystem::path& path, const Canvas& c, TgaForm form,
              const std::vector<uint8_t>& alpha) {
    if (path.has_parent_path() && !MakeFolders(path.parent_path())) return false;
    return WriteFileAtomic(path, EncodeTga(c, form, alpha));
}

}  // namespace kz

#include "mkdata/writers/tga.h"

#include "mkdata/writers/bytes.h"
#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

constexpr size_t kMaxRun = 128;  // pixels of one run-length packet

// One pixel as TGA stores it: blue, green, red and, with alpha, the alpha.
std::string PixelBytes(const Canvas& c, int x, int y, TgaForm form,
                       const std::vector<uint8_t>& alpha) {
    const CanvasColor p = c.Get(x, y);
    std::string out;
    out += static_cast<char>(p & 255);
    out += static_cast<char>((p >> 8) & 255);
    out += static_cast<char>((p >> 16) & 255);
    if (form.alpha) {
        const size_t at =
            static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x);
        out += static_cast<char>(at < alpha.size() ? alpha[at] : 255);
    }
    return out;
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
    for (int y = c.h - 1; y >= 0; --y) {
        std::vector<std::string> row;
        for (int x = 0; x < c.w; ++x) row.push_back(PixelBytes(c, x, y, form, alpha));
        if (!form.rle) {
            for (const std::string& p : row) out += p;
            continue;
        }
        // Runs of one pixel repeated, and raw packets between them.
        for (size_t x = 0; x < row.size();) {
            size_t run = 1;
            while (x + run < row.size() && run < kMaxRun && row[x + run] == row[x]) ++run;
            if (run > 1) {
                out += static_cast<char>(0x80 | (run - 1));
                out += row[x];
                x += run;
                continue;
            }
            size_t raw = 1;
            while (x + raw < row.size() && raw < kMaxRun &&
                   (x + raw + 1 >= row.size() || row[x + raw] != row[x + raw + 1])) {
                ++raw;
            }
            out += static_cast<char>(raw - 1);
            for (size_t i = 0; i < raw; ++i) out += row[x + i];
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

// Pictures drawn by code and written as BMP files: 24-bit, and 8-, 4- and 1-bit with a palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// 0x00RRGGBB; the top byte is ignored when writing.
using CanvasColor = uint32_t;
constexpr CanvasColor MakeRgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
           static_cast<uint32_t>(b & 255);
}

// A picture of w by h pixels, row by row from the top.
struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<CanvasColor> px;

    Canvas() = default;
    Canvas(int width, int height, CanvasColor fill = 0);
    CanvasColor Get(int x, int y) const;    // 0 outside
    void Put(int x, int y, CanvasColor c);  // ignored outside
};

// Drawing; every shape is clipped to the canvas.
void FillRect(Canvas& c, int x, int y, int w, int h, CanvasColor color);
void OutlineRect(Canvas& c, int x, int y, int w, int h, CanvasColor color);
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, CanvasColor color);
void DrawCircle(Canvas& c, int cx, int cy, int r, CanvasColor color, bool filled);
// Decimal digits in a 3 by 5 pixel font scaled by `scale`, top left at (x, y).
void DrawDigits(Canvas& c, int x, int y, const std::string& digits, CanvasColor color, int scale = 1);

// The BMP file image (bottom-up rows, padded to 4 bytes).
std::string EncodeBmp24(const Canvas& c);
// A palette BMP of 8, 4 or 1 bits per pixel. An empty palette is built from the picture's
// own colours in order of appearance; a colour missing from the palette (or more colours
// than 2^bits) takes the nearest palette entry.
std::string EncodeBmpPalette(const Canvas& c, int bits, std::vector<CanvasColor> palette = {});

// The same written to a file (parent folders made); false on failure.
bool WriteBmp24(const std::filesystem::path& path, const Canvas& c);
bool WriteBmpPalette(const std::filesystem::path& path, const Canvas& c, int bits,
                     std::vector<CanvasColor> palette = {});

}  // namespace kz

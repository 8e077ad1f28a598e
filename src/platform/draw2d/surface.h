// Our 32-bit pixel buffer (0x00RRGGBB) and the fills, copies and lines drawn into it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kz {

// A colour as 0x00RRGGBB.
using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) |
           static_cast<Color>(b & 255);
}
constexpr int RedOf(Color c) {
    return (c >> 16) & 255;
}
constexpr int GreenOf(Color c) {
    return (c >> 8) & 255;
}
constexpr int BlueOf(Color c) {
    return c & 255;
}

// A rectangle in pixels: left, top, width, height. Empty when width or height is <= 0.
struct Rect {
    int32_t x = 0, y = 0, w = 0, h = 0;

    constexpr int32_t right() const { return x + w; }
    constexpr int32_t bottom() const { return y + h; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles (empty when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

// A picture in memory. The top byte of every pixel is kept 0. Copying copies the pixels.
class Surface {
public:
    Surface() = default;
    Surface(int32_t width, int32_t height, Color fill = 0)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // Row y (0 <= y < height), width() pixels long.
    Color* row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const Color* row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    Color* data() { return pixels_.data(); }
    const Color* data() const { return pixels_.data(); }

    // A point outside the surface reads 0 and is not written.
    Color Pixel(int32_t x, int32_t y) const { return bounds().Contains(x, y) ? row(y)[x] : 0; }
    void SetPixel(int32_t x, int32_t y, Color c) {
        if (bounds().Contains(x, y)) row(y)[x] = c & 0xFFFFFF;
    }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Color> pixels_;
};

// How a copy treats the source's pixels: all copied, or exact black (0, 0, 0) left out.
enum class BlitMode { Plain, KeyedBlack };

// Every drawing call below clips at every edge of the source and the destination: any
// rectangle and any position are safe, and what lies outside is simply not drawn.

void Fill(Surface& dst, Color color);
void FillRect(Surface& dst, const Rect& rect, Color color);

// Copies `src_rect` of `src` (the whole picture when absent) with its top-left corner at
// (x, y) of `dst`. A source rectangle reaching outside `src` copies only its part inside.
void Blit(Surface& dst, int32_t x, int32_t y, const Surface& src, BlitMode mode = BlitMode::Plain,
          std::optional<Rect> src_rect = std::nullopt);

// Copies `src_rect` of `src` scaled to fill `dst_rect` (nearest pixel).
void StretchBlit(Surface& dst, const Rect& dst_rect, const Surface& src,
                 std::optional<Rect> src_rect = std::nullopt, BlitMode mode = BlitMode::Plain);

// The same, drawing only inside `clip` (nested controls of a window).
void StretchBlit(Surface& dst, const Rect& dst_rect, const Surface& src,
                 std::optional<Rect> src_rect, BlitMode mode, const Rect& clip);

// A one-pixel line from (x1, y1) to (x2, y2), both ends included (only inside `clip` when
// given).
void DrawLine(Surface& dst, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color,
              std::optional<Rect> clip = std::nullopt);

// The one-pixel outline just inside `rect`.
void DrawRectOutline(Surface& dst, const Rect& rect, Color color);

// The pixels of `rect` of `src` as a new surface (clipped to `src`).
Surface Crop(const Surface& src, const Rect& rect);

}  // namespace kz

// Text drawn into surfaces with the CJK font: UTF-8 at a point, in a colour, sized in points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/draw2d/surface.h"

namespace kz {

// The font file of every text (a setting). Default: the WenQuanYi Micro Hei file.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
void SetFontFile(const std::filesystem::path& file);
std::filesystem::path FontFile();

// The size of the system's standard dialog font.
inline constexpr double kSystemFontPoints = 9.0;

// How a text is set: size in points (at 96 dots per inch, so 9 points are 12 pixels) and
// weight. Every font face the game names (宋体, 黑体, Verdana) is drawn with the one font file.
struct TextStyle {
    double points = kSystemFontPoints;
    bool bold = false;
};

// Draws `text` with the top-left corner of its line box at (x, y), antialiased over what is
// there, clipped to the surface. Returns the width drawn in pixels. A font that cannot be
// opened draws nothing and returns 0.
int32_t DrawText(Surface& dst, int32_t x, int32_t y, std::string_view text, Color color,
                 TextStyle style = {});

// The same, drawing only inside `clip`.
int32_t DrawText(Surface& dst, int32_t x, int32_t y, std::string_view text, Color color,
                 TextStyle style, const Rect& clip);

// One rendered text: its coverage 0..255 per pixel, rows from the top.
struct TextMask {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> alpha;
};
// The coverage DrawText draws for `text` in the style, from the cache of rendered texts; it
// stays valid until the next text is rendered. Nullptr for an empty text or when the font
// cannot be opened.
const TextMask* RenderTextMask(std::string_view text, TextStyle style = {});

// The cache keeps the texts drawn last, up to a thousand of them and this much coverage.
inline constexpr size_t kRenderedTextBytes = size_t{2} << 20;
// The coverage it holds now, in bytes.
size_t RenderedTextBytes();

// The width of `text` in pixels, and the height of one line, in the style.
int32_t TextWidth(std::string_view text, TextStyle style = {});
int32_t LineHeight(TextStyle style = {});

// Closes every opened font and forgets the cached text pictures (tests; a font file change
// does it too).
void ResetFonts();

// The same, and the font library with them: at shutdown. A later text opens them again.
void CloseFonts();

}  // namespace kz

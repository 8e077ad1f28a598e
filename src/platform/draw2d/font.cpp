// Text through SDL2_ttf: fonts opened once per size and weight, rendered texts cached as
// coverage masks and tinted when drawn.
#include "platform/draw2d/font.h"

#include <SDL_ttf.h>

#include <cmath>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kz {
namespace {

constexpr size_t kMaskCacheSize = 1024;  // texts kept rendered, at most

struct FontState {
    std::filesystem::path file = kDefaultFontFile;
    bool ttf_started = false;
    std::map<std::pair<int32_t, bool>, TTF_Font*> fonts;  // by pixel size and weight
    // Most recently used first; the map points into the list.
    std::list<std::pair<std::string, TextMask>> masks;
    std::unordered_map<std::string, std::list<std::pair<std::string, TextMask>>::iterator> by_key;
    size_t mask_bytes = 0;  // the coverage the masks hold

    // A process that ends without CloseFonts closes them here.
    ~FontState() { Close(); }
    void Close() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        fonts.clear();
        masks.clear();
        by_key.clear();
        mask_bytes = 0;
    }
};

// Every opened font and cached text of the process.
FontState& State() {
    static FontState state;
    return state;
}

int32_t PixelSize(const TextStyle& style) {
    // Points at 96 dots per inch.
    const int32_t px = static_cast<int32_t>(std::lround(style.points * 96.0 / 72.0));
    return px < 1 ? 1 : px;
}

TTF_Font* OpenFont(const TextStyle& style) {
    FontState& st = State();
    if (!st.ttf_started) {
        // A failed start leaves no entry in the font map, so the next call tries again, unlike a
        // font file that failed to open.
        if (TTF_Init() != 0) return nullptr;
        st.ttf_started = true;
    }
    const auto key = std::make_pair(PixelSize(style), style.bold);
    if (auto it = st.fonts.find(key); it != st.fonts.end()) return it->second;
    // SDL_ttf counts its point size at 72 dots per inch, where a point is a pixel, so the pixel
    // size goes in directly.
    TTF_Font* font = TTF_OpenFont(st.file.string().c_str(), key.first);
    if (font && style.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    st.fonts[key] = font;  // a failure is remembered too, and not retried every frame
    return font;
}

const TextMask* RenderMask(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    FontState& st = State();
    std::string key = std::to_string(PixelSize(style)) + (style.bold ? "b" : "n") + '\n';
    key.append(text);
    if (auto it = st.by_key.find(key); it != st.by_key.end()) {
        st.masks.splice(st.masks.begin(), st.masks, it->second);
        return &it->second->second;
    }
    TTF_Font* font = OpenFont(style);
    if (!font) return nullptr;
    const std::string copy(text);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    TextMask mask;
    mask.width = argb->w;
    mask.height = argb->h;
    mask.alpha.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int32_t y = 0; y < argb->h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        for (int32_t x = 0; x < argb->w; ++x) {
            mask.alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(from[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    st.mask_bytes += mask.alpha.size();
    st.masks.emplace_front(key, std::move(mask));
    st.by_key[key] = st.masks.begin();
    // Bounded by their size as well as their number: a text that changes as it grows (a line
    // typed into a box, drawn whole) leaves a larger picture at each version, and a thousand
    // of those would fill the heap. The newest is kept whatever its size.
    while (st.masks.size() > 1 &&
           (st.masks.size() > kMaskCacheSize || st.mask_bytes > kRenderedTextBytes)) {
        st.mask_bytes -= st.masks.back().second.alpha.size();
        st.by_key.erase(st.masks.back().first);
        st.masks.pop_back();
    }
    return &st.masks.front().second;
}

}  // namespace

void SetFontFile(const std::filesystem::path& file) {
    // Neither cache key includes the file, so fonts and masks of the old one would still be found
    // if they were kept.
    ResetFonts();
    State().file = file.empty() ? std::filesystem::path(kDefaultFontFile) : file;
}

std::filesystem::path FontFile() {
    return State().file;
}

int32_t DrawText(Surface& dst, int32_t x, int32_t y, std::string_view text, Color color,
                 TextStyle style) {
    return DrawText(dst, x, y, text, color, style, dst.bounds());
}

int32_t DrawText(Surface& dst, int32_t x, int32_t y, std::string_view text, Color color,
                 TextStyle style, const Rect& clip) {
    const TextMask* mask = RenderMask(text, style);
    if (!mask) return 0;
    const Rect d = Intersect(Intersect({x, y, mask->width, mask->height}, dst.bounds()), clip);
    const int32_t r = RedOf(color), g = GreenOf(color), b = BlueOf(color);
    for (int32_t row = d.y; row < d.bottom(); ++row) {
        // Mask positions are relative to (x, y): with x = -5 and drawing from column 0, the first
        // coverage read is cover[5].
        const uint8_t* cover = mask->alpha.data() + static_cast<size_t>(row - y) * mask->width;
        Color* to = dst.row(row);
        for (int32_t col = d.x; col < d.right(); ++col) {
            const int32_t a = cover[col - x];
            if (a == 0) continue;
            if (a == 255) {
                to[col] = color & 0xFFFFFF;
                continue;
            }
            const Color under = to[col];
            // With 200 under, 100 wanted and coverage 128, -12800 / 255 truncates to -50 and gives
            // 150. The difference is signed, so darkening works like lightening.
            const int32_t nr = RedOf(under) + (r - RedOf(under)) * a / 255;
            const int32_t ng = GreenOf(under) + (g - GreenOf(under)) * a / 255;
            const int32_t nb = BlueOf(under) + (b - BlueOf(under)) * a / 255;
            to[col] = Rgb(nr, ng, nb);
        }
    }
    // The full width of the text, even when clipping hid part or all of it.
    return mask->width;
}

const TextMask* RenderTextMask(std::string_view text, TextStyle style) {
    return RenderMask(text, style);
}

int32_t TextWidth(std::string_view text, TextStyle style) {
    if (text.empty()) return 0;
    TTF_Font* font = OpenFont(style);
    if (!font) return 0;
    int w = 0, h = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

int32_t LineHeight(TextStyle style) {
    TTF_Font* font = OpenFont(style);
    // Without a font the pixel size stands in, so a line still has a height of at least 1.
    return font ? TTF_FontHeight(font) : PixelSize(style);
}

size_t RenderedTextBytes() {
    return State().mask_bytes;
}

void ResetFonts() {
    State().Close();
}

void CloseFonts() {
    FontState& st = State();
    st.Close();
    // Fonts are closed before the library shuts down, and the cleared flag makes OpenFont start it
    // again.
    if (st.ttf_started) TTF_Quit();
    st.ttf_started = false;
}

}  // namespace kz

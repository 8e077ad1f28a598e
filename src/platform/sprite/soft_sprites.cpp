// The software target's sprites. Which of SDL's blends a copy takes, and its arithmetic, are
// SDL's own: a copy at the picture's size without modulation blends by the picture's alpha
// with shifts by 8; a modulated copy multiplies and blends with divisions by 255; a scaled
// copy samples the pixel under each target pixel's centre and blends with divisions by 255,
// except one without modulation that crosses the target's edge, which SDL scales aside and
// then copies at its size. Rows are blended four pixels at a time where SSE2 is there.
#include "platform/sprite/soft_sprites.h"

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sprite/device.h"

namespace kz {

namespace {

constexpr uint32_t kRgb = 0xFFFFFFu;

// x / 255, exact for 0 <= x <= 255 * 255.
constexpr uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

constexpr uint32_t Channel(uint32_t px, int shift) {
    return (px >> shift) & 0xFFu;
}

// A pixel over the target by its own alpha, no modulation: an opaque one copied, a clear one
// left out, the rest each channel s * a / 256 + d * (255 - a) / 256, both cut down.
uint32_t BlendOwnAlpha(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s & kRgb;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        out |= (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// The modulating blend: each channel and the alpha multiplied by the tint's, the colour then
// by that alpha and the target by its complement, every product divided by 255. With alpha
// 255 it gives the modulated colour, with alpha 0 the target as it was; a white tint leaves
// the picture's values as they are.
uint32_t BlendModulated(uint32_t s, uint32_t d, const Tint& t) {
    const uint32_t a = Div255((s >> 24) * t.a);
    const uint32_t keep = 255 - a;
    const uint32_t r = Div255(Div255(Channel(s, 16) * t.r) * a) + Div255(keep * Channel(d, 16));
    const uint32_t g = Div255(Div255(Channel(s, 8) * t.g) * a) + Div255(keep * Channel(d, 8));
    const uint32_t b = Div255(Div255(Channel(s, 0) * t.b) * a) + Div255(keep * Channel(d, 0));
    return (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// The same on eight 16-bit channels (two pixels, blue, green, red, alpha each).
__m128i Div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha channel in all four of its channels.
__m128i SpreadAlpha(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}

__m128i ModulatedHalf(__m128i s, __m128i d, __m128i tint) {
    const __m128i m = Div255x8(_mm_mullo_epi16(s, tint));
    const __m128i a = SpreadAlpha(m);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(m, a)), Div255x8(_mm_mullo_epi16(d, keep)));
}

__m128i OwnAlphaHalf(__m128i s, __m128i d) {
    const __m128i a = SpreadAlpha(s);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

// Four pixels through a blend of two pixels in 16-bit channels, their top byte cleared.
template <class Half>
__m128i FourPixels(__m128i s, __m128i d, Half half) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(kRgb)));
}

__m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

// Rows of `n` source pixels over `n` target pixels.

// A picture whose alphas are all 0 or 255, no modulation: the opaque pixels copied.
void CopyOpaqueRow(uint32_t* to, const uint32_t* from, int32_t n) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgb));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(from + i);
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero);
        Store(to + i, _mm_or_si128(_mm_and_si128(clear, Load(to + i)),
                                   _mm_andnot_si128(clear, _mm_and_si128(s, rgb))));
    }
#endif
    for (; i < n; ++i) {
        if ((from[i] >> 24) != 0) to[i] = from[i] & kRgb;
    }
}

void OwnAlphaRow(uint32_t* to, const uint32_t* from, int32_t n) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(from + i), d = Load(to + i);
        const __m128i a = _mm_and_si128(s, alpha);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a, alpha);
        __m128i out = FourPixels(s, d, OwnAlphaHalf);
        // The opaque pixels copied and the clear ones left out, as the blend does not.
        out = _mm_or_si128(_mm_and_si128(opaque, _mm_and_si128(s, _mm_set1_epi32(kRgb))),
                           _mm_andnot_si128(opaque, out));
        Store(to + i, _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out)));
    }
#endif
    for (; i < n; ++i) to[i] = BlendOwnAlpha(from[i], to[i]);
}

void ModulatedRow(uint32_t* to, const uint32_t* from, int32_t n, const Tint& t) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i tint = _mm_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    const auto half = [tint](__m128i s, __m128i d) { return ModulatedHalf(s, d, tint); };
    for (; i + 4 <= n; i += 4) Store(to + i, FourPixels(Load(from + i), Load(to + i), half));
#endif
    for (; i < n; ++i) to[i] = BlendModulated(from[i], to[i], t);
}

bool IsWhite(const Tint& t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// A copy at the picture's size: `src` moved to (x, y), cut to the target and to each row's
// pixels that are not clear.
void DrawUnscaled(Surface& target, const SoftPicture& picture, const Rect& src, int32_t x,
                  int32_t y, const Tint& tint) {
    const Rect shown = Intersect(Rect{x, y, src.w, src.h}, target.bounds());
    if (shown.empty()) return;
    const bool white = IsWhite(tint);
    for (int32_t ty = shown.y; ty < shown.bottom(); ++ty) {
        const int32_t sy = src.y + (ty - y);
        const SoftPicture::Span span = picture.rows[static_cast<size_t>(sy)];
        // Source columns of this row that reach the target and hold something.
        const int32_t from = std::max(src.x + (shown.x - x), span.from);
        const int32_t to = std::min(src.x + (shown.right() - x), span.to);
        if (from >= to) continue;
        const uint32_t* s = picture.pixels.data() + static_cast<size_t>(sy) * picture.width + from;
        uint32_t* d = target.row(ty) + x + (from - src.x);
        if (!white) {
            ModulatedRow(d, s, to - from, tint);
        } else if (picture.two_alphas) {
            CopyOpaqueRow(d, s, to - from);
        } else {
            OwnAlphaRow(d, s, to - from);
        }
    }
}

// A scaled copy: each target pixel takes the source pixel under its centre.
void DrawScaled(Surface& target, const SoftPicture& picture, const Rect& src, const Rect& to,
                const Tint& tint) {
    const Rect shown = Intersect(to, target.bounds());
    if (shown.empty()) return;
    // Inside the target SDL scales and blends in one pass, always with the modulating blend;
    // a copy crossing the edge is scaled aside first and then copied at its size.
    const bool own_alpha = IsWhite(tint) && shown != to;
    const uint64_t step_x = (static_cast<uint64_t>(src.w) << 16) / static_cast<uint64_t>(to.w);
    const uint64_t step_y = (static_cast<uint64_t>(src.h) << 16) / static_cast<uint64_t>(to.h);
    std::vector<int32_t> columns(static_cast<size_t>(shown.w));
    for (int32_t i = 0; i < shown.w; ++i) {
        const auto at = static_cast<uint64_t>(shown.x + i - to.x);
        columns[static_cast<size_t>(i)] =
            src.x + static_cast<int32_t>((step_x / 2 + at * step_x) >> 16);
    }
    std::vector<uint32_t> row(static_cast<size_t>(shown.w));
    for (int32_t ty = shown.y; ty < shown.bottom(); ++ty) {
        const auto at = static_cast<uint64_t>(ty - to.y);
        const int32_t sy = src.y + static_cast<int32_t>((step_y / 2 + at * step_y) >> 16);
        const uint32_t* from = picture.pixels.data() + static_cast<size_t>(sy) * picture.width;
        for (int32_t i = 0; i < shown.w; ++i)
            row[static_cast<size_t>(i)] = from[columns[static_cast<size_t>(i)]];
        uint32_t* d = target.row(ty) + shown.x;
        if (own_alpha) {
            OwnAlphaRow(d, row.data(), shown.w);
        } else {
            ModulatedRow(d, row.data(), shown.w, tint);
        }
    }
}

}  // namespace

SoftPicture::SoftPicture(int32_t w, int32_t h, std::vector<uint32_t> argb)
    : width(w), height(h), pixels(std::move(argb)), two_alphas(true), rows(static_cast<size_t>(h)) {
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * w;
        Span& span = rows[static_cast<size_t>(y)];
        span.from = w;
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            if (a != 0 && a != 255) two_alphas = false;
            if (a == 0) continue;
            span.from = std::min(span.from, x);
            span.to = x + 1;
        }
        if (span.to == 0) span.from = 0;
    }
}

void DrawSoftSprite(Surface& target, const SoftPicture& picture, const Rect& src, const Rect& to,
                    const Tint& tint) {
    if (src.empty() || to.empty() || tint.a == 0) return;
    if (src.w == to.w && src.h == to.h) {
        DrawUnscaled(target, picture, src, to.x, to.y, tint);
    } else {
        DrawScaled(target, picture, src, to, tint);
    }
}

}  // namespace kz

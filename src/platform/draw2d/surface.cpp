// Fills, copies and lines on our pixel buffer, clipped at every edge.
#include "platform/draw2d/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kz {

namespace {

// The overlap of (x, y, w, h) with (0, 0, limit_w, limit_h) in 64 bits, so that no rectangle
// from data can overflow on the way.
Rect ClipTo(int64_t x, int64_t y, int64_t w, int64_t h, int64_t limit_w, int64_t limit_h) {
    const int64_t x1 = std::max<int64_t>(x, 0), y1 = std::max<int64_t>(y, 0);
    // With x = -5, w = 20 and a limit of 100, the overlap runs from 0 to 15, so the result is 15
    // wide. Results lie within the limits and fit 32 bits again.
    const int64_t x2 = std::min(x + w, limit_w), y2 = std::min(y + h, limit_h);
    if (w <= 0 || h <= 0 || x2 <= x1 || y2 <= y1) return {};
    return {static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2 - x1),
            static_cast<int32_t>(y2 - y1)};
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    if (a.empty() || b.empty()) return {};
    // The far edges are summed in 64 bits, since x + w of a rectangle from data may pass the
    // 32-bit range. No overlap gives the all-zero Rect, never a negative size.
    const int64_t x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int64_t x2 = std::min<int64_t>(int64_t{a.x} + a.w, int64_t{b.x} + b.w);
    const int64_t y2 = std::min<int64_t>(int64_t{a.y} + a.h, int64_t{b.y} + b.h);
    if (x2 <= x1 || y2 <= y1) return {};
    return {static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2 - x1),
            static_cast<int32_t>(y2 - y1)};
}

void Fill(Surface& dst, Color color) {
    FillRect(dst, dst.bounds(), color);
}

void FillRect(Surface& dst, const Rect& rect, Color color) {
    const Rect r = Intersect(rect, dst.bounds());
    if (r.empty()) return;
    // Drops the top byte so that the surface keeps it 0.
    color &= 0xFFFFFF;
    for (int32_t y = r.y; y < r.bottom(); ++y) std::fill_n(dst.row(y) + r.x, r.w, color);
}

void Blit(Surface& dst, int32_t x, int32_t y, const Surface& src, BlitMode mode,
          std::optional<Rect> src_rect) {
    // The source part inside the source picture; the destination point moves along with
    // what the source cut off, then the destination cuts both.
    const Rect want = src_rect.value_or(src.bounds());
    // For a source rectangle at x = -3, 8 wide, copied to x = 10, the part inside starts at 0 and
    // is 5 wide, and dx becomes 13. Pixels so keep the places they would have had uncut.
    const Rect s = ClipTo(want.x, want.y, want.w, want.h, src.width(), src.height());
    if (s.empty()) return;
    const int64_t dx = int64_t{x} + (s.x - int64_t{want.x});
    const int64_t dy = int64_t{y} + (s.y - int64_t{want.y});
    const Rect d = ClipTo(dx, dy, s.w, s.h, dst.width(), dst.height());
    if (d.empty()) return;
    // What the destination cut off at the left or top is skipped in the source as well: dx = -4
    // gives d.x = 0, and reading starts 4 pixels further in.
    const int32_t sx = static_cast<int32_t>(s.x + (d.x - dx));
    const int32_t sy = static_cast<int32_t>(s.y + (d.y - dy));
    if (mode == BlitMode::Plain) {
        for (int32_t row = 0; row < d.h; ++row) {
            std::memcpy(dst.row(d.y + row) + d.x, src.row(sy + row) + sx,
                        static_cast<size_t>(d.w) * sizeof(Color));
        }
        return;
    }
    for (int32_t row = 0; row < d.h; ++row) {
        const Color* from = src.row(sy + row) + sx;
        Color* to = dst.row(d.y + row) + d.x;
        int32_t i = 0;
#if defined(__SSE2__)
        // Four pixels at a time: keep the destination where the source is black.
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= d.w; i += 4) {
            const __m128i src_px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i dst_px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
            // Each lane of the mask is all ones where the source pixel is 0. There the destination
            // pixel is kept, elsewhere the source pixel is taken. Loads and stores are unaligned
            // because a row may start at any pixel.
            const __m128i black = _mm_cmpeq_epi32(src_px, zero);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(to + i),
                _mm_or_si128(_mm_and_si128(black, dst_px), _mm_andnot_si128(black, src_px)));
        }
#endif
        // Continues at i: for a width of 10 the blocks above take 8 pixels and this loop the last
        // 2. Without SSE2 it does the whole row.
        for (; i < d.w; ++i) {
            const Color c = from[i];
            if (c != 0) to[i] = c;
        }
    }
}

void StretchBlit(Surface& dst, const Rect& dst_rect, const Surface& src,
                 std::optional<Rect> src_rect, BlitMode mode) {
    const Rect s = src_rect.value_or(src.bounds());
    // Equal sizes need no scaling, so the faster row copies of Blit give the same picture.
    if (s.w == dst_rect.w && s.h == dst_rect.h) {
        Blit(dst, dst_rect.x, dst_rect.y, src, mode, s);
        return;
    }
    StretchBlit(dst, dst_rect, src, s, mode, dst.bounds());
}

void StretchBlit(Surface& dst, const Rect& dst_rect, const Surface& src,
                 std::optional<Rect> src_rect, BlitMode mode, const Rect& clip) {
    const Rect s = src_rect.value_or(src.bounds());
    // Also keeps the divisions by dst_rect.w and dst_rect.h below away from zero.
    if (s.empty() || dst_rect.empty()) return;
    const Rect d = Intersect(Intersect(dst_rect, dst.bounds()), clip);
    if (d.empty()) return;
    for (int32_t y = d.y; y < d.bottom(); ++y) {
        // Measured from the unclipped dst_rect, so clipping hides pixels without shifting or
        // rescaling the rest. Two source rows over four destination rows give 0, 0, 1, 1. The
        // product is 64-bit because two 32-bit sizes may overflow.
        const int64_t fy = s.y + (int64_t{y} - dst_rect.y) * s.h / dst_rect.h;
        // The source rectangle is not cut beforehand, as that would change the scale. Positions
        // outside the source are skipped and leave the destination as it was.
        if (fy < 0 || fy >= src.height()) continue;
        const Color* from = src.row(static_cast<int32_t>(fy));
        Color* to = dst.row(y);
        for (int32_t x = d.x; x < d.right(); ++x) {
            const int64_t fx = s.x + (int64_t{x} - dst_rect.x) * s.w / dst_rect.w;
            if (fx < 0 || fx >= src.width()) continue;
            const Color c = from[fx];
            if (mode == BlitMode::Plain || c != 0) to[x] = c;
        }
    }
}

namespace {

// Cuts the line to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool ClipLine(double& x1, double& y1, double& x2, double& y2, const Rect& r) {
    const double dx = x2 - x1, dy = y2 - y1;
    // The part of the line inside runs from t0 to t1, where 0 is the first end and 1 the second.
    // Each edge can only narrow that range.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    // Distances to the left, right, top and bottom edges. The last pixel is right() - 1, so a cut
    // end lands on a drawable pixel.
    const double q[4] = {x1 - r.x, r.right() - 1 - x1, y1 - r.y, r.bottom() - 1 - y1};
    for (int i = 0; i < 4; ++i) {
        // A line parallel to this edge never crosses it: it is either wholly outside or not
        // limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line enters across this edge, a positive one that it leaves. From
        // x = -10 to 10 with the left edge at 0, t = -10 / -20 = 0.5, so the line starts halfway,
        // at x = 0.
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    // The second end goes first because it is computed from the original x1 and y1, which the
    // lines after it change.
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 += t0 * dx;
    y1 += t0 * dy;
    return true;
}

}  // namespace

void DrawLine(Surface& dst, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Color color,
              std::optional<Rect> clip) {
    const Rect area = Intersect(dst.bounds(), clip.value_or(dst.bounds()));
    if (area.empty()) return;
    // Ends within 4096 pixels of the area are walked as given, which keeps the exact pixel steps;
    // cutting rounds the ends and may shift them slightly.
    const Rect near{area.x - 4096, area.y - 4096, area.w + 8192, area.h + 8192};
    if (!near.Contains(x1, y1) || !near.Contains(x2, y2)) {
        // Far ends are cut to the area first, so no line walks millions of pixels.
        double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
        if (!ClipLine(fx1, fy1, fx2, fy2, area)) return;
        x1 = static_cast<int32_t>(std::lround(fx1));
        y1 = static_cast<int32_t>(std::lround(fy1));
        x2 = static_cast<int32_t>(std::lround(fx2));
        y2 = static_cast<int32_t>(std::lround(fy2));
    }
    // Bresenham; points outside the area are skipped.
    const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int32_t step_x = x1 < x2 ? 1 : -1, step_y = y1 < y2 ? 1 : -1;
    int32_t err = dx + dy;
    for (int32_t x = x1, y = y1;;) {
        if (area.Contains(x, y)) dst.row(y)[x] = color & 0xFFFFFF;
        // Tested after drawing, so the last point is included and a line of zero length still
        // draws one pixel.
        if (x == x2 && y == y2) break;
        // Both tests use the error from before this step, and both may pass, which makes a
        // diagonal step. From (0, 0) to (2, 1) the points are (0, 0), (1, 1) and (2, 1).
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += step_x;
        }
        if (e2 <= dx) {
            err += dx;
            y += step_y;
        }
    }
}

void DrawRectOutline(Surface& dst, const Rect& rect, Color color) {
    // Without this, a rectangle of width 0 would still get its one-pixel side columns.
    if (rect.empty()) return;
    // The edges overlap at the corners, which does no harm with one colour, and FillRect clips
    // each edge by itself.
    FillRect(dst, {rect.x, rect.y, rect.w, 1}, color);
    FillRect(dst, {rect.x, rect.bottom() - 1, rect.w, 1}, color);
    FillRect(dst, {rect.x, rect.y, 1, rect.h}, color);
    FillRect(dst, {rect.right() - 1, rect.y, 1, rect.h}, color);
}

Surface Crop(const Surface& src, const Rect& rect) {
    // The result has the size of the clipped part, so it may be smaller than `rect`, and its
    // origin is the first pixel inside `src`. With no overlap it is an empty surface and Blit
    // copies nothing.
    const Rect r = Intersect(rect, src.bounds());
    Surface out(r.w, r.h);
    Blit(out, 0, 0, src, BlitMode::Plain, r);
    return out;
}

}  // namespace kz

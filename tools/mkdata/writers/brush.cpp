#include "mkdata/writers/brush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kz {

void FillEllipse(Canvas& c, int cx, int cy, int rx, int ry, CanvasColor color) {
    if (rx < 0 || ry < 0) return;
    for (int y = -ry; y <= ry; ++y) {
        for (int x = -rx; x <= rx; ++x) {
            // The added half pixel blunts the tips: with both radii 2 the end rows are three
            // pixels wide, where a bare 2 would leave one.
            const double fx = rx > 0 ? double(x) / (rx + 0.5) : 0,
                         fy = ry > 0 ? double(y) / (ry + 0.5) : 0;
            if (fx * fx + fy * fy <= 1.0) c.Put(cx + x, cy + y, color);
        }
    }
}

void OutlineEllipse(Canvas& c, int cx, int cy, int rx, int ry, CanvasColor color) {
    // Enough steps that neighbours lie less than a pixel apart, which leaves no gaps in the
    // outline.
    const int steps = 8 * std::max(rx, ry) + 8;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        c.Put(cx + static_cast<int>(std::lround(std::cos(a) * rx)),
              cy + static_cast<int>(std::lround(std::sin(a) * ry)), color);
    }
}

void FillPolygon(Canvas& c, const std::vector<std::pair<int, int>>& points, CanvasColor color) {
    if (points.size() < 3) return;
    int top = points[0].second, bottom = top;
    for (const auto& p : points) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    for (int y = top; y <= bottom; ++y) {
        std::vector<double> xs;
        // A row is cut at its half height, where no whole-numbered point can lie, so corners are
        // not counted twice and level edges are skipped before the division.
        const double sy = y + 0.5;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            if ((a.second <= sy) == (b.second <= sy)) continue;
            xs.push_back(a.first + (sy - a.second) * (b.first - a.first) / (b.second - a.second));
        }
        std::sort(xs.begin(), xs.end());
        // A pixel is filled when its centre lies between a pair of crossings: 0 and 4 give x from
        // 0 to 3.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                 x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x) {
                c.Put(x, y, color);
            }
        }
    }
}

void ThickLine(Canvas& c, int x0, int y0, int x1, int y1, int width, CanvasColor color) {
    const int r = width / 2;
    // The extra step keeps a line of one point from dividing by zero.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        if (width <= 1) {
            c.Put(x, y, color);
        } else {
            FillRect(c, x - r, y - r, width, width, color);
        }
    }
}

CanvasColor Shade(CanvasColor color, int percent) {
    auto part = [&](int shift) {
        return std::clamp(static_cast<int>((color >> shift) & 255) * percent / 100, 0, 255);
    };
    const CanvasColor shaded = MakeRgb(part(16), part(8), part(0));
    // One or two channels may fall to 0; only when all three do is the near-black put in.
    return shaded == 0 ? MakeRgb(8, 8, 8) : shaded;
}

CanvasColor Blend(CanvasColor a, CanvasColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto part = [&](int shift) {
        const int pa = static_cast<int>((a >> shift) & 255),
                  pb = static_cast<int>((b >> shift) & 255);
        return static_cast<int>(std::lround(pa + (pb - pa) * t));
    };
    return MakeRgb(part(16), part(8), part(0));
}

Canvas Mirrored(const Canvas& c) {
    Canvas m(c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) m.Put(c.w - 1 - x, y, c.Get(x, y));
    }
    return m;
}

Canvas Squashed(const Canvas& c, int percent) {
    Canvas s(c.w, c.h);
    // At least one row stays. At 60 percent 56 rows become 33, placed from row 23 down, and the
    // rows above keep the 0 fill.
    const int h = std::max(1, c.h * percent / 100);
    for (int y = 0; y < h; ++y) {
        const int from = y * c.h / h;
        for (int x = 0; x < c.w; ++x) s.Put(x, c.h - h + y, c.Get(x, from));
    }
    return s;
}

Canvas Resized(const Canvas& c, int w, int h) {
    Canvas r(w, h);
    // Votes of a grid of points inside the part of the old picture that a new pixel covers.
    constexpr int kGrid = 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            CanvasColor colours[kGrid * kGrid];
            int counts[kGrid * kGrid];
            int kinds = 0, clear = 0;
            for (int gy = 0; gy < kGrid; ++gy) {
                for (int gx = 0; gx < kGrid; ++gx) {
                    const int sx = static_cast<int>((x + (gx + 0.5) / kGrid) * c.w / w),
                              sy = static_cast<int>((y + (gy + 0.5) / kGrid) * c.h / h);
                    const CanvasColor v = c.Get(sx, sy);
                    if (v == 0) {
                        ++clear;
                        continue;
                    }
                    int k = 0;
                    while (k < kinds && colours[k] != v) ++k;
                    if (k == kinds) colours[kinds] = v, counts[kinds++] = 0;
                    ++counts[k];
                }
            }
            if (clear * 2 > kGrid * kGrid) continue;
            int best = 0;
            for (int k = 1; k < kinds; ++k) {
                if (counts[k] > counts[best]) best = k;
            }
            r.Put(x, y, colours[best]);
        }
    }
    return r;
}

}  // namespace kz

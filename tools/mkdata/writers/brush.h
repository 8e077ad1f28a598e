// Shapes for the pictures drawn by code, beyond the canvas's own rectangles, lines and
// circles: ellipses, polygons, thick strokes, shades of a colour and mirrored copies.
#pragma once

#include <utility>
#include <vector>

#include "mkdata/writers/bmp.h"

namespace kz {

// A filled ellipse of radii rx, ry round (cx, cy).
void FillEllipse(Canvas& c, int cx, int cy, int rx, int ry, CanvasColor color);
// The outline of that ellipse, one pixel wide.
void OutlineEllipse(Canvas& c, int cx, int cy, int rx, int ry, CanvasColor color);
// A filled polygon over the points, in order (even-odd rule).
void FillPolygon(Canvas& c, const std::vector<std::pair<int, int>>& points, CanvasColor color);
// A line `width` pixels wide.
void ThickLine(Canvas& c, int x0, int y0, int x1, int y1, int width, CanvasColor color);

// The colour darkened (percent below 100) or lightened (above 100), never turning black,
// since black is the transparent colour of every keyed picture.
CanvasColor Shade(CanvasColor color, int percent);
// A blend of two colours, t from 0 (a) to 1 (b).
CanvasColor Blend(CanvasColor a, CanvasColor b, double t);

// The canvas turned left to right.
Canvas Mirrored(const Canvas& c);
// The canvas pressed down toward its bottom row to `percent` of its height (a body falling).
Canvas Squashed(const Canvas& c, int percent);
// The canvas drawn anew at w by h: each new pixel takes the colour that covers most of the
// part of the old picture it stands for, or stays transparent where that part is mostly
// transparent, so that a figure keeps its outline and its flat colours.
Canvas Resized(const Canvas& c, int w, int h);

}  // namespace kz

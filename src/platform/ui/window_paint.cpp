// Draws a form's control tree into a surface: every control clipped to its containers.
#include "platform/ui/window_paint.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/draw2d/font.h"
#include "platform/text/text.h"
#include "platform/ui/layout.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/tooltip.h"

namespace kz {
namespace {

// Paints a form into a canvas in form coordinates. PaintForm sizes the canvas and starts PaintTree
// at the form; that draws a control through PaintOne, then its children within the part of the
// control still visible, so clips only shrink on the way down. An open drop-down list and the
// tooltip come last, on top of the tree. The drawing helpers take a full rectangle and a separate
// clip, so that cutting a control off does not move or rescale what is in it. The wraps of
// multi-line text boxes are kept in a static map, which also serves the line counter handed to
// input and scrolling.
constexpr Color kShadow = Rgb(128, 128, 128);
constexpr Color kDark = Rgb(64, 64, 64);
constexpr Color kLight = Rgb(255, 255, 255);
constexpr Color kGreyText = Rgb(128, 128, 128);
constexpr Color kSelection = Rgb(10, 36, 106);
constexpr Color kToolTipBack = Rgb(255, 255, 225);
// The tooltip box lies this far below the pointer's tip, clear of the arrow.
constexpr int32_t kPointerHeight = 20;
// Room on each side of the tooltip's text: counted twice in the size of the box and once in the
// position of the text.
constexpr int32_t kToolTipPadX = 3, kToolTipPadY = 2;

TextStyle StyleOf(const Control& c) {
    return CaptionStyle(c);
}

// Light from the top left makes a box look raised; swapping the two colours makes it look pressed
// in. The bottom and right edges are drawn last and so own the corners they share with the others.
void Bevel(Surface& dst, const Rect& r, const Rect& clip, bool sunken) {
    const Color top = sunken ? kDark : kLight, bottom = sunken ? kLight : kDark;
    FillRect(dst, Intersect({r.x, r.y, r.w, 1}, clip), top);
    FillRect(dst, Intersect({r.x, r.y, 1, r.h}, clip), top);
    FillRect(dst, Intersect({r.x, r.bottom() - 1, r.w, 1}, clip), bottom);
    FillRect(dst, Intersect({r.right() - 1, r.y, 1, r.h}, clip), bottom);
    // Only a raised box gets a second, softer line one pixel inside its dark edges.
    if (!sunken) {
        FillRect(dst, Intersect({r.x + 1, r.bottom() - 2, r.w - 2, 1}, clip), kShadow);
        FillRect(dst, Intersect({r.right() - 2, r.y + 1, 1, r.h - 2}, clip), kShadow);
    }
}

void Outline(Surface& dst, const Rect& r, const Rect& clip, Color color) {
    FillRect(dst, Intersect({r.x, r.y, r.w, 1}, clip), color);
    FillRect(dst, Intersect({r.x, r.bottom() - 1, r.w, 1}, clip), color);
    FillRect(dst, Intersect({r.x, r.y, 1, r.h}, clip), color);
    FillRect(dst, Intersect({r.right() - 1, r.y, 1, r.h}, clip), color);
}

void ClippedBlit(Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& clip,
                 BlitMode mode = BlitMode::Plain) {
    const Rect d = Intersect({x, y, src.width(), src.height()}, clip);
    if (d.empty()) return;
    // The source rectangle starts as far into the picture as the clip cut off. A picture at x 10
    // with a clip from 14 is read from column 4; without this, cutting it would slide the picture
    // along.
    Blit(dst, d.x, d.y, src, mode, Rect{d.x - x, d.y - y, d.w, d.h});
}

// Text lines in a box, aligned, vertically from the top (or centred when `centre_v`); an
// underline runs along the bottom row of each line.
void DrawLines(Surface& dst, const std::vector<std::string>& lines, const Rect& box,
               const Rect& clip, Color color, TextStyle style, Align align, bool centre_v,
               bool underline = false) {
    const int32_t lh = LineHeight(style);
    int32_t y = box.y;
    // Centres the block of lines as a whole: 3 lines of 15 in a box of 60 start 7 pixels down. A
    // block taller than the box gets a negative offset and sticks out evenly above and below,
    // where the clip cuts it.
    if (centre_v) y += (box.h - lh * static_cast<int32_t>(lines.size())) / 2;
    const Rect c = Intersect(clip, box.empty() ? clip : clip);
    for (const auto& line : lines) {
        int32_t x = box.x;
        if (align != Align::Left) {
            const int32_t w = TextWidth(line, style);
            x = align == Align::Center ? box.x + (box.w - w) / 2 : box.right() - w;
        }
        // The width DrawText returns is also the underline's length, so a line that draws nothing
        // gets no underline.
        const int32_t drawn = DrawText(dst, x, y, line, color, style, c);
        // In a box lower than the line the underline keeps to the box's last row.
        const int32_t under = std::min(y + lh - 1, box.bottom() - 1);
        if (underline && drawn > 0) FillRect(dst, Intersect({x, under, drawn, 1}, c), color);
        y += lh;
    }
}

void FillEllipse(Surface& dst, const Rect& r, const Rect& clip, Color color, bool outline_only) {
    // An empty rectangle would give a radius of 0 to divide by below.
    if (r.empty()) return;
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    const double rx = r.w / 2.0, ry = r.h / 2.0;
    for (int32_t y = r.y; y < r.bottom(); ++y) {
        // Each row is measured at its pixel centre. In a 10 by 10 box at 0, row 0 has dy -0.9 and
        // half a width of about 2.18, so it runs from x1 = 3 up to x2 = 7, four pixels.
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1) continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        const int32_t x1 = static_cast<int32_t>(std::lround(cx - half));
        const int32_t x2 = static_cast<int32_t>(std::lround(cx + half));
        // The outline marks just the first and last pixel of each row's span, so it lies on the
        // edge of the filled shape of the same rectangle.
        if (outline_only) {
            FillRect(dst, Intersect({x1, y, 1, 1}, clip), color);
            FillRect(dst, Intersect({x2 - 1, y, 1, 1}, clip), color);
        } else {
            FillRect(dst, Intersect({x1, y, x2 - x1, 1}, clip), color);
        }
    }
}

// A vertical scroll bar with its arrows and a thumb for `top` of `max_top`.
void PaintScrollBar(Surface& dst, const Rect& b, const Rect& clip, int32_t top, int32_t max_top,
                    int32_t shown, int32_t total) {
    FillRect(dst, Intersect(b, clip), Rgb(230, 230, 230));
    const Rect up{b.x, b.y, b.w, kScrollBarWidth},
        down{b.x, b.bottom() - kScrollBarWidth, b.w, kScrollBarWidth};
    for (const Rect& arrow : {up, down}) {
        FillRect(dst, Intersect(arrow, clip), Rgb(212, 208, 200));
        Bevel(dst, arrow, clip, false);
    }
    const int32_t track = b.h - 2 * kScrollBarWidth;
    // Leaves out the thumb when the track cannot hold the smallest one or there is nothing to
    // scroll. It also keeps both divisions below away from zero.
    if (track > 8 && max_top > 0 && total > 0) {
        // The thumb takes the share of the track that the shown rows have of all rows. With a
        // track of 100, 10 of 40 rows shown and top 15 of 30, it is 25 high and starts 75 * 15 /
        // 30 = 37 below the upper arrow. At max_top it touches the lower arrow.
        const int32_t thumb_h = std::max(8, track * shown / total);
        const int32_t ty = b.y + kScrollBarWidth + (track - thumb_h) * top / max_top;
        const Rect thumb{b.x, ty, b.w, thumb_h};
        FillRect(dst, Intersect(thumb, clip), Rgb(212, 208, 200));
        Bevel(dst, thumb, clip, false);
    }
}

void PaintList(Surface& dst, const Control& c, const Rect& inside, const Rect& clip) {
    const TextStyle style = StyleOf(c);
    const int32_t row_h = c.RowHeight();
    const bool bar = ListHasScrollBar(c);
    const int32_t text_w = inside.w - (bar ? kScrollBarWidth : 0);
    // Keeps long rows and the selection bar from running under the scroll bar.
    const Rect rows_clip = Intersect(clip, {inside.x, inside.y, text_w, inside.h});
    // Starts at the first scrolled-to row and ends at the first one wholly below the box; a partly
    // visible last row is drawn and cut by the clip. TopIndex is used as an index unclamped, so it
    // must not be negative.
    for (int32_t i = c.TopIndex, y = inside.y; i < c.ListCount() && y < inside.bottom();
         ++i, y += row_h) {
        const bool selected = i == c.ListIndex();
        if (selected) FillRect(dst, Intersect({inside.x, y, text_w, row_h}, rows_clip), kSelection);
        DrawText(dst, inside.x + 2, y + 1, c.List[static_cast<size_t>(i)],
                 selected ? kLight : (c.Enabled ? c.ForeColor : kGreyText), style, rows_clip);
    }
    if (!bar) return;
    // Uses the wider clip, because rows_clip leaves out the very strip the bar stands in.
    PaintScrollBar(dst, {inside.right() - kScrollBarWidth, inside.y, kScrollBarWidth, inside.h},
                   clip, c.TopIndex, ListMaxTopIndex(c), c.VisibleRows(), c.ListCount());
}

void PaintCaret(Surface& dst, const Control& c, int32_t x, int32_t y, const Rect& clip) {
    FillRect(dst, Intersect({x, y, 1, LineHeight(StyleOf(c))}, clip), c.ForeColor);
}

// The wrapped lines of a multi-line text box, leaving room for its scroll bar. Its text
// changes with every line added, so the wrap is kept once for each box rather than among
// the labels' wraps, which every version of a long log would fill.
const std::vector<std::string>& TextBoxLines(const Control& c) {
    struct Wrapped {
        std::string text;
        // These starting values are not those of an ordinary box, so a new entry fails the
        // comparison below and gets wrapped.
        int32_t width = -1;
        double points = 0;
        bool bold = false;
        std::vector<std::string> lines;
    };
    // The key is only an address and is not followed. If a new control takes the address of a
    // deleted one, the comparison of text, width and font decides whether the old wrap still fits.
    static std::unordered_map<const Control*, Wrapped> kept;
    // Keeps the map from growing without end as boxes come and go. Clearing it, or wrapping the
    // same box again, ends the life of the lines returned earlier, so callers should use them
    // before asking again.
    if (kept.size() > 64) kept.clear();
    Wrapped& w = kept[&c];
    const TextStyle style = StyleOf(c);
    // Two pixels of margin on each side; the painter starts the text at inside.x + 2.
    const int32_t width = c.ClientRect().w - 4;
    if (w.text != c.Text || w.width != width || w.points != style.points || w.bold != style.bold) {
        w.lines = WrapLines(c.Text, width, style);
        // Whether a bar is needed is only known after wrapping at full width. If the lines do not
        // fit, they are wrapped again without the bar's strip. A box lower than one row counts as
        // one row, and PaintMultiLineText repeats this test to decide on drawing the bar.
        if (static_cast<int32_t>(w.lines.size()) > std::max(1, c.VisibleRows())) {
            w.lines = WrapLines(c.Text, width - kScrollBarWidth, style);
        }
        w.text = c.Text;
        w.width = width;
        w.points = style.points;
        w.bold = style.bold;
    }
    return w.lines;
}

void PaintMultiLineText(Surface& dst, const Control& c, const Rect& inside, const Rect& clip) {
    const TextStyle style = StyleOf(c);
    const std::vector<std::string>& lines = TextBoxLines(c);
    const int32_t total = static_cast<int32_t>(lines.size());
    const int32_t rows = std::max(1, c.VisibleRows());
    const int32_t max_top = std::max(0, total - rows);
    // TopIndex may point past the end after the text got shorter. The value is only limited for
    // this painting; the control keeps its own.
    const int32_t top = std::clamp(c.TopIndex, 0, max_top);
    const bool bar = total > rows;
    const Rect text_clip =
        Intersect(clip, {inside.x, inside.y, inside.w - (bar ? kScrollBarWidth : 0), inside.h});
    const Color color = c.Enabled ? c.ForeColor : kGreyText;
    const int32_t row_h = c.RowHeight();
    int32_t y = inside.y + 1;
    for (int32_t i = top; i < total && y < inside.bottom(); ++i, y += row_h) {
        DrawText(dst, inside.x + 2, y, lines[static_cast<size_t>(i)], color, style, text_clip);
    }
    // The caret is drawn only when it stands at the end of the text and the last line is in view:
    // of 12 lines with 5 rows, top 7 shows it in row 4 and top 6 does not. The test also fails
    // when there are no lines, which protects lines.back().
    if (c.HasFocus() && c.SelStart >= Len(c.Text) && total - 1 >= top && total - 1 < top + rows) {
        const int32_t x = inside.x + 2 + TextWidth(lines.back(), style);
        PaintCaret(dst, c, x, inside.y + 1 + (total - 1 - top) * row_h, text_clip);
    }
    if (bar) {
        PaintScrollBar(dst, {inside.right() - kScrollBarWidth, inside.y, kScrollBarWidth, inside.h},
                       clip, top, max_top, rows, total);
    }
}

void PaintTextBox(Surface& dst, const Control& c, const Rect& inside, const Rect& clip) {
    if (c.MultiLine) {
        PaintMultiLineText(dst, c, inside, clip);
        return;
    }
    const TextStyle style = StyleOf(c);
    // SelStart counts the characters before the caret, while Mid counts from 1, hence the + 1 in
    // the calls below. For "abcd" with SelStart 2, before is "ab" and the rest starts at 3, "cd".
    const std::string before = Left(c.Text, c.SelStart);
    // Composition is spliced in at the caret for display only; c.Text is unchanged.
    const std::string shown = before + c.Composition + Mid(c.Text, c.SelStart + 1);
    const int32_t caret_x = TextWidth(before + c.Composition, style);
    // Scroll so the caret stays inside.
    const int32_t scroll = std::max(0, caret_x - (inside.w - 4));
    const int32_t x = inside.x + 2 - scroll;
    const int32_t y = inside.y + (inside.h - LineHeight(style)) / 2;
    const Color color = c.Enabled ? c.ForeColor : kGreyText;
    // The selected text is drawn in three pieces so the middle one can have its own colours. With
    // no composition, caret_x is the width of the text before the selection, so the mark starts
    // there. This path returns without drawing a caret.
    if (c.SelLength > 0 && c.Composition.empty()) {
        const std::string selected = Mid(c.Text, c.SelStart + 1, c.SelLength);
        const Rect mark{x + caret_x, y, TextWidth(selected, style), LineHeight(style)};
        FillRect(dst, Intersect(mark, clip), kSelection);
        DrawText(dst, x, y, before, color, style, clip);
        DrawText(dst, mark.x, y, selected, kLight, style, clip);
        DrawText(dst, mark.right(), y, Mid(c.Text, c.SelStart + c.SelLength + 1), color, style,
                 clip);
        return;
    }
    DrawText(dst, x, y, shown, color, style, clip);
    if (!c.Composition.empty()) {
        // Underlines the composition alone: it starts after the text before it and ends at the
        // caret, as caret_x includes both widths.
        const int32_t from = x + TextWidth(before, style);
        FillRect(dst, Intersect({from, y + LineHeight(style) - 1, caret_x - (from - x), 1}, clip),
                 color);
    }
    if (c.HasFocus()) PaintCaret(dst, c, x + caret_x, y, clip);
}

void PaintCheckMark(Surface& dst, const Control& c, const Rect& box, const Rect& clip) {
    if (c.type == ControlType::CheckBox) {
        FillRect(dst, Intersect(box, clip), kLight);
        Bevel(dst, box, clip, true);
        if (c.Value()) {
            // Three copies of the tick, each one pixel lower, make its strokes three pixels thick.
            for (int32_t i = 0; i < 3; ++i) {
                DrawLine(dst, box.x + 3, box.y + 5 + i, box.x + 5, box.y + 7 + i, 0, clip);
                DrawLine(dst, box.x + 5, box.y + 7 + i, box.x + 9, box.y + 3 + i, 0, clip);
            }
        }
        return;
    }
    FillEllipse(dst, box, clip, kLight, false);
    FillEllipse(dst, box, clip, kDark, true);
    // The dot lies 4 pixels in from each side: a box of 13 leaves 5.
    if (c.Value()) FillEllipse(dst, {box.x + 4, box.y + 4, box.w - 8, box.h - 8}, clip, 0, false);
}

// True when a form's or picture box's presented view covers its whole inside: its back
// colour and picture would only be painted over (the border is drawn over the rest).
bool ViewCoversInside(const Control& c) {
    if (c.type == ControlType::Frame || !c.Presented) return false;
    const Rect inside = c.ClientRect();
    // The view is drawn unscaled from the top left corner, so one that is too small either way
    // leaves a strip that still needs the back colour.
    return c.Presented->width() >= inside.w && c.Presented->height() >= inside.h;
}

void PaintOne(Surface& dst, const Control& c, const Rect& r, const Rect& clip,
              const PaintState& state) {
    const Rect inside{r.x + c.BorderWidth(), r.y + c.BorderWidth(), c.ClientRect().w,
                      c.ClientRect().h};
    const Rect inner_clip = Intersect(clip, inside);
    const TextStyle style = StyleOf(c);
    const Color text_color = c.Enabled ? c.ForeColor : kGreyText;
    switch (c.type) {
        case ControlType::Form:
        case ControlType::PictureBox:
        case ControlType::Frame:
            if (!ViewCoversInside(c)) {
                FillRect(dst, Intersect(r, clip), c.BackColor);
                if (c.Picture) ClippedBlit(dst, inside.x, inside.y, *c.Picture, inner_clip);
            }
            if (c.Presented) ClippedBlit(dst, inside.x, inside.y, *c.Presented, inner_clip);
            if (c.type == ControlType::Frame) {
                const int32_t lh = LineHeight(style);
                const Rect edge{r.x, r.y + lh / 2, r.w, r.h - lh / 2};
                Outline(dst, edge, clip, kShadow);
                Outline(dst, {edge.x + 1, edge.y + 1, edge.w - 2, edge.h - 2}, clip, kLight);
                if (!c.Caption.empty()) {
                    const int32_t w = TextWidth(c.Caption, style);
                    FillRect(dst, Intersect({r.x + 6, r.y, w + 4, lh}, clip), c.BackColor);
                    DrawText(dst, r.x + 8, r.y, c.Caption, text_color, style, clip);
                }
            } else if (c.BorderWidth() > 0) {
                Outline(dst, r, clip, kDark);
            }
            break;
        case ControlType::Image:
            if (c.Picture) {
                if (c.Stretch) {
                    StretchBlit(dst, inside, *c.Picture, std::nullopt, BlitMode::Plain, inner_clip);
                } else {
                    ClippedBlit(dst, inside.x, inside.y, *c.Picture, inner_clip);
                }
            }
            if (c.BorderWidth() > 0) Outline(dst, r, clip, kDark);
            break;
        case ControlType::Label:
            if (!c.Transparent) FillRect(dst, Intersect(r, clip), c.BackColor);
            DrawLines(dst, WrapCaption(c.Caption, inside.w, style), inside, inner_clip, text_color,
                      style, c.Alignment, false, c.FontUnderline);
            if (c.BorderWidth() > 0) Outline(dst, r, clip, kDark);
            break;
        case ControlType::CommandButton: {
            const bool pressed = state.pressed == &c;
            FillRect(dst, Intersect(r, clip), c.BackColor);
            if (c.Picture) {
                ClippedBlit(dst, r.x + (r.w - c.Picture->width()) / 2,
                            r.y + (r.h - c.Picture->height()) / 2, *c.Picture, clip);
            }
            Bevel(dst, r, clip, pressed);
            const int32_t shift = pressed ? 1 : 0;
            DrawLines(dst, WrapCaption(c.Caption, r.w - 4, style),
                      {r.x + 2 + shift, r.y + shift, r.w - 4, r.h}, clip, text_color, style,
                      Align::Center, true);
            break;
        }
        case ControlType::CheckBox:
            if (c.Graphical) {
                const bool in = c.Value() != 0 || state.pressed == &c;
                FillRect(dst, Intersect(r, clip), c.BackColor);
                Bevel(dst, r, clip, in);
                const int32_t shift = in ? 1 : 0;
                // Disabled, it only shows a state: its caption keeps its own colour.
                DrawLines(dst, {c.Caption}, {r.x + 2 + shift, r.y + shift, r.w - 4, r.h}, clip,
                          c.ForeColor, style, Align::Center, true);
                break;
            }
            [[fallthrough]];
        case ControlType::OptionButton: {
            FillRect(dst, Intersect(r, clip), c.BackColor);
            const Rect box{r.x + 1, r.y + (r.h - 13) / 2, 13, 13};
            PaintCheckMark(dst, c, box, clip);
            DrawLines(dst, {c.Caption}, {r.x + 18, r.y, r.w - 18, r.h}, clip, text_color, style,
                      Align::Left, true);
            break;
        }
        case ControlType::TextBox:
            FillRect(dst, Intersect(r, clip), c.BackColor);
            if (c.BorderWidth() > 0) Bevel(dst, r, clip, true);
            PaintTextBox(dst, c, inside, inner_clip);
            break;
        case ControlType::ListBox:
            FillRect(dst, Intersect(r, clip), c.BackColor);
            if (c.BorderWidth() > 0) Bevel(dst, r, clip, true);
            PaintList(dst, c, inside, inner_clip);
            break;
        case ControlType::ComboBox: {
            FillRect(dst, Intersect(r, clip), c.BackColor);
            if (c.BorderWidth() > 0) Bevel(dst, r, clip, true);
            const Rect arrow{inside.right() - kScrollBarWidth, inside.y, kScrollBarWidth, inside.h};
            DrawLines(
                dst, {c.Text}, {inside.x + 2, inside.y, inside.w - kScrollBarWidth - 2, inside.h},
                Intersect(inner_clip, {inside.x, inside.y, inside.w - kScrollBarWidth, inside.h}),
                text_color, style, Align::Left, true);
            FillRect(dst, Intersect(arrow, clip), Rgb(212, 208, 200));
            Bevel(dst, arrow, clip, false);
            for (int32_t i = 0; i < 4; ++i) {
                FillRect(
                    dst,
                    Intersect({arrow.x + 4 + i, arrow.y + arrow.h / 2 - 2 + i, 8 - 2 * i, 1}, clip),
                    0);
            }
            break;
        }
        case ControlType::Shape: {
            const bool oval = c.Shape == ShapeKind::Oval || c.Shape == ShapeKind::Circle;
            Rect s = r;
            if (c.Shape == ShapeKind::Square || c.Shape == ShapeKind::Circle) {
                const int32_t side = std::min(r.w, r.h);
                s = {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
            }
            if (c.Filled) {
                if (oval) {
                    FillEllipse(dst, s, clip, c.FillColor, false);
                } else {
                    FillRect(dst, Intersect(s, clip), c.FillColor);
                }
            }
            // The outline is BorderStyle pixels wide, inside the shape's rectangle.
            for (int32_t ring = 0; ring < c.BorderStyle && 2 * ring < std::min(s.w, s.h); ++ring) {
                const Rect inner{s.x + ring, s.y + ring, s.w - 2 * ring, s.h - 2 * ring};
                if (oval) {
                    FillEllipse(dst, inner, clip, c.BorderColor, true);
                } else {
                    Outline(dst, inner, clip, c.BorderColor);
                }
            }
            break;
        }
        case ControlType::Line:
        case ControlType::Timer:
            break;
    }
}

// The last of the children painted in their own windows (after every windowless one) that
// is a picture box covering all of `area`, whose rectangle `inside` places; nullptr when none.
// A picture box paints every pixel of its rectangle, so what lies under it is never seen.
const Control* CoveringChild(const Control& c, const Rect& inside, const Rect& area) {
    const Control* cover = nullptr;
    for (const auto& child : c.children()) {
        if (!child->Visible || child->Windowless()) continue;
        if (child->type != ControlType::PictureBox) continue;
        const Rect r{inside.x + child->Left, inside.y + child->Top, child->Width, child->Height};
        // Only the visible part has to be covered, not the whole control. A later match replaces
        // an earlier one, because it is painted on top.
        if (Intersect(r, area) == area) cover = child.get();
    }
    return cover;
}

void PaintTree(Surface& dst, const Control& c, int32_t x, int32_t y, const Rect& clip,
               const PaintState& state) {
    const Rect r{x, y, c.Width, c.Height};
    const Rect here = Intersect(clip, r);
    if (here.empty() && c.type != ControlType::Line) return;
    const int32_t b = c.type == ControlType::Form ? 0 : c.BorderWidth();
    // A form's children are placed from the canvas corner, with no border taken off; in other
    // controls they start inside the border.
    const Rect inside =
        c.type == ControlType::Form ? r : Rect{x + b, y + b, c.ClientRect().w, c.ClientRect().h};
    // Handed to the children as their clip, so a control nested several levels deep is cut by all
    // its containers. A child at 90, 40 wide, in a container 100 wide shows 10 pixels.
    const Rect inner = Intersect(here, inside);
    // Under a child that covers all of it, this control and the children painted before
    // that child are left out.
    const Control* cover =
        !here.empty() && inner == here ? CoveringChild(c, inside, here) : nullptr;
    bool hidden = cover != nullptr;
    // A cover is only looked for when the visible part lies wholly inside the border, since a
    // child cannot hide the border itself.
    if (!hidden) PaintOne(dst, c, r, here, state);
    // Windowless children go first, so those with their own window end up on top wherever they
    // stand in the list. Within a pass the list order decides.
    for (int pass = 0; pass < 2; ++pass) {
        const bool windowless = pass == 0;
        for (const auto& child : c.children()) {
            if (child.get() == cover) hidden = false;
            if (hidden || !child->Visible || child->Windowless() != windowless) continue;
            if (child->type == ControlType::Line) {
                // A line is placed by its two end points, counted from the container's inside, and
                // is cut at the container like other children.
                DrawLine(dst, inside.x + child->X1, inside.y + child->Y1, inside.x + child->X2,
                         inside.y + child->Y2, child->BorderColor, inner);
                continue;
            }
            PaintTree(dst, *child, inside.x + child->Left, inside.y + child->Top, inner, state);
        }
    }
}

void PaintDropDown(Surface& dst, const Control& combo) {
    const Rect drop = ComboDropRect(combo);
    // Limited by the canvas alone, not by the combo's containers, so the list can hang out of a
    // frame or picture box.
    const Rect clip = Intersect(drop, dst.bounds());
    FillRect(dst, clip, kLight);
    Outline(dst, drop, clip, 0);
    const TextStyle style = StyleOf(combo);
    const int32_t top = ComboDropTop(combo);
    // Stops at the end of the list too, so a drop-down with more rows than entries leaves the rest
    // blank.
    for (int32_t row = 0; row < ComboDropRows(combo) && top + row < combo.ListCount(); ++row) {
        const int32_t i = top + row;
        // The extra pixel is the outline's top row; the selection below likewise leaves one pixel
        // free at each side.
        const int32_t y = drop.y + 1 + row * combo.RowHeight();
        const bool selected = i == combo.ListIndex();
        if (selected) {
            FillRect(dst, Intersect({drop.x + 1, y, drop.w - 2, combo.RowHeight()}, clip),
                     kSelection);
        }
        DrawText(dst, drop.x + 3, y + 1, combo.List[static_cast<size_t>(i)],
                 selected ? kLight : combo.ForeColor, style, clip);
    }
}

}  // namespace

int32_t TextBoxLineCount(const Control& box) {
    // Goes through the painter's own kept wrap, so the count agrees with what is drawn, and asking
    // again for an unchanged box wraps nothing.
    return static_cast<int32_t>(TextBoxLines(box).size());
}

namespace {
// Wherever the painter is linked in, the input dispatch and the scrolling count the lines
// of a multi-line text box as the painter wraps them.
[[maybe_unused]] const bool g_line_counter_installed = (SetTextLineCounter(TextBoxLineCount), true);
}  // namespace

Rect ToolTipBox(const Form& form) {
    const std::optional<ShownToolTip> tip = FormToolTip(form);
    // The empty rectangle tells PaintForm that there is no tooltip to draw.
    if (!tip) return {};
    // The default style, which PaintForm must also use for the text, or the measured box would not
    // match it.
    const TextStyle style;
    const int32_t w = TextWidth(tip->text, style) + 2 * kToolTipPadX;
    const int32_t h = LineHeight(style) + 2 * kToolTipPadY;
    int32_t y = tip->y + kPointerHeight;
    // A box that would pass the form's bottom goes above the pointer instead. In a form 300 high,
    // a tip at 285 with a box of 17 would end at 322, so it is placed at 285 - 17 - 2 = 266.
    if (y + h > form.Height) y = tip->y - h - 2;
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow. A
    // box wider or higher than the form then starts at 0 and is cut at the far side.
    return {std::clamp(tip->x, 0, std::max(0, form.Width - w)),
            std::clamp(y, 0, std::max(0, form.Height - h)), w, h};
}

void PaintForm(const Form& form, Surface& canvas, const PaintState& state) {
    // The canvas is reused between paintings and made anew only when the form's size has changed.
    if (canvas.width() != form.Width || canvas.height() != form.Height) {
        canvas = Surface(form.Width, form.Height);
    }
    PaintTree(canvas, form, 0, 0, canvas.bounds(), state);
    // The combo can still be recorded as open while it is not shown on the form, and then its list
    // must not appear.
    if (form.open_combo && form.open_combo->ShownOnForm()) PaintDropDown(canvas, *form.open_combo);
    // Drawn last, so that the tooltip also lies over an open drop-down list.
    if (const Rect box = ToolTipBox(form); !box.empty()) {
        const Rect clip = Intersect(box, canvas.bounds());
        FillRect(canvas, clip, kToolTipBack);
        Outline(canvas, box, clip, 0);
        DrawText(canvas, box.x + kToolTipPadX, box.y + kToolTipPadY,
                 form.tooltip.control->ToolTipText, 0, TextStyle{}, clip);
    }
}

}  // namespace kz

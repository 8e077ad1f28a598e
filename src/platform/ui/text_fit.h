// Captions measured in the font in use: the lines a caption is painted in, the room they
// take, and the layouts that keep a caption whole where the places were made for another
// font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw2d/font.h"
#include "platform/ui/controls.h"

namespace kz {

// A text broken at its line ends and wrapped, character by character, to `width` pixels
// (a Latin word stays whole where a blank allows).
std::vector<std::string> WrapLines(const std::string& text, int32_t width, TextStyle style);
// The same, cached, since labels are painted every frame; valid until the next call.
const std::vector<std::string>& WrapCaption(const std::string& text, int32_t width,
                                            TextStyle style);
// The cache holds up to 2048 wraps and about this many bytes of their texts and lines.
inline constexpr size_t kWrappedCaptionBytes = size_t{1} << 20;
// The bytes it holds now.
size_t WrappedCaptionBytes();

// The font of a control's caption.
TextStyle CaptionStyle(const Control& c);

// The height a label's caption takes, wrapped to the label's inside width.
int32_t CaptionHeight(const Control& label);

// Lowers a label's font by half points, down to `smallest_points`, until its wrapped caption
// fits the label's inside height.
void FitCaptionFont(Control& label, double smallest_points);

// The line height the window layouts were made for: the original 9-point face, whose lines
// stand 12 pixels apart (ours needs 15 at that size).
inline constexpr int32_t kLayoutLineHeight = 12;

// Lowers a control's font by half points, down to `smallest_points`, until one line of it
// is at most `line_height` pixels high.
void FitFontToLineHeight(Control& c, int32_t line_height, double smallest_points);

// Makes a control at least one line of its font high (border included), its middle kept
// where it was.
void FitHeightToFont(Control& c);

}  // namespace kz

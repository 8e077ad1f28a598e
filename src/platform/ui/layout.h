// Where the parts of list, combo and multi-line text boxes lie, shared by the input dispatch
// and the painter.
#pragma once

#include <functional>

#include "platform/ui/controls.h"

namespace kz {

// Width of a list box's scroll bar and of a combo box's arrow button.
inline constexpr int32_t kScrollBarWidth = 16;
// Entries a combo box's drop-down list shows at most.
inline constexpr int32_t kComboDropRows = 8;

// True when a list box holds more entries than fit: a scroll bar is drawn at its right.
bool ListHasScrollBar(const Control& list);
// The scroll bar, in the list box's own coordinates.
Rect ListScrollBarRect(const Control& list);
// The first entry that can be at the top (the list scrolled to its end).
int32_t ListMaxTopIndex(const Control& list);
// The wrapped lines of a multi-line text box. The window layer, which knows the font,
// installs the counter; without it every text counts as one line.
void SetTextLineCounter(std::function<int32_t(const Control& box)> counter);
int32_t TextLineCount(const Control& box);
// The first line that can be at the top (the text scrolled to its end).
int32_t TextMaxTopIndex(const Control& box);
// Puts the caret after the last character and scrolls the box to its end.
void ScrollTextToEnd(Control& box);
// The open drop-down list of a combo box, in form client coordinates.
Rect ComboDropRect(const Control& combo);
// Rows of the drop-down list and the entry shown first.
int32_t ComboDropRows(const Control& combo);
int32_t ComboDropTop(const Control& combo);

}  // namespace kz

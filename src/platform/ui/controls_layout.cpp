// Where the parts of list, combo and multi-line text boxes lie.
#include <algorithm>

#include "platform/text/text.h"
#include "platform/ui/layout.h"

namespace kz {
namespace {

// Counts the wrapped lines of a multi-line text box (installed by the window layer).
std::function<int32_t(const Control&)>& LineCounter() {
    static std::function<int32_t(const Control&)> counter;
    return counter;
}

}  // namespace

void SetTextLineCounter(std::function<int32_t(const Control& box)> counter) {
    LineCounter() = std::move(counter);
}

int32_t TextLineCount(const Control& box) {
    // Without a counter a box has one line, so TextMaxTopIndex gives 0 and no press can hit a text
    // scroll bar.
    return LineCounter() ? std::max(1, LineCounter()(box)) : 1;
}

int32_t TextMaxTopIndex(const Control& box) {
    // 25 lines in 10 visible rows give 15, which puts the last line on the bottom row.
    return std::max(0, TextLineCount(box) - std::max(1, box.VisibleRows()));
}

void ScrollTextToEnd(Control& box) {
    box.SelStart = Len(box.Text);
    box.SelLength = 0;
    box.TopIndex = TextMaxTopIndex(box);
}

bool ListHasScrollBar(const Control& list) {
    return list.ListCount() > list.VisibleRows();
}

Rect ListScrollBarRect(const Control& list) {
    const Rect inside = list.ClientRect();
    return {inside.right() - kScrollBarWidth, inside.y, kScrollBarWidth, inside.h};
}

int32_t ListMaxTopIndex(const Control& list) {
    return std::max(0, list.ListCount() - std::max(1, list.VisibleRows()));
}

int32_t ComboDropRows(const Control& combo) {
    // An empty list still drops down one row high.
    return std::clamp(combo.ListCount(), 1, kComboDropRows);
}

int32_t ComboDropTop(const Control& combo) {
    const int32_t rows = ComboDropRows(combo);
    const int32_t max_top = std::max(0, combo.ListCount() - rows);
    // Puts the chosen entry on the bottom row where it can: entry 12 of 20 with 8 rows gives top
    // 5. Index -1 or an early entry gives 0.
    return std::clamp(combo.ListIndex() - rows + 1, 0, max_top);
}

Rect ComboDropRect(const Control& combo) {
    const Rect r = combo.FormRect();
    // The 2 leaves one pixel above and below the rows; PressOnDropDown skips the upper one.
    return {r.x, r.bottom(), r.w, ComboDropRows(combo) * combo.RowHeight() + 2};
}

}  // namespace kz

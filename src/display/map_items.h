// The items of a map file, split for the map loader: an item ends at a comma or at a line
// end (CR LF, or a lone CR or LF); one that begins with a double quote runs to the next
// quote and may hold commas, the quotes not being part of it; blanks (spaces and tabs)
// before an item are skipped, and blanks after an unquoted one dropped.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kz {

class MapItems {
public:
    // The text (UTF-8) must outlive the splitter; the items are views into it.
    explicit MapItems(std::string_view text);

    bool Eof() const { return p_ >= end_; }

    // The next item; an empty one at the end of the text.
    std::string_view Next() {
        // Local pointers: the scan of a whole main map runs through here millions of times.
        const char* p = p_;
        const char* const end = end_;
        while (p < end && IsBlank(*p)) ++p;
        std::string_view item;
        if (p < end && *p == '"') {
            const char* close = p + 1;
            while (close < end && *close != '"') ++close;
            item = std::string_view(p + 1, static_cast<size_t>(close - p - 1));
            p = close < end ? close + 1 : close;
            while (p < end && !EndsItem(*p)) ++p;
        } else {
            const char* start = p;
            while (p < end && !EndsItem(*p)) ++p;
            const char* last = p;
            while (last > start && IsBlank(last[-1])) --last;
            item = std::string_view(start, static_cast<size_t>(last - start));
        }
        if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        p_ = p;
        return item;
    }

    // The next four items (the layers of one cell), as four calls of Next give them.
    void NextFour(std::string_view items[4]) {
        if (NextFloorLine(items)) return;
        if (!NextFourAtOnce(items)) {
            for (int i = 0; i < 4; ++i) items[i] = Next();
        }
        ForgetLineEndsBefore(p_);
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    static bool EndsItem(char c) { return c == ',' || c == '\r' || c == '\n'; }

    // Most cells of a map: a floor alone on a line of its own, "<floor>,,,\r\n". The next
    // line's start comes from the marks of the line feeds, not from reading this one, so
    // one cell's split need not wait for the last. False, with nothing taken, for any
    // other cell.
    bool NextFloorLine(std::string_view items[4]);
    // Four items within the next 16 bytes, with no blank and no quote among them, split
    // from the marks of their ends all at once. False, with nothing taken, for any other.
    bool NextFourAtOnce(std::string_view items[4]);

    // The first line feed at or after the place; the end of the text when none is left.
    const char* NextLineEnd() {
        while (lf_marks_ == 0) {
            if (++lf_word_ >= line_ends_.size()) return end_;
            lf_marks_ = line_ends_[lf_word_];
        }
        return begin_ + lf_word_ * 64 + static_cast<size_t>(std::countr_zero(lf_marks_));
    }
    void ForgetLineEndsBefore(const char* p);

    const char* begin_;
    const char* end_;
    const char* p_;
    std::vector<uint64_t> line_ends_;  // bit i of word w: byte w * 64 + i is a line feed
    size_t lf_word_ = 0;               // the word of the line feeds not passed yet
    uint64_t lf_marks_ = 0;            // its line feeds not passed yet
};

}  // namespace kz

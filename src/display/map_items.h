// The items of a map file, split for the map loader: an item ends at a comma or at a line
// end (CR LF, or a lone CR or LF); one that begins with a double quote runs to the next
// quote and may hold commas, the quotes not being part of it; blanks (spaces and tabs)
// before an item are skipped, and blanks after an unquoted one dropped. The file's GBK bytes
// are split as they are: GBK trail bytes are 0x40 and above, so a byte that ends, quotes or
// pads an item is never half of a Chinese character. Only an item that holds a byte from
// 0x80 up is decoded, on its own, to the same UTF-8 as the whole file decoded at once.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

class MapItems {
public:
    // The bytes must outlive the splitter: items of ASCII bytes are views into them.
    explicit MapItems(std::string_view gbk);

    // Every item handed out is followed by at least this many bytes that may be read (and
    // are no part of it), so that a short item can be taken in by one load of a word.
    static constexpr size_t kReadablePast = 7;

    // True once no item is left: every byte is read, or only a lead byte cut off by the end
    // of the file is, which decodes to nothing.
    bool Eof() const { return at_.p >= stop_; }

    // The next item as UTF-8; an empty one at the end of the text. An item lives until the
    // next call.
    std::string_view Next() {
        Cursor at = at_;
        const std::string_view item = NextItem(at, 0);
        at_ = at;
        return item;
    }

    // The next four items (the layers of one cell), as four calls of Next give them; they
    // live until the next call.
    void NextFour(std::string_view items[4]) {
        for (int i = 0; i < 4; ++i) items[i] = {};
        ReadCells(
            1, [&](std::string_view floor) { items[0] = floor; },
            [&](const std::string_view four[4]) { std::copy(four, four + 4, items); });
    }

    // Up to `count` cells of four items while items are left; returns the number read. A
    // cell whose layers after the first are empty (most cells of a map) may be handed to
    // `floor` (a callable taking the first item); every other cell is handed to `cell` (a
    // callable taking std::string_view[4]). The items live until the call returns. The
    // split of a whole map runs through here, its place kept in locals rather than in the
    // splitter.
    template <class Floor, class Cell>
    int64_t ReadCells(int64_t count, Floor&& floor, Cell&& cell) {
        Cursor at = at_;
        int64_t read = 0;
        for (; read < count && at.p < stop_; ++read) {
            // A window is marked anew near its end, with room left for a floor cell; a longer
            // cell that runs past the end marks its window anew where it must.
            if (at.p - at.base > kRemarkAt && at.p < safe_end_) {
                MarkFrom(at.p);
                at = at_;
            }
            std::string_view first;
            if (NextFloorCell(at, first)) {
                floor(first);
            } else {
                std::string_view items[4];
                for (int i = 0; i < 4; ++i) items[i] = NextItem(at, i);
                cell(items);
            }
        }
        at_ = at;
        return read;
    }

private:
    static constexpr size_t kWindow = 64;            // bytes marked at once, one bit each
    static constexpr std::ptrdiff_t kRemarkAt = 56;  // bytes of a window read before the next

    // Where the split stands: the next item's first byte and the window of marked bytes
    // that starts at or before it, bit i for byte base + i.
    struct Cursor {
        const char* p;
        const char* base;
        // The ends of the items from p on that can be cut from the marks alone: ends before
        // the window's first blank, tab, quote or GBK byte, in a window far enough from the
        // end of the text. A CR LF ends its item at the LF.
        uint64_t ends;
        uint64_t trim;         // line feeds after a CR: their item ends before the CR
        uint64_t floor_tails;  // first bytes of ",,,\r\n" among those ends
    };

    // Item `k` of a cell: most are cut from the marks alone.
    std::string_view NextItem(Cursor& at, int k) {
        if (at.ends != 0) {
            const int end = std::countr_zero(at.ends);
            const char* stop = at.base + end;
            const std::string_view item(at.p,
                                        static_cast<size_t>(stop - ((at.trim >> end) & 1) - at.p));
            at.ends &= at.ends - 1;
            at.p = stop + 1;
            return item;
        }
        at_ = at;
        const std::string_view item = NextUnmarked(k);
        at = at_;
        return item;
    }

    // Most cells of a map: a floor alone, "<floor>,,,\r\n", whose floor goes to `first`.
    // False, with nothing taken, for any other cell.
    static bool NextFloorCell(Cursor& at, std::string_view& first) {
        if (at.ends == 0) return false;
        const int end = std::countr_zero(at.ends);
        if (((at.floor_tails >> end) & 1) == 0) return false;
        const char* comma = at.base + end;
        first = std::string_view(at.p, static_cast<size_t>(comma - at.p));
        at.ends &= ~(uint64_t{0x17} << end);  // the three commas and the line feed
        at.p = comma + 5;
        return true;
    }

    // Item `k` from at_ when the marks at hand do not give it: the window is marked anew
    // from its first byte, and an item that is still not cut (one with blanks, quotes or
    // GBK bytes, one longer than the window, one near the end of the text) is read byte by
    // byte.
    std::string_view NextUnmarked(int k);
    // Item `k` read byte by byte from at_.
    std::string_view NextByBytes(int k);
    // Item `k`, the GBK bytes from `from` to `to`, as UTF-8 in decoded_[k]; `unquoted` when
    // blanks after it are dropped.
    std::string_view Decoded(int k, const char* from, const char* to, bool unquoted);
    // decoded_[k] followed by the bytes that may be read past it.
    std::string_view Padded(int k);
    // at_ at `p`, the window marked from there.
    void MarkFrom(const char* p);

    const char* begin_;
    const char* end_;
    const char* stop_;      // the end, or the last byte when it decodes to nothing
    const char* safe_end_;  // windows from here on may hold items too near the end
    Cursor at_{};
    // The window last marked holds an odd byte: its items up to that byte are cut from the
    // marks, and a window marked anew before it would cut none.
    bool window_has_odd_ = false;
    std::string decoded_[4];  // items of the last call that are no views into the text
    // Items decoded lately, by their GBK bytes: a map names the same few monsters and
    // objects in Chinese over and over.
    struct Recent {
        std::string gbk, utf8;
    };
    std::array<Recent, 64> recent_;
};

}  // namespace kz

#include "display/map_items.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kz {

#if defined(__SSE2__)

namespace {

// Bit i set where byte i of the sixteen equals c.
uint32_t Marks(__m128i bytes, char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

__m128i Load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

MapItems::MapItems(std::string_view text)
    : begin_(text.data()), end_(text.data() + text.size()), p_(text.data()) {
    line_ends_.assign(text.size() / 64 + 1, 0);
    size_t i = 0;
    for (; i + 16 <= text.size(); i += 16) {
        line_ends_[i / 64] |= uint64_t{Marks(Load16(text.data() + i), '\n')} << (i % 64);
    }
    for (; i < text.size(); ++i) {
        if (text[i] == '\n') line_ends_[i / 64] |= uint64_t{1} << (i % 64);
    }
    lf_marks_ = line_ends_[0];
}

bool MapItems::NextFloorLine(std::string_view items[4]) {
    const char* p = p_;
    const char* lf = NextLineEnd();  // before p when single items were read since
    if (lf < p || lf == end_ || lf - p + 1 < 5 || lf - p + 1 > 16 || end_ - p < 16) return false;
    const auto length = static_cast<uint32_t>(lf - p + 1);
    const __m128i bytes = Load16(p);
    // The line's first comma and its first CR are those of ",,,\r\n" at its end.
    const uint32_t floor = length - 5;
    if (std::countr_zero(Marks(bytes, ',')) != static_cast<int>(floor) ||
        std::countr_zero(Marks(bytes, '\r')) != static_cast<int>(length - 2) ||
        std::string_view(p + floor, 5) != ",,,\r\n") {
        return false;
    }
    if (floor > 0 && (IsBlank(p[0]) || p[0] == '"' || IsBlank(p[floor - 1]))) return false;
    items[0] = std::string_view(p, floor);
    // Each from the local: a copy of items[3] into the others would wait for its store.
    const std::string_view empty(p + floor + 1, 0);
    items[1] = empty;
    items[2] = empty;
    items[3] = empty;
    p_ = lf + 1;
    lf_marks_ &= lf_marks_ - 1;
    return true;
}

bool MapItems::NextFourAtOnce(std::string_view items[4]) {
    const char* p = p_;
    if (end_ - p < 16) return false;
    const __m128i bytes = Load16(p);
    const uint32_t cr = Marks(bytes, '\r'), lf = Marks(bytes, '\n');
    const uint32_t odd = Marks(bytes, ' ') | Marks(bytes, '\t') | Marks(bytes, '"');
    // A CR followed by its LF ends one item: the LF is no end of its own.
    const uint32_t crlf = cr & (lf >> 1);
    uint32_t ends = (Marks(bytes, ',') | cr | lf) & ~(crlf << 1);
    uint32_t stop[4];
    for (uint32_t& s : stop) {
        s = static_cast<uint32_t>(std::countr_zero(ends));  // 32 once the ends run out
        ends &= ends - 1;
    }
    // Too few ends, or a last CR whose next byte lies beyond the sixteen.
    if (stop[3] >= 15) return false;
    auto after = [crlf](uint32_t s) { return s + 1 + ((crlf >> s) & 1); };
    const uint32_t used = after(stop[3]);
    if ((odd & ((1u << used) - 1)) != 0) return false;
    uint32_t start = 0;
    for (int i = 0; i < 4; ++i) {
        items[i] = std::string_view(p + start, stop[i] - start);
        start = after(stop[i]);
    }
    p_ = p + used;
    return true;
}

#else

MapItems::MapItems(std::string_view text)
    : begin_(text.data()), end_(text.data() + text.size()), p_(text.data()) {}

bool MapItems::NextFloorLine(std::string_view*) {
    return false;
}

bool MapItems::NextFourAtOnce(std::string_view*) {
    return false;
}

#endif

void MapItems::ForgetLineEndsBefore(const char* p) {
    const auto at = static_cast<size_t>(p - begin_);
    lf_word_ = at / 64;
    lf_marks_ =
        lf_word_ < line_ends_.size() ? line_ends_[lf_word_] & (~uint64_t{0} << (at % 64)) : 0;
}

}  // namespace kz

#include "display/map_items.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/text/text.h"

namespace kz {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool EndsItem(char c) {
    return c == ',' || c == '\r' || c == '\n';
}
bool IsGbkByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// The bytes of one word that matter to the splitter, bit i for byte i of the 64.
struct ByteMarks {
    uint64_t comma = 0, cr = 0, lf = 0;
    uint64_t odd = 0;  // blanks, tabs, quotes and bytes from 0x80
};

#if defined(__SSE2__)

ByteMarks MarkBytesSse2(const char* bytes) {
    ByteMarks marks;
    for (int i = 0; i < 64; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        auto mark = [](__m128i is) {
            return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(is)));
        };
        marks.comma |= mark(_mm_cmpeq_epi8(b, _mm_set1_epi8(','))) << i;
        marks.cr |= mark(_mm_cmpeq_epi8(b, _mm_set1_epi8('\r'))) << i;
        marks.lf |= mark(_mm_cmpeq_epi8(b, _mm_set1_epi8('\n'))) << i;
        // A byte from 0x80 up has its top bit set already; a blank and a quote are the two
        // bytes that give 0x22 with bit 1 set.
        const __m128i blank_or_quote =
            _mm_cmpeq_epi8(_mm_or_si128(b, _mm_set1_epi8(2)), _mm_set1_epi8('"'));
        const __m128i tab = _mm_cmpeq_epi8(b, _mm_set1_epi8('\t'));
        marks.odd |= mark(_mm_or_si128(b, _mm_or_si128(blank_or_quote, tab))) << i;
    }
    return marks;
}

#else

// The bytes a blank, a tab, a quote, a comma, a CR or a LF, one at a time.
ByteMarks MarkBytesOneByOne(const char* bytes) {
    ByteMarks marks;
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        const char c = bytes[i];
        if (c == ',') marks.comma |= bit;
        if (c == '\r') marks.cr |= bit;
        if (c == '\n') marks.lf |= bit;
        if (IsBlank(c) || c == '"' || IsGbkByte(c)) marks.odd |= bit;
    }
    return marks;
}

#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KZ_MARK_AVX2 1

// The same, 32 bytes at a time, for processors that have AVX2.
__attribute__((target("avx2"))) ByteMarks MarkBytesAvx2(const char* bytes) {
    ByteMarks marks;
    for (int i = 0; i < 64; i += 32) {
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
#define KZ_MARK(is) (uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(is))} << i)
        marks.comma |= KZ_MARK(_mm256_cmpeq_epi8(b, _mm256_set1_epi8(',')));
        marks.cr |= KZ_MARK(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('\r')));
        marks.lf |= KZ_MARK(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('\n')));
        const __m256i blank_or_quote =
            _mm256_cmpeq_epi8(_mm256_or_si256(b, _mm256_set1_epi8(2)), _mm256_set1_epi8('"'));
        const __m256i tab = _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\t'));
        marks.odd |= KZ_MARK(_mm256_or_si256(b, _mm256_or_si256(blank_or_quote, tab)));
#undef KZ_MARK
    }
    return marks;
}

#endif

// The marker of 64 bytes for this processor, chosen once.
ByteMarks (*const MarkBytes)(const char*) = [] {
#if defined(KZ_MARK_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return MarkBytesAvx2;
#endif
#if defined(__SSE2__)
    return MarkBytesSse2;
#else
    return MarkBytesOneByOne;
#endif
}();

}  // namespace

MapItems::MapItems(std::string_view gbk)
    : begin_(gbk.data()),
      end_(gbk.data() + gbk.size()),
      stop_(end_),
      // The items of a window from before here end by its last byte, with room to spare.
      safe_end_(gbk.size() > kWindow + kReadablePast ? end_ - kWindow - kReadablePast : begin_) {
    // A last lead byte after an item's end is cut off: the whole file decoded at once ends
    // before it.
    if (!gbk.empty() && IsGbkByte(gbk.back())) {
        GbkToUtf8(gbk.substr(gbk.size() - 1), decoded_[0]);
        if (decoded_[0].empty()) stop_ = end_ - 1;
    }
    MarkFrom(begin_);
}

void MapItems::MarkFrom(const char* p) {
    at_.p = p;
    at_.base = p;
    if (p >= safe_end_) {
        // Near the end of the text every item is read byte by byte.
        at_.ends = at_.trim = at_.floor_tails = 0;
        return;
    }
    const ByteMarks marks = MarkBytes(p);
    // A CR LF ends its item at the LF, and the CR is cut off the item. The bytes on either
    // side of the window decide for its first and last byte.
    const uint64_t cr_before = p > begin_ && p[-1] == '\r' ? 1 : 0;
    const uint64_t lf_after = p[kWindow] == '\n' ? 1 : 0;
    const uint64_t cr_before_lf = marks.cr & ((marks.lf >> 1) | (lf_after << 63));
    const uint64_t ends = marks.comma | marks.lf | (marks.cr & ~cr_before_lf);
    // Only the items before the first odd byte are cut from the marks.
    window_has_odd_ = marks.odd != 0;
    const int first_odd = std::countr_zero(marks.odd);
    const uint64_t before_odd = first_odd == 64 ? ~uint64_t{0} : (uint64_t{1} << first_odd) - 1;
    at_.ends = ends & before_odd;
    at_.trim = marks.lf & ((marks.cr << 1) | cr_before);
    at_.floor_tails = marks.comma & before_odd & (marks.comma >> 1) & (marks.comma >> 2) &
                      (marks.cr >> 3) & (marks.lf >> 4);
}

std::string_view MapItems::NextUnmarked(int k) {
    if (at_.p != at_.base && at_.p < safe_end_ && !window_has_odd_) {
        MarkFrom(at_.p);
        Cursor at = at_;
        if (at.ends != 0) {
            const std::string_view item = NextItem(at, k);
            at_ = at;
            return item;
        }
    }
    return NextByBytes(k);
}

std::string_view MapItems::NextByBytes(int k) {
    const char* p = at_.p;
    const char* const end = end_;
    while (p < end && IsBlank(*p)) ++p;
    const char* from;
    const char* to;
    const bool quoted = p < end && *p == '"';
    if (quoted) {
        from = p + 1;
        to = std::find(from, end, '"');
        p = to < end ? to + 1 : to;
        while (p < end && !EndsItem(*p)) ++p;
    } else {
        from = p;
        while (p < end && !EndsItem(*p)) ++p;
        to = p;
        while (to > from && IsBlank(to[-1])) --to;
    }
    if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    MarkFrom(p);
    if (std::any_of(from, to, IsGbkByte)) return Decoded(k, from, to, !quoted);
    const std::string_view bytes(from, static_cast<size_t>(to - from));
    if (static_cast<size_t>(end - to) >= kReadablePast) return bytes;
    decoded_[k].assign(bytes);
    return Padded(k);
}

std::string_view MapItems::Decoded(int k, const char* from, const char* to, bool unquoted) {
    const std::string_view gbk(from, static_cast<size_t>(to - from));
    std::string& out = decoded_[k];
    if (to == end_) {
        // Only the last item may end in a cut-off lead byte, which decodes to nothing; blanks
        // before it are then the last of the item.
        GbkToUtf8(gbk, out, true);
        while (unquoted && !out.empty() && IsBlank(out.back())) out.pop_back();
        return Padded(k);
    }
    Recent& recent = recent_[std::hash<std::string_view>{}(gbk) % recent_.size()];
    if (recent.gbk != gbk) {
        GbkToUtf8(gbk, recent.utf8, false);
        recent.gbk = gbk;
    }
    out = recent.utf8;
    return Padded(k);
}

std::string_view MapItems::Padded(int k) {
    std::string& out = decoded_[k];
    const size_t size = out.size();
    out.append(kReadablePast, '\0');
    return std::string_view(out.data(), size);
}

}  // namespace kz

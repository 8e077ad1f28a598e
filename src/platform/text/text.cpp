#include "platform/text/text.h"

#include <iconv.h>
#include <cerrno>
#include <cstring>

#include <stdexcept>

namespace kz {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The byte length of the character at `i`: a well-formed sequence gives its length, any
// broken byte counts as a character of one byte.
size_t CharLength(std::string_view s, size_t i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    size_t len;
    uint32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        min = 0x10000;
    } else {
        return 1;
    }
    if (i + len > s.size()) return 1;
    uint32_t cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) return 1;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    return len;
}

// The byte offset of character `n` (counted from 0); the text's size when it has fewer.
size_t ByteOffset(std::string_view s, int64_t n) {
    size_t i = 0;
    while (n > 0 && i < s.size()) {
        i += CharLength(s, i);
        --n;
    }
    return i;
}

// The end of the run of ASCII bytes that starts at `i`, looked for eight bytes at a time.
size_t AsciiRunEnd(std::string_view s, size_t i) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    for (uint64_t word; i + sizeof word <= s.size(); i += sizeof word) {
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & kHighBits) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// One converter per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no iconv converter from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input. On a bad or unconvertible sequence `on_bad` appends its
    // replacement and returns how many input bytes to skip. ASCII is the same in GBK and
    // UTF-8, so runs of it are copied as they are and only the rest goes through iconv;
    // with `gbk_input` a byte from 0x80 up leads a pair whose second byte may look like
    // ASCII ("@", letters), so that byte stays with its lead.
    template <class OnBad>
    std::string Run(std::string_view in, bool gbk_input, OnBad on_bad) {
        std::string out;
        Run(in, gbk_input, on_bad, out);
        return out;
    }
    template <class OnBad>
    void Run(std::string_view in, bool gbk_input, OnBad on_bad, std::string& out) {
        out.clear();
        out.reserve(in.size() * 3 / 2 + 8);
        size_t i = 0;
        while (i < in.size()) {
            const size_t ascii_end = AsciiRunEnd(in, i);
            out.append(in.substr(i, ascii_end - i));
            size_t run_end = ascii_end;
            while (run_end < in.size() && static_cast<unsigned char>(in[run_end]) >= 0x80) {
                run_end += gbk_input ? 2 : 1;
            }
            if (run_end > in.size()) run_end = in.size();
            // A bad byte (or the one-byte euro sign) inside the run shifts its pairs by one,
            // so its last lead byte needs the byte after the run; ASCII decodes the same
            // inside a run.
            if (gbk_input && run_end > ascii_end && run_end < in.size()) ++run_end;
            if (run_end > ascii_end) {
                Convert(in.substr(ascii_end, run_end - ascii_end), on_bad, out);
            }
            i = run_end;
        }
    }

private:
    template <class OnBad>
    void Convert(std::string_view in, OnBad& on_bad, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        auto* src = const_cast<char*>(in.data());
        size_t src_left = in.size();
        while (src_left > 0) {
            char* dst = buffer;
            size_t dst_left = sizeof buffer;
            size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (r != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ (bad or unconvertible) or EINVAL (cut off at the end).
            size_t skip = on_bad(std::string_view(src, src_left), errno == EINVAL, out);
            if (skip > src_left) skip = src_left;
            src += skip;
            src_left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
    }

    iconv_t cd_;
};

Converter& GbkDecoder() {
    thread_local Converter c("UTF-8", "GBK");
    return c;
}

Converter& GbkEncoder() {
    thread_local Converter c("GBK", "UTF-8");
    return c;
}

// A bad GBK byte becomes U+FFFD; a lead byte without its trail byte at the end is dropped.
size_t ReplaceBadGbk(std::string_view rest, bool cut_off, std::string& out) {
    if (cut_off) return rest.size();
    out += kReplacement;
    return 1;
}

// Inside a longer text a lead byte is never cut off: each bad byte becomes U+FFFD.
size_t ReplaceEveryBadGbk(std::string_view, bool, std::string& out) {
    out += kReplacement;
    return 1;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return GbkDecoder().Run(gbk, true, ReplaceBadGbk);
}

void GbkToUtf8(std::string_view gbk, std::string& utf8) {
    GbkDecoder().Run(gbk, true, ReplaceBadGbk, utf8);
}

void GbkToUtf8(std::string_view gbk, std::string& utf8, bool ends_text) {
    if (ends_text) return GbkToUtf8(gbk, utf8);
    GbkDecoder().Run(gbk, true, ReplaceEveryBadGbk, utf8);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return GbkEncoder().Run(utf8, false, [](std::string_view rest, bool cut_off, std::string& out) {
        out += '?';
        return cut_off ? rest.size() : CharLength(rest, 0);
    });
}

int32_t GbkLength(std::string_view utf8) {
    return static_cast<int32_t>(Utf8ToGbk(utf8).size());
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t len = CharLength(text, i);
        if (len == 1 && static_cast<unsigned char>(text[i]) >= 0x80) return false;
        i += len;
    }
    return true;
}

int32_t Len(std::string_view text) {
    int32_t n = 0;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) ++n;
    return n;
}

std::string Left(std::string_view text, int32_t n) {
    if (n <= 0) return {};
    return std::string(text.substr(0, ByteOffset(text, n)));
}

std::string Right(std::string_view text, int32_t n) {
    if (n <= 0) return {};
    int32_t len = Len(text);
    if (n >= len) return std::string(text);
    return std::string(text.substr(ByteOffset(text, len - n)));
}

std::string Mid(std::string_view text, int32_t start, int32_t length) {
    if (start < 1) start = 1;
    if (length == 0) return {};
    size_t from = ByteOffset(text, int64_t{start} - 1);
    if (from >= text.size()) return {};
    std::string_view rest = text.substr(from);
    if (length < 0) return std::string(rest);
    return std::string(rest.substr(0, ByteOffset(rest, length)));
}

int32_t InStr(std::string_view text, std::string_view find, int32_t start) {
    if (start < 1) start = 1;
    size_t from = ByteOffset(text, int64_t{start} - 1);
    if (from >= text.size()) return 0;
    if (find.empty()) return start;
    // Walk character by character so a match is only counted at a character boundary.
    int32_t pos = start;
    for (size_t i = from; i < text.size(); i += CharLength(text, i), ++pos) {
        if (text.compare(i, find.size(), find) == 0) return pos;
    }
    return 0;
}

std::string UCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string LCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string LTrim(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string RTrim(std::string_view text) {
    size_t i = text.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

std::string Trim(std::string_view text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = text.find_last_not_of(' ');
    return std::string(text.substr(a, b - a + 1));
}

std::string Replace(std::string_view text, std::string_view find, std::string_view with) {
    if (find.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, find.size(), find) == 0) {
            out += with;
            i += find.size();
        } else {
            // Copy a whole character, so a match never starts inside one.
            size_t len = CharLength(text, i);
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t from = 0;
    for (;;) {
        size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

std::string Space(int32_t n) {
    return n <= 0 ? std::string() : std::string(size_t(n), ' ');
}

std::string ChrW(uint32_t cp) {
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

uint32_t AscW(std::string_view text) {
    if (text.empty()) return 0;
    size_t len = CharLength(text, 0);
    auto b0 = static_cast<unsigned char>(text[0]);
    if (len == 1) return b0 < 0x80 ? b0 : 0xFFFD;
    uint32_t cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    return cp;
}

}  // namespace kz

#include "platform/ui/text_fit.h"

#include <algorithm>
#include <unordered_map>

#include "platform/text/text.h"

namespace kz {

std::vector<std::string> WrapLines(const std::string& text, int32_t width, TextStyle style) {
    std::vector<std::string> out;
    const std::string normalized = Replace(Replace(text, "\r\n", "\n"), "\r", "\n");
    for (const std::string& para : Split(normalized, "\n")) {
        std::string line;
        const int32_t n = Len(para);
        // A Latin word stays whole: a line may break before any Chinese character, but
        // inside a run of Latin letters and digits only where the run began, at a blank
        // (which goes) or after a character of another script (as in "选择SORVO").
        int32_t word_start = -1;  // where the run `line` ends in began; -1: no run
        bool after_blank = false;
        for (int32_t i = 1; i <= n; ++i) {
            const std::string ch = Mid(para, i, 1);
            const bool latin = ch != " " && AscW(ch) < 128;
            std::string wider = line + ch;
            if (!line.empty() && width > 0 && TextWidth(wider, style) > width) {
                if (latin && word_start > 0) {
                    out.push_back(Left(line, word_start));
                    line = Mid(line, word_start + (after_blank ? 2 : 1)) + ch;
                    word_start = 0;
                } else {
                    out.push_back(line);
                    line = ch == " " ? std::string() : ch;
                    word_start = latin ? 0 : -1;
                }
                after_blank = false;
                continue;
            }
            if (ch == " ") {
                word_start = Len(line);
                after_blank = true;
            } else if (!latin) {
                word_start = -1;
            } else if (word_start < 0) {
                word_start = Len(line);
                after_blank = false;
            }
            line = std::move(wider);
        }
        out.push_back(line);
    }
    return out;
}

namespace {

size_t g_wrapped_bytes = 0;  // the wrap cache's keys and lines

}  // namespace

const std::vector<std::string>& WrapCaption(const std::string& text, int32_t width,
                                            TextStyle style) {
    static std::unordered_map<std::string, std::vector<std::string>> cache;
    size_t& bytes = g_wrapped_bytes;
    // A caption that grows at every change (a dialogue text) would leave every version of
    // itself here, each one longer: the cache is bounded by its size as well as its number.
    constexpr size_t kMaxEntries = 2048;
    std::string key = std::to_string(width) + "/" + std::to_string(style.points) +
                      (style.bold ? "b" : "n") + "\n" + text;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > kMaxEntries || bytes > kWrappedCaptionBytes) {
        cache.clear();
        bytes = 0;
    }
    std::vector<std::string> lines = WrapLines(text, width, style);
    bytes += key.size();
    for (const std::string& line : lines) bytes += line.size();
    return cache.emplace(std::move(key), std::move(lines)).first->second;
}

size_t WrappedCaptionBytes() {
    return g_wrapped_bytes;
}

TextStyle CaptionStyle(const Control& c) {
    return {c.FontSize, c.FontBold};
}

int32_t CaptionHeight(const Control& label) {
    const TextStyle style = CaptionStyle(label);
    const auto lines =
        static_cast<int32_t>(WrapCaption(label.Caption, label.ClientRect().w, style).size());
    return lines * LineHeight(style);
}

void FitCaptionFont(Control& label, double smallest_points) {
    // Testing the next size first keeps the font from passing the limit: 9 points with a limit of
    // 8.25 stops at 8.5, even if the caption is still too high.
    while (label.FontSize - 0.5 >= smallest_points && CaptionHeight(label) > label.ClientRect().h) {
        label.FontSize -= 0.5;
    }
}

void FitFontToLineHeight(Control& c, int32_t line_height, double smallest_points) {
    while (c.FontSize - 0.5 >= smallest_points && LineHeight(CaptionStyle(c)) > line_height) {
        c.FontSize -= 0.5;
    }
}

void FitHeightToFont(Control& c) {
    const int32_t needed = LineHeight(CaptionStyle(c)) + 2 * c.BorderWidth();
    if (c.Height >= needed) return;
    // A height of 15 that needs 20 moves the top up by 2 and the bottom down by 3.
    c.Move(Rect{c.Left, c.Top - (needed - c.Height) / 2, c.Width, needed});
}

}  // namespace kz

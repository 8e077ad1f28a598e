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
        int32_t last_space = -1;  // a blank in `line` to break at (a Latin word stays whole)
        for (int32_t i = 1; i <= n; ++i) {
            const std::string ch = Mid(para, i, 1);
            std::string wider = line + ch;
            if (!line.empty() && width > 0 && TextWidth(wider, style) > width) {
                if (ch != " " && last_space > 0 && AscW(ch) < 128) {
                    out.push_back(Left(line, last_space));
                    line = Mid(line, last_space + 2) + ch;
                } else {
                    out.push_back(line);
                    line = ch == " " ? std::string() : ch;
                }
                last_space = -1;
                continue;
            }
            if (ch == " ") last_space = Len(line);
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
    while (label.FontSize - 0.5 >= smallest_points && CaptionHeight(label) > label.ClientRect().h) {
        label.FontSize -= 0.5;
    }
}

void FitHeightToFont(Control& c) {
    const int32_t needed = LineHeight(CaptionStyle(c)) + 2 * c.BorderWidth();
    if (c.Height >= needed) return;
    c.Move(Rect{c.Left, c.Top - (needed - c.Height) / 2, c.Width, needed});
}

}  // namespace kz

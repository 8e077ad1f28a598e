// The items of a map file by the plain rules: the whole file decoded at once, then split
// byte by byte. The splitter's tests and the map fuzz target compare MapItems against it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text.h"

namespace kz {

inline std::vector<std::string> SplitOfDecodedText(std::string_view gbk) {
    const std::string text = GbkToUtf8(gbk);
    const char* p = text.data();
    const char* const end = p + text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto ends_item = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
    std::vector<std::string> out;
    while (p < end) {
        while (p < end && blank(*p)) ++p;
        if (p < end && *p == '"') {
            const char* close = std::find(p + 1, end, '"');
            out.emplace_back(p + 1, close);
            p = close < end ? close + 1 : close;
            while (p < end && !ends_item(*p)) ++p;
        } else {
            const char* start = p;
            while (p < end && !ends_item(*p)) ++p;
            const char* last = p;
            while (last > start && blank(last[-1])) --last;
            out.emplace_back(start, last);
        }
        if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    }
    return out;
}

}  // namespace kz

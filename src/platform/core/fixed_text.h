// A text of exactly N characters: shorter values are filled with blanks, longer ones cut.
#pragma once

#include <string>
#include <string_view>

namespace kz {

// The value of `text` as a fixed text of `width` characters (UTF-8 code points).
std::string FixWidth(std::string_view text, int width);

template <int N>
class FixedText {
public:
    FixedText() : value_(FixWidth("", N)) {}
    FixedText(std::string_view text) : value_(FixWidth(text, N)) {}  // NOLINT: assigned like text
    FixedText(const char* text) : value_(FixWidth(text, N)) {}      // NOLINT
    FixedText& operator=(std::string_view text) {
        value_ = FixWidth(text, N);
        return *this;
    }
    FixedText& operator=(const char* text) { return *this = std::string_view(text); }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }  // NOLINT: read like text

    // Compared as whole padded texts: "攻击" alone does not match "攻击 ".
    friend bool operator==(const FixedText& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const FixedText& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.value_ == b.value_; }

private:
    std::string value_;
};

}  // namespace kz

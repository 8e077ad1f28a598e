/*
 * Brings doubles, wide integers and the leading number of a text into bounded integers, and writes
 * numbers back as text. Int and RoundHalfEven first settle on a whole double, then pass it to
 * SaturateDouble, which tests the range before casting; ValInt chains Val into RoundHalfEven. No
 * state is kept between calls, so they may come in any order.
 */
#include "platform/text/numeric.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kz {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

}  // namespace

int32_t Saturate(int64_t value) {
    if (value < kMin) return kMin;
    if (value > kMax) return kMax;
    return static_cast<int32_t>(value);
}

int32_t SaturateDouble(double value) {
    // NaN fails every ordered comparison and would slip past both limits to the cast, which is
    // undefined for values outside the 32-bit range.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(kMin)) return kMin;
    if (value >= static_cast<double>(kMax)) return kMax;
    return static_cast<int32_t>(value);
}

int32_t SatAdd(int32_t a, int64_t b) {
    // Both halves fit in 64 bits unless b is near its own limits; clamp b first.
    constexpr int64_t kLimit = int64_t{1} << 40;
    // The clamp cannot change the result: 2^40 plus any 32-bit value still saturates.
    if (b > kLimit) b = kLimit;
    if (b < -kLimit) b = -kLimit;
    return Saturate(int64_t{a} + b);
}

double IntDouble(double x) {
    return std::floor(x);
}

int32_t Int(double x) {
    return SaturateDouble(std::floor(x));
}

int32_t RoundHalfEven(double x) {
    if (std::isnan(x)) return 0;
    double r = std::floor(x);
    double diff = x - r;
    // For -2.5, r is -3 and diff 0.5; fmod gives -1, so r is odd and moves up to -2. An infinite x
    // makes diff NaN, leaving r to saturate.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return SaturateDouble(r);
}

int16_t RoundHalfEven16(double x) {
    int32_t r = RoundHalfEven(x);
    if (r < -32768) return -32768;
    if (r > 32767) return 32767;
    return static_cast<int16_t>(r);
}

int32_t IntDiv(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (a == kMin && b == -1) return kMax;
    return a / b;  // C++ division truncates toward zero
}

int32_t Mod(int32_t a, int32_t b) {
    if (b == 0 || b == -1) return 0;  // -1 also keeps INT32_MIN % -1 from trapping
    return a % b;                     // C++ remainder has the sign of the dividend
}

double Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false;
    bool digits = false;
    // An exponent is not read: "1e5" stops at the "e" and gives 1.
    while (i < text.size()) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    std::string_view number = text.substr(start, i - start);
    bool negative = false;
    // from_chars rejects a leading "+", so the sign is handled here.
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

int32_t ValInt(std::string_view text) {
    return RoundHalfEven(Val(text));
}

std::string StrInt(int64_t value) {
    return std::to_string(value);
}

std::string StrDouble(double value) {
    if (value == 0.0) return "0";  // also for -0
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // %G drops trailing zeros and switches to an exponent below 1E-04 and from 1E+15 on.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::string ZeroPad(int64_t value, int width) {
    bool negative = value < 0;
    std::string digits = std::to_string(value);
    // Removing the "-" from the text rather than negating the value also works for INT64_MIN. The
    // sign is outside the width: -7 at width 2 gives "-07".
    if (negative) digits.erase(0, 1);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace kz

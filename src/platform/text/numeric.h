// The game's numeric conventions: integer part, rounding, division, remainder, the leading
// number of a text, saturation and how numbers are written as text.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

// The whole number x lands in when leaving 32 bits: below the range gives INT32_MIN, above
// it INT32_MAX.
int32_t Saturate(int64_t value);
// The same for a double already rounded; NaN gives 0.
int32_t SaturateDouble(double value);

// a + b kept within 32 bits.
int32_t SatAdd(int32_t a, int64_t b);

// The integer part of x toward minus infinity: Int(-2.5) = -3, Int(2.7) = 2. A result outside
// 32 bits saturates; NaN gives 0.
int32_t Int(double x);

// The same as a double (for fractions that must stay beyond 32 bits).
double IntDouble(double x);

// A fraction converted to a 32-bit integer: the nearest, and of two equally near the even
// one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Out of range saturates, NaN gives 0.
int32_t RoundHalfEven(double x);

// The same to 16 bits (a 16-bit field), saturating at -32768 and 32767.
int16_t RoundHalfEven16(double x);

// Integer division truncating toward zero (-7 \ 2 = -3). Division by 0 gives 0 and never
// traps; INT32_MIN \ -1 saturates to INT32_MAX.
int32_t IntDiv(int32_t a, int32_t b);

// The remainder with the sign of the dividend (-7 mod 2 = -1, 7 mod -2 = 1). A divisor of 0
// gives 0 and never traps.
int32_t Mod(int32_t a, int32_t b);

// The leading number of a text: leading blanks and tabs skipped, an optional sign, digits
// with at most one decimal point; the rest is ignored. "12abc" = 12, " -3.5x" = -3.5,
// "abc" = 0, "" = 0, ".5" = 0.5.
double Val(std::string_view text);

// Val rounded to a 32-bit integer (half to even), saturating.
int32_t ValInt(std::string_view text);

// A whole number as the game writes it: plain decimal digits, a "-" for negatives, no blank.
std::string StrInt(int64_t value);

// A fraction as the game writes it: up to 15 significant digits, no trailing zeros and no
// trailing decimal point (0.5 -> "0.5", 2.0 -> "2", 1.0 / 3 -> "0.333333333333333"); very
// large or small magnitudes in the form "1E+20", "1E-05".
std::string StrDouble(double value);

// One name for both: integers plain, fractions as StrDouble.
template <std::integral T>
std::string Str(T value) {
    return StrInt(static_cast<int64_t>(value));
}
inline std::string Str(double value) {
    return StrDouble(value);
}

// A whole number with leading zeros to at least `width` digits (Format(7, "00") = "07");
// negative numbers keep their "-" in front of the zeros.
std::string ZeroPad(int64_t value, int width);

}  // namespace kz

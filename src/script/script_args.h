// Reading a command line's arguments and turning them into numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

// The n-th argument (from 1) after the command word; arguments are separated by exactly one
// blank. A line with fewer than n arguments gives its last one, a line without arguments
// the empty text, and two blanks in a row an empty argument between them.
std::string GetArg(std::string_view line, int n);

// A text as a number rounded toward minus infinity (2.7 -> 2, -2.5 -> -3). A text that does
// not begin with a number counts as 0; out of 32 bits saturates.
int32_t WholeDown(std::string_view text);
// A text as a number rounded to the nearest, of two equally near the even one (2.5 -> 2).
int32_t WholeNearest(std::string_view text);

inline int32_t ArgDown(std::string_view line, int n) {
    return WholeDown(GetArg(line, n));
}
inline int32_t ArgNearest(std::string_view line, int n) {
    return WholeNearest(GetArg(line, n));
}

}  // namespace kz

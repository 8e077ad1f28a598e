// The script variables that conditions read and "#CHANGE" writes: hero fields, story flags,
// the spirit's level, progress values and a fresh random number.
#pragma once

#include <cstdint>
#include <string_view>

namespace kz {

// The value of a script variable; -1 for a name that cannot be read (unknown names too).
int32_t GetVarValue(std::string_view name);

// "#CHANGE VAR OP N": "=", "+" or "-" on a writable variable, N whole-down (MONEY:
// whole-nearest, and a gold sound and message whatever OP is). Sums stay within 32 bits.
// The attribute page is refreshed for every line.
void DoChange(std::string_view line);

}  // namespace kz

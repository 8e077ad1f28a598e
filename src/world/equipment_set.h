// The set bonus: five while the worn helmet, necklace, a ring and a bracelet share one name
// prefix, else nothing.
#pragma once

#include <cstdint>

namespace kz {

constexpr int32_t kSetBonusLevel = 5;  // `SetLevel` of a complete set

// Recomputes `SetLevel` from equipment slots 2, 4, 6 to 9.
void CheckSetBonus();

}  // namespace kz

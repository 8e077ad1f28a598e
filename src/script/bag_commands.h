// The script commands on the hero's belongings: giving and taking items and gold, and
// raising the worn weapon's experience.
#pragma once

#include <string_view>

namespace kz {

// "#GIVE NAME N": N items of that name (N whole-nearest) into the bag or onto the ground,
// each with the clothes sound; "金币" adds N gold with the gold sound. The name is always
// shown in green. Stops early once a round places nothing.
void DoGive(std::string_view line);

// "#TAKE NAME N": N items of that name out of the bag; "金币" takes N gold, even below 0.
void DoTake(std::string_view line);

// "#WLEVELUP": the worn weapon's experience grows by 2000, to at most 10000.
void DoWLevelUp(std::string_view line);

}  // namespace kz

// The monster kinds of a game: the table of the chosen difficulty (Mon1, Mon2, Mon3 of the
// monster database Date\Mon\76.dat) read into MonKinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/records.h"

namespace kz {

// The monster database under the program folder.
inline constexpr const char* kMonsterDatabase = "Date\\Mon\\76.dat";

// Reads the table "Mon" + level into MonKinds(1..MonKindCount), in the table's own order.
// A missing database or table, or a level outside 1..3, leaves no kinds, shows a message
// box and returns false. A Null reads as 0 or the empty text.
bool LoadMonKinds(int32_t level);

// The drop list of the Items column into kind.Items: tokens "chance/name" each ended by a
// blank; Items(0) = the count, Items(j) the name, Items(j + 31) the chance. A last token
// without a blank after it is not read; a token without "/" is skipped, and tokens past the
// 30th are dropped.
void SplitDropList(std::string_view items, MonKindRec& kind);

// The first kind (1..MonKindCount) whose MonName is exactly `name`; 0 when none.
int32_t FindMonKind(std::string_view name);

}  // namespace kz

// The two-line description of one item, shown for item slots, bank and shop entries and
// trade offers.
#pragma once

#include <string>

#include "world/records.h"

namespace kz {

// Line 1: name, requirements, weight, skill bonus, forge level and weapon level. Line 2:
// the attribute bonuses, each followed by one blank (empty when the item has none).
struct ItemInfoLines {
    std::string Line1, Line2;
};

ItemInfoLines ItemInfoText(const ItemRec& item);

}  // namespace kz

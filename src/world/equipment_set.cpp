#include "world/equipment_set.h"

#include <string>

#include "platform/text/text.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

namespace {

// The first two characters of an equipment slot's item name, "" for an empty slot.
std::string Prefix(int32_t slot) {
    return Left(Hero.ItemSlots[slot].Name, 2);
}

}  // namespace

void CheckSetBonus() {
    const std::string set = Prefix(2);
    SetLevel = 0;
    if (set.empty() || Prefix(4) != set) return;
    CallHook(hooks().ChooseSetColour, set);
    constexpr int32_t kPairs[4][2] = {{6, 8}, {6, 9}, {7, 8}, {7, 9}};
    for (const auto& pair : kPairs) {
        const std::string a = Prefix(pair[0]);
        if (!a.empty() && a == set && Prefix(pair[1]) == a) {
            SetLevel = kSetBonusLevel;
            return;
        }
    }
}

}  // namespace kz

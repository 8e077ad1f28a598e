#include "script/bag_commands.h"

#include <algorithm>
#include <string>

#include "platform/text/numeric.h"
#include "script/script_args.h"
#include "world/attribute_panel.h"
#include "world/ground_items.h"
#include "world/hooks.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kWeaponExpStep = 2000;  // one "#WLEVELUP"
constexpr int32_t kWeaponExpMax = 10000;

// What a round of giving can change: the bag's room, the gold, the newest item on the
// ground. Two equal marks around a round mean nothing was placed.
struct GiveMark {
    int32_t free_slots = 0;
    int32_t money = 0;
    int32_t ground_count = 0;
    int32_t ground_x = 0, ground_y = 0;
    std::string ground_name;
    bool operator==(const GiveMark&) const = default;
};

GiveMark MarkNow() {
    GiveMark mark;
    mark.free_slots = FreeBagSlots();
    mark.money = Hero.Money;
    mark.ground_count = GroundItemCount;
    if (GroundItemList.InRange(GroundItemCount)) {
        const ItemRec& newest = GroundItemList[GroundItemCount];
        mark.ground_x = newest.X;
        mark.ground_y = newest.Y;
        mark.ground_name = newest.Name;
    }
    return mark;
}

}  // namespace

void DoGive(std::string_view line) {
    std::string name = GetArg(line, 1);
    const int32_t n = ArgNearest(line, 2);
    if (name == kGoldName) {
        Hero.Money = SatAdd(Hero.Money, n);
        ShowStats();
        CallHook(hooks().PlayWav, std::string("钱"));
    } else {
        // With the bag full each item goes to the ground, where the 50th evicts the oldest:
        // after 49 such rounds the ground holds nothing but this command's items.
        int32_t ground_rounds = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (IsGoldName(name)) {
                // A gold name only adds its amount each round: the rounds left at once.
                Hero.Money = SatAdd(Hero.Money, static_cast<int64_t>(n - i) * GoldAmount(name));
                CallHook(hooks().PlayWav, std::string("衣服"));
                break;
            }
            if (FreeBagSlots() == 0 && ++ground_rounds > kGroundItemsInUse) break;
            const GiveMark before = MarkNow();
            GiveItem(name);  // takes a leading "?" off `name`: later rounds roll no extras
            CallHook(hooks().PlayWav, std::string("衣服"));
            if (MarkNow() == before) break;
        }
    }
    AddMessage(name, 0, 255, 0);
}

void DoTake(std::string_view line) {
    const std::string name = GetArg(line, 1);
    const int32_t n = ArgNearest(line, 2);
    if (name == kGoldName) {
        Hero.Money = SatAdd(Hero.Money, -static_cast<int64_t>(n));
        ShowStats();
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t before = FreeBagSlots();
        TakeItem(name);
        if (FreeBagSlots() == before) break;  // no bag slot holds the name any more
    }
}

void DoWLevelUp(std::string_view) {
    ItemRec& weapon = Hero.ItemSlots[1];
    if (weapon.Empty()) return;
    weapon.Ex = std::min(SatAdd(weapon.Ex, kWeaponExpStep), kWeaponExpMax);
}

}  // namespace kz

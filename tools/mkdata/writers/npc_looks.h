// The picture sets of the sample NPCs (date\NPC\<set>), one look for each kind of person, so
// that the player can tell the druggist from the smith at a glance.
#pragma once

#include <cstdint>

namespace kz::npc_looks {

constexpr int32_t kMerchant = 1;     // a trader in a blue coat with a cap
constexpr int32_t kInnkeeper = 2;    // an apron and a towel
constexpr int32_t kDruggist = 3;     // green robe, a gourd of medicine
constexpr int32_t kArmourer = 4;     // leather, a sword on the back
constexpr int32_t kElder = 5;        // white beard, a staff
constexpr int32_t kBanker = 6;       // red silk, a gold coin
constexpr int32_t kSmith = 7;        // bare arms, a hammer
constexpr int32_t kCarrier = 8;      // a traveller's hat and a flag
constexpr int32_t kMaster = 9;       // a martial artist in black with a red sash
constexpr int32_t kGuard = 10;       // armour and a spear
constexpr int32_t kLord = 11;        // purple robe and a tall hat
constexpr int32_t kTombKeeper = 12;  // grey robe, a lantern
constexpr int32_t kFisherman = 13;   // a straw hat and a rod
constexpr int32_t kDealer = 14;      // a pack on the back

// Sets 1 to this have pictures; every set 1..53 has its hot spots.
constexpr int32_t kLooks = kDealer;

}  // namespace kz::npc_looks

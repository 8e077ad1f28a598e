// Entering a sub-map of the loaded main map, and the way back to the return point.
#pragma once

#include <cstdint>
#include <string>

namespace kz {

// Makes sub-map n (1..30) current: fresh occupancy, monsters, ground items and corpses,
// its minimap and its entry script. A number outside 1..30 is refused.
void EnterSubMap(int32_t n);

// The move command to the return point: "#move 0210 105 7" for (2, 10, 105, 7).
std::string ReturnToTownLine();
// Moves the hero to his return point through the script's move command.
void ReturnToTown();

}  // namespace kz

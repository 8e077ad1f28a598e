// The script commands that change the world: moves between sub-maps and main maps,
// monsters placed and removed, NPCs hidden and shown, and the return point.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kz {

// A move code: "ME" and two digits (stay on the current sub-map), or main map and sub-map
// in two digits each.
struct MoveCode {
    bool here = false;  // "ME": no sub-map entry
    int32_t main_map = 0;
    int32_t sub_map = 0;
};
// The code read from four characters; none for anything else.
std::optional<MoveCode> ParseMoveCode(std::string_view code);

// "#MOVE CODE X Y": the hero onto column X, row Y of the target sub-map, loading its main
// map when another one is loaded and entering the sub-map (which runs its entry script);
// then the minimap is placed and the teleport flash starts. Refused before anything changes
// for a bad code, a main map outside 1..99, a sub-map outside 1..30, a cell outside
// 1..200, or a map file that is not there. Lines built by the rules ("#move ...") work too.
void DoMove(std::string_view line);

// "#MOB NAME X Y": a new monster of that kind on the cell, numbered MapMonCount + 1.
void DoMob(std::string_view line);
// "#UNNPC X Y": shows the NPC of the cell again (its "*" mark removed).
void DoUnNpc(std::string_view line);
// "#KILLNPC X Y": hides the NPC of the cell (a "*" put in front of its layer-3 text).
void DoKillNpc(std::string_view line);
// "#KILLMON X Y": the cell of the working grid emptied, whatever it held.
void DoKillMon(std::string_view line);
// "#KILLMONALL": every monster code of the working grid removed.
void DoKillMonAll(std::string_view line);
// "#GOMAP": the hero's cell becomes the return point; a town raises MapS.
void DoGoMap(std::string_view line);

// The town number of a sub-map name ("镇安村" 1 .. "新月村" 5), 0 for any other.
int32_t TownNumber(std::string_view sub_map_name);

}  // namespace kz

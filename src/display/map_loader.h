// The map loader: one whole main map (its count file and every sub-map file under "map")
// read into the map state of the world, behind the loading screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

constexpr int kMapScriptItems = 999;  // entry-script items read after a sub-map's cells
constexpr int kMapSpawnLimit = 300;   // monster templates of one sub-map

// Loads main map m: hides the border strips, shows the loading screen, empties the map
// picture caches and reads every sub-map (ReadMainMap), then shows the strips again.
void LoadMainMap(int32_t m);

// Hides the border strips, the minimap box and the side panel while a main map loads, or
// shows the strips and the box again (the side panel stays hidden).
void ShowMapStrips(bool visible);

// The reading alone: MainMap = m, the map state made anew and filled from map\<m>.Mxx and
// map\<MM><SS>.map. MonKinds must hold the difficulty's kinds. Counts above 30, sizes above
// 200 and spawns beyond 300 are cut with one message box each; a missing or truncated file
// leaves the rest empty.
void ReadMainMap(int32_t m);

// The file names: "1.Mxx", "0103.map", and the minimap picture "0103.dat".
std::string MainMapFileName(int32_t m);
std::string SubMapFileName(int32_t m, int32_t s);
std::string MinimapFileName(int32_t m, int32_t s);

}  // namespace kz

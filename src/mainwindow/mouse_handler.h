// The mouse on the game view `GameScreen`: the walking and casting flags, the pointed cell
// and monster, talking to a non-player character and dropping a held item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kz {

// Mouse moved to pixel (x, y) of the game view.
void GameScreenMouseMove(int32_t x, int32_t y);
// A button pressed or released at (x, y) of the game view.
void GameScreenMouseDown(int32_t button, int32_t x, int32_t y);
void GameScreenMouseUp(int32_t button);

// The view cell under a pixel of the game view, kept inside columns 0..14 and rows 0..13.
int32_t PointedColumn(int32_t x);
int32_t PointedRow(int32_t y);

// The code of the NPC that a layer-3 text names: the text without its last four
// characters, when it begins with "N" and is long enough to hold a name; none otherwise.
std::optional<std::string> NpcCodeOf(std::string_view layer3);

}  // namespace kz

/*
 * Turns pixels of the game view into view cells and map cells, and acts on what the map holds
 * there. Moving the pointer records the cell in `MouseTileX` and `MouseTileY` and looks for a
 * monster marker. A left press, while the hero is idle and alive, first tries an NPC and only then
 * the drop of a held item. The held flags are set by a press and cleared together by a release of
 * either button.
 */
#include "mainwindow/mouse_handler.h"

#include <algorithm>

#include "mainwindow/item_panel.h"
#include "mainwindow/key_handler.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "script/script_runner.h"
#include "world/attribute_panel.h"
#include "world/ground_items.h"
#include "world/hero_move.h"
#include "world/hero_step_window.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kCellWidth = 48, kCellHeight = 32;
constexpr int32_t kLastColumn = 14, kLastRow = 13;
constexpr int32_t kNpcSuffix = 4;  // characters after an NPC's code in its marker

bool MapLoaded() {
    return MapWidth[1] > 0;
}

// The map cell of the pointed view cell, and the one below it.
int32_t PointedMapX() {
    // `MouseTileX` counts from 0 and the map needs one more: with `ViewLeft` 20 and view column 3
    // this is map column 24.
    return ViewLeft + MouseTileX + 1;
}
int32_t PointedMapY(int32_t rows_below = 0) {
    return ViewTop + MouseTileY + 1 + rows_below;
}

void PointMonster() {
    const std::string* code = &MapCells.Get(PointedMapX(), PointedMapY());
    // A marker one row below the pointer also counts, but the pointed cell has precedence.
    if (!code->starts_with("M")) code = &MapCells.Get(PointedMapX(), PointedMapY(1));
    if (!code->starts_with("M")) return;
    // The marker's last four characters are the index, so one ending in "0012" gives 12. When
    // neither cell holds a marker the function has already returned and `PointedMon` keeps its
    // earlier values.
    PointedMon.Index = ValInt(Right(*code, 4));
    PointedMon.Life = 100;
}

}  // namespace

int32_t PointedColumn(int32_t x) {
    // Fifteen columns of 48 pixels cover 720, so pixel 721 would fall in column 15 and is held at
    // 14.
    return std::clamp(x / kCellWidth, 0, kLastColumn);
}

int32_t PointedRow(int32_t y) {
    return std::clamp(y / kCellHeight, 0, kLastRow);
}

std::optional<std::string> NpcCodeOf(std::string_view layer3) {
    // "N0121234" gives "N012", while "N123" has nothing left before the suffix and gives none.
    if (!layer3.starts_with("N") || Len(layer3) <= kNpcSuffix) return std::nullopt;
    return Left(layer3, Len(layer3) - kNpcSuffix);
}

void GameScreenMouseMove(int32_t x, int32_t y) {
    MouseTileX = PointedColumn(x);
    MouseTileY = PointedRow(y);
    if (!MapLoaded()) return;
    ShowMainControl("PItemInf", false);
    PointMonster();
}

void GameScreenMouseDown(int32_t button, int32_t x, int32_t y) {
    // The flags are set before the tests below, so a press is remembered even when it can neither
    // talk nor drop.
    if (button == vk::kLeftButton) MouseLeftHeld = 1;
    if (button == vk::kRightButton) MouseRightHeld = 1;
    if (!MapLoaded() || !GameRunning() || Hero.HP <= 0 || button != vk::kLeftButton ||
        !(Hero.ActState == kActIdle)) {
        return;
    }
    MouseTileX = PointedColumn(x);
    MouseTileY = PointedRow(y);
    std::optional<std::string> npc =
        NpcCodeOf(MapLayers.Get(3, SubMap, PointedMapX(), PointedMapY()));
    // The row below is tried only if the pointed cell has no "N" text; one too short for a code
    // ends the search.
    if (!npc && !MapLayers.Get(3, SubMap, PointedMapX(), PointedMapY()).starts_with("N")) {
        npc = NpcCodeOf(MapLayers.Get(3, SubMap, PointedMapX(), PointedMapY(1)));
    }
    if (npc) {
        RunNpcScript(*npc);
        Hero.ActState = "停";
        return;
    }
    if (SelItemNo > 10 && MainControlShown("Psys2")) {
        DropItem(SelItemNo);
        ClearServicePictures();
        // This press was spent on the drop, so the flag set above is taken back.
        MouseLeftHeld = 0;
        Hero.ActState = "停";
    }
}

void GameScreenMouseUp(int32_t) {
    MouseLeftHeld = 0;
    MouseRightHeld = 0;
}

}  // namespace kz

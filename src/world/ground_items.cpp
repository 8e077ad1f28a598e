/*
 * Moves items between the hero's bag and the map. The list holds the items from oldest to newest,
 * and the cell grid holds each item's list number, with 0 for none. Both must change together:
 * whenever entries shift down, their cells are renumbered. A drop searches for a free cell, puts
 * the item there and then empties the bag slot; a pick-up goes from cell to number to entry and
 * then closes the gap.
 */
#include "world/ground_items.h"

#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/attribute_panel.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz {

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool IsFreeGroundCell(int32_t x, int32_t y) {
    // The map number is checked first because the next line indexes by it. Cells start at 1 and
    // end below the width: a width of 50 allows 1 to 49.
    if (SubMap < 0 || SubMap > kSubMapCount) return false;
    if (x <= 0 || x >= MapWidth[SubMap] || y <= 0 || y >= MapHeight[SubMap]) return false;
    if (x > kMapSize || y > kMapSize) return false;
    if (GroundItems.Get(x, y) != 0) return false;
    if (!MapLayers.Get(2, SubMap, x, y).empty()) return false;
    const std::string& marker = MapLayers.Get(3, SubMap, x, y);
    // A non-player character, or a blocking object ("0", "0-").
    return !StartsWith(marker, "N") && !StartsWith(marker, "0");
}

void ForEachFreeCellAround(int32_t cx, int32_t cy,
                           const std::function<bool(int32_t x, int32_t y)>& take) {
    // Goes outward ring by ring, each column by column, so nearer rings come first. Ring 1 offers
    // up to eight cells, and the centre is never offered.
    for (int32_t k = 1; k <= kDropRings; ++k) {
        for (int32_t j = cx - k; j <= cx + k; ++j) {
            for (int32_t i = cy - k; i <= cy + k; ++i) {
                // Inner cells belong to smaller rings already visited, so only the edge counts.
                const bool edge = i == cy - k || i == cy + k || j == cx - k || j == cx + k;
                if (edge && IsFreeGroundCell(j, i) && !take(j, i)) return;
            }
        }
    }
}

std::optional<std::pair<int32_t, int32_t>> FreeCellNearHero() {
    std::optional<std::pair<int32_t, int32_t>> found;
    ForEachFreeCellAround(HeroCellX(), HeroCellY(), [&](int32_t x, int32_t y) {
        found.emplace(x, y);
        return false;
    });
    return found;
}

// The cell should be free, as the grid keeps just one number per cell and this overwrites it.
void PutGroundItem(int32_t x, int32_t y, const ItemRec& item) {
    if (GroundItemCount >= kGroundItemsInUse) {
        // When the list is full the oldest item gives way; its cell is cleared before the shift
        // overwrites its coordinates.
        const ItemRec& oldest = GroundItemList[1];
        if (oldest.X > 0 && oldest.Y > 0) GroundItems.Set(oldest.X, oldest.Y, 0);
        for (int32_t i = 1; i < kGroundItemCount; ++i) {
            GroundItemList[i] = GroundItemList[i + 1];
            const ItemRec& moved = GroundItemList[i];
            if (moved.X > 0 && moved.Y > 0 && !moved.Empty()) {
                GroundItems.Set(moved.X, moved.Y, i);
            }
        }
        GroundItemList[kGroundItemCount] = ItemRec{};
        // One below the limit, so the increment that follows lands on the limit again.
        GroundItemCount = kGroundItemsInUse - 1;
    }
    ++GroundItemCount;
    ItemRec& entry = GroundItemList[GroundItemCount];
    entry = item;
    entry.X = x;
    entry.Y = y;
    GroundItems.Set(x, y, GroundItemCount);
}

void RemoveGroundItem(int32_t n) {
    if (n < 1 || n > GroundItemCount) return;
    const ItemRec& gone = GroundItemList[n];
    // The cell is cleared only if it still names this entry, so another item's number there
    // survives.
    if (GroundItems.Get(gone.X, gone.Y) == n) GroundItems.Set(gone.X, gone.Y, 0);
    for (int32_t i = n; i < kGroundItemCount; ++i) {
        GroundItemList[i] = GroundItemList[i + 1];
        const ItemRec& moved = GroundItemList[i];
        if (!moved.Empty()) GroundItems.Set(moved.X, moved.Y, i);
    }
    GroundItemList[kGroundItemCount] = ItemRec{};
    --GroundItemCount;
}

void PickUpItem(int32_t x, int32_t y) {
    const int32_t n = GroundItems.Get(x, y);
    if (n < 1 || n > GroundItemCount) return;
    const ItemRec& entry = GroundItemList[n];
    if (IsGoldName(entry.Name)) {
        Hero.Money = SatAdd(Hero.Money, GoldAmount(entry.Name));
        RemoveGroundItem(n);
    } else if (const int32_t slot = FirstFreeBagSlot(); slot != 0) {
        // Copied before the removal, because `entry` refers to the list place that the shift
        // overwrites. With a full bag the item stays on the ground.
        Hero.ItemSlots[slot] = entry;
        RemoveGroundItem(n);
    }
    ShowItemIcons();
    ShowStats();
}

void DropItem(int32_t slot) {
    // Worn items come off through MoveItem or Unequip, never by a drop.
    if (IsItemSlot(slot) && !IsEquipSlot(slot) && !Hero.ItemSlots[slot].Empty()) {
        // Without a free cell in reach the item stays in the bag, yet the selection below is still
        // cleared.
        if (auto cell = FreeCellNearHero()) {
            PutGroundItem(cell->first, cell->second, Hero.ItemSlots[slot]);
            ClearSlot(slot);
        }
    }
    ShowItemIcons();
    ShowStats();
    if (Control* frame = MainControl("ShItem")) frame->Visible = false;
    SelItemNo = 0;
}

}  // namespace kz

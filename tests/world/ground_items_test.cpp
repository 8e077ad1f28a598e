/*
 * Moves items between the bag and the ground and checks that the two records of what lies there
 * agree. GroundItemList holds the items with their coordinates, while GroundItems gives the list
 * number for a cell, 0 for none. DropItem looks for a free cell around the hero, PutGroundItem
 * uses the cell it is given, and PickUpItem and RemoveGroundItem take entries out. Taking one out
 * can renumber others, so the tests compare both records after such changes.
 */
#include "world/ground_items.h"

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "world/state.h"

namespace kz {
namespace {

class GroundItemsTest : public ItemsTest {
protected:
    // Walks the whole grid: a cell with a number must point to an entry that carries the cell's
    // own coordinates. The equal count at the end then proves the reverse, that no entry is left
    // without a cell.
    void ExpectIndexConsistent() {
        int32_t on_cells = 0;
        for (int32_t y = 1; y <= kMapSize; ++y) {
            for (int32_t x = 1; x <= kMapSize; ++x) {
                const int32_t n = GroundItems.Get(x, y);
                if (n == 0) continue;
                ++on_cells;
                // Leaves the helper before a number past the count is used to read the list.
                ASSERT_LE(n, GroundItemCount);
                EXPECT_EQ(GroundItemList[n].X, x);
                EXPECT_EQ(GroundItemList[n].Y, y);
            }
        }
        EXPECT_EQ(on_cells, GroundItemCount);
    }
};

TEST_F(GroundItemsTest, DropsFillTheRingsColumnByColumnAroundTheHero) {
    // The hero stands on (50, 50); ring 1 column by column from the upper left.
    const std::pair<int32_t, int32_t> order[] = {{49, 49}, {49, 50}, {49, 51}, {50, 49}, {50, 51},
                                                 {51, 49}, {51, 50}, {51, 51}, {48, 48}, {48, 49}};
    MapLayers.Set(3, 1, 49, 50, "0");   // a blocking object
    MapLayers.Set(3, 1, 50, 51, "N3");  // a non-player character
    MapLayers.Set(2, 1, 51, 49, "17");  // an object picture
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (auto cell : order) {
        // The three occupied cells are skipped, which leaves 7 of the 10 to be filled in the
        // listed order.
        if (cell == std::pair{49, 50} || cell == std::pair{50, 51} || cell == std::pair{51, 49}) {
            continue;
        }
        expected.push_back(cell);
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        Hero.ItemSlots[21] = Item("金创药小");
        DropItem(21);
        EXPECT_TRUE(Hero.ItemSlots[21].Empty());
        // A new item goes to the end of the list, so the entry at the count is the one just
        // dropped.
        const ItemRec& laid = GroundItemList[GroundItemCount];
        EXPECT_EQ(std::pair(laid.X, laid.Y), expected[i]) << i;
    }
    EXPECT_EQ(GroundItems.Get(50, 50), 0);
    ExpectIndexConsistent();
}

TEST_F(GroundItemsTest, NearTheEdgeNoCellOutsideTheSubMapIsUsed) {
    MapWidth[1] = 5;
    MapHeight[1] = 5;
    ViewLeft = -6;  // the hero on (2, 2)
    ViewTop = -6;
    // Twenty tries for 15 free cells: the last five must add no entry.
    for (int i = 0; i < 20; ++i) {
        Hero.ItemSlots[21] = Item("金创药小");
        DropItem(21);
    }
    // Columns and rows 1..4 less the hero's own cell: 15 cells.
    EXPECT_EQ(GroundItemCount, 15);
    for (int i = 1; i <= GroundItemCount; ++i) {
        EXPECT_GE(GroundItemList[i].X, 1);
        EXPECT_LE(GroundItemList[i].X, 4);
        EXPECT_LE(GroundItemList[i].Y, 4);
    }
    // With no free cell the item stays in its slot.
    Hero.ItemSlots[21] = Item("木剑");
    SelItemNo = 21;
    DropItem(21);
    EXPECT_EQ(Hero.ItemSlots[21].Name, "木剑");
    // The selection is cleared although the drop failed.
    EXPECT_EQ(SelItemNo, 0);
}

TEST_F(GroundItemsTest, TheFiftiethItemEvictsTheOldest) {
    // Money numbers the items by age. When the fiftieth comes, item 0 leaves with its cell (10,
    // 10) and the others move down by one, so item 1 is entry 1 and item 49 is entry 49.
    for (int32_t i = 0; i < 50; ++i) {
        ItemRec item = Item("金创药小");
        item.Money = i;
        PutGroundItem(10 + i, 10, item);
    }
    EXPECT_EQ(GroundItemCount, 49);
    EXPECT_EQ(GroundItems.Get(10, 10), 0);
    EXPECT_EQ(GroundItemList[1].Money, 1);
    EXPECT_EQ(GroundItemList[49].Money, 49);
    EXPECT_TRUE(GroundItemList[50].Empty());
    ExpectIndexConsistent();

    // An entry from the middle: cells whose entries change number must be updated too.
    RemoveGroundItem(10);
    EXPECT_EQ(GroundItemCount, 48);
    ExpectIndexConsistent();
}

TEST_F(GroundItemsTest, PickUpGoldAndItems) {
    ItemRec heap;
    heap.Name = "金币37";
    heap.Pic1 = 3;
    PutGroundItem(50, 50, heap);
    PutGroundItem(51, 50, Item("木剑"));
    Hero.Money = 5;
    PickUpItem(50, 50);
    // The amount is read from the name, 5 + 37 = 42, and gold takes up no bag slot.
    EXPECT_EQ(Hero.Money, 42);
    EXPECT_EQ(FreeBagSlots(), 36);
    EXPECT_EQ(GroundItemCount, 1);
    // With the gold gone the sword is entry 1 instead of 2, and its cell must lead there.
    PickUpItem(51, 50);
    EXPECT_EQ(Hero.ItemSlots[21].Name, "木剑");
    EXPECT_EQ(GroundItemCount, 0);
    ExpectIndexConsistent();

    // A full bag leaves the item where it lies.
    for (int i = kBagFirst; i <= kBagLast; ++i) Hero.ItemSlots[i] = Item("金创药小");
    PutGroundItem(52, 50, Item("木剑"));
    PickUpItem(52, 50);
    EXPECT_EQ(GroundItemCount, 1);
}

TEST_F(GroundItemsTest, DropPickDropKeepsTheIndexConsistent) {
    for (int round = 0; round < 3; ++round) {
        for (int i = kBagFirst; i < kBagFirst + 5; ++i) Hero.ItemSlots[i] = Item("木剑");
        for (int i = kBagFirst; i < kBagFirst + 5; ++i) DropItem(i);
        ExpectIndexConsistent();
        // Entry 2 has others behind it, so the numbering has to be mended. Each round lays five
        // items and takes one back, so the count goes 4, 8, 12 and stays clear of the 49 at which
        // eviction begins.
        PickUpItem(GroundItemList[2].X, GroundItemList[2].Y);
        ExpectIndexConsistent();
    }
}

}  // namespace
}  // namespace kz

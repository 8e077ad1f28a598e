/*
 * Checks how item records are built from the item table, how random bonuses change them, and how
 * items and gold reach the hero or the ground. The table is a file that the lookups read, so a
 * test can write its own rows and then query them. Random results are fixed by a list of draws
 * that the code must use up in order, which pins the number of draws as well as their effect.
 * GiveItem and MakeDropItem take the name by reference and may rewrite it, so the tests pass a
 * variable and look at it afterwards.
 */
#include "world/item_creation.h"

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "platform/core/random.h"
#include "world/ground_items.h"
#include "world/state.h"

namespace kz {
namespace {

class ItemCreationTest : public ItemsTest {};

// A random number that draws k of Int(Rnd * n).
double Draws(int32_t k, int32_t n) {
    // The half aims at the middle of the k-th of n equal parts, so that rounding cannot tip the
    // result into a neighbour: Draws(2, 10) is 0.25, and Int(0.25 * 10) is 2.
    return (k + 0.5) / n;
}

TEST_F(ItemCreationTest, ReadsTheRowAndHalvesThePrice) {
    const SampleItem* sample = FindSampleItem("铁剑");
    ASSERT_NE(sample, nullptr);
    ItemRec item = Item("铁剑");
    EXPECT_EQ(item.Name, "铁剑");
    EXPECT_EQ(item.Type, 20);
    EXPECT_EQ(item.DcMax, sample->DcMax);
    EXPECT_EQ(item.Money, sample->Money / 2);
    EXPECT_EQ(Item("神秘信件").Money, -1);
    // An unknown name gives no record at all, not an empty one.
    EXPECT_FALSE(ReadItemRow("没有这个").has_value());
}

TEST_F(ItemCreationTest, NamesAreLookedUpWithoutLetterCase) {
    std::vector<SampleItem> items = SampleItems();
    // The two added names differ only in letter case, and their Types 20 and 21 tell which row the
    // lookup returned.
    items.push_back(SampleItem{.Name = "Sword of Ka", .Type = 20, .Pic1 = 1, .Pic2 = 1});
    items.push_back(SampleItem{.Name = "SWORD OF KA", .Type = 21, .Pic1 = 1, .Pic2 = 1});
    WriteItemTable(dir_ / "date" / "Mon" / "74.dat", items);
    const std::optional<ItemRec> row = ReadItemRow("sword of ka");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Name, "Sword of Ka") << "the table's own spelling, of its first row";
    EXPECT_EQ(row->Type, 20);
    std::string name = "SWORD of ka";
    GiveItem(name);
    EXPECT_EQ(Hero.ItemSlots[kBagFirst].Name, "Sword of Ka");
}

TEST_F(ItemCreationTest, WeaponExperienceByDifficulty) {
    // A weapon starts with 1 + 2000 * (level - 1) experience; the ring shows that other items get
    // none.
    const int32_t expected[] = {1, 2001, 4001};
    for (int level = 1; level <= 3; ++level) {
        GameLevel = static_cast<uint8_t>(level);
        EXPECT_EQ(Item("木剑").Ex, expected[level - 1]);
        EXPECT_EQ(Item("铁戒指").Ex, 0);
    }
}

// A bonus roll with the draws it gets and what it must change.
struct BonusCase {
    const char* name;
    const char* item;
    std::vector<double> draws;
    // A pointer to the member lets one loop check a different field in each case.
    int32_t ItemRec::*field;
    int32_t change;
    int32_t score;
};

TEST_F(ItemCreationTest, RollBonusRowsByInjectedSequences) {
    // The rows hit on low draws, and 0.99 lands at the top of the range: Int(0.99 * 10) is 9 and
    // Int(0.99 * 40) is 39.
    const double miss = 0.99;
    // Each row of the bonus table takes one draw, and a hit may take more. A weapon has 14 rows:
    // the MaBi case needs 15 draws because the amount is drawn too, and the skill case needs 17
    // because the hit draws skill 5, then 6, then 9, and only the last is accepted.
    const BonusCase cases[] = {
        // Ring (13): the first row (Acc, 1 in 10) hits, every other row misses.
        {"ring_acc",
         "铁戒指",
         {Draws(0, 10), miss, miss, miss, miss, miss, miss, miss, miss, miss, miss, miss, miss},
         &ItemRec::Acc,
         1,
         2},
        // Ring: DfMax (row 3, 3 in 10) takes draws 0..2.
        {"ring_dfmax",
         "铁戒指",
         {miss, miss, Draws(2, 10), miss, miss, miss, miss, miss, miss, miss, miss, miss, miss},
         &ItemRec::DfMax,
         1,
         1},
        // Potion: only the rows of every item; Weight stays at 1.
        {"potion_weight_one", "金创药小", {Draws(0, 10), miss, miss, miss}, &ItemRec::Weight, 0, 0},
        // Pack: Weight 6 drops by one, score 2.
        {"pack_weight", "金创药小包", {Draws(0, 10), miss, miss, miss}, &ItemRec::Weight, -1, 2},
        // Weapon: MaBi (row 8, 1 in 15) by 1 + Int(Rnd * 3) = 3.
        {"weapon_mabi",
         "木剑",
         {miss, miss, miss, miss, miss, miss, miss, Draws(0, 15), Draws(2, 3), miss, miss, miss,
          miss, miss, miss},
         &ItemRec::MaBi,
         3,
         3},
        // Weapon: the skill row draws 5 and 6 again until another skill comes.
        {"weapon_skill",
         "木剑",
         {miss, miss, miss, miss, miss, miss, miss, miss, miss, Draws(0, 40), Draws(4, 15),
          Draws(5, 15), Draws(8, 15), miss, miss, miss, miss},
         &ItemRec::SP,
         9,
         5},
    };
    for (const BonusCase& c : cases) {
        ItemRec item = Item(c.item);
        const ItemRec before = item;
        FixedRandom random(c.draws);
        RollBonus(item);
        EXPECT_EQ(item.*c.field - before.*c.field, c.change) << c.name;
        EXPECT_EQ(item.JP, c.score) << c.name;
        // Each point of score adds a third of the old price, rounded down before it is multiplied:
        // a price of 100 with score 2 becomes 100 + 2 * 33 = 166.
        EXPECT_EQ(item.Money, before.Money + c.score * (before.Money / 3)) << c.name;
        // A row that is added, dropped or skipped shows up here as a wrong number of draws.
        EXPECT_EQ(random.drawn(), c.draws.size()) << c.name;
    }
}

TEST_F(ItemCreationTest, BonusTriesByDifficulty) {
    // Every try draws 0; each roll that runs on a potion draws its four rows, which miss.
    const double row = 0.99;
    const struct {
        uint8_t level;
        int32_t rolls;
    } cases[] = {{1, 1}, {2, 2}, {3, 5}};
    for (const auto& c : cases) {
        GameLevel = c.level;
        std::vector<double> draws;
        // All five tries take a draw at each level, even those that may not roll, so the totals
        // are 5 + 4 = 9, 5 + 8 = 13 and 5 + 20 = 25 draws.
        for (int t = 1; t <= 5; ++t) {
            draws.push_back(0.0);
            if (t <= c.rolls) draws.insert(draws.end(), 4, row);
        }
        ItemRec item = Item("金创药小");
        FixedRandom random(draws);
        RunBonusTries(item);
        EXPECT_EQ(random.drawn(), draws.size()) << int(c.level);
    }
}

TEST_F(ItemCreationTest, GoldNames) {
    EXPECT_TRUE(IsGoldName("金币"));
    EXPECT_FALSE(IsGoldName("金创药小"));
    EXPECT_EQ(GoldAmount("金币500"), 500);
    EXPECT_EQ(GoldAmount("金币"), 0);
    // Reading stops at the first character that is not a digit, and the next case shows the cap of
    // nine nines.
    EXPECT_EQ(GoldAmount("金币12x"), 12);
    EXPECT_EQ(GoldAmount("金币99999999999999"), 999999999);

    // Only 647 more fit below INT32_MAX, so the sum has to stop there instead of wrapping to a
    // negative amount.
    Hero.Money = 2147483000;
    std::string name = "金币999999999";
    GiveItem(name);
    EXPECT_EQ(Hero.Money, INT32_MAX);
    // Gold goes to Money and takes no bag slot.
    EXPECT_EQ(FreeBagSlots(), 36);

    Hero.Money = 0;
    name = "金币500";
    GiveItem(name);
    EXPECT_EQ(Hero.Money, 500);
    EXPECT_EQ(FreeBagSlots(), 36);
}

TEST_F(ItemCreationTest, DropGoldHeaps) {
    struct Heap {
        double r;
        int32_t n, amount, pic;
    };
    // The amounts follow n / 2 + Int(r * n) with a whole-number half: 100 and 0.015 give 50 + 1 =
    // 51, and 1 and 0.5 give 0 + 0 = 0. The pairs 50 and 51 sit on either side of a picture
    // change.
    const Heap heaps[] = {{0.0, 100, 50, 3}, {0.015, 100, 51, 4}, {0.999, 100, 149, 5},
                          {0.5, 1, 0, 0},    {0.0, 20, 10, 1},    {0.0, 40, 20, 2},
                          {0.0, 60, 30, 3},  {0.5, 100, 100, 5}};
    for (const Heap& h : heaps) {
        FixedRandom random({h.r});
        std::string name = "金币" + std::to_string(h.n);
        ItemRec heap = MakeDropItem(name);
        // The caller's name is rewritten to the amount that was rolled.
        EXPECT_EQ(name, "金币" + std::to_string(h.amount));
        EXPECT_EQ(heap.Name, name);
        EXPECT_EQ(heap.Pic1, h.pic) << h.amount;
    }
}

TEST_F(ItemCreationTest, GiveItemFillsTheBagThenTheGround) {
    std::string name = "?木剑";
    GiveItem(name);
    // The leading question mark is stripped from the caller's string too.
    EXPECT_EQ(name, "木剑");
    EXPECT_EQ(Hero.ItemSlots[21].Name, "木剑");

    std::string missing = "没有这个";
    GiveItem(missing);
    // Only the sword takes a slot: the unknown name adds nothing.
    EXPECT_EQ(FreeBagSlots(), 35);

    for (int i = kBagFirst; i <= kBagLast; ++i) Hero.ItemSlots[i] = Item("金创药小");
    name = "铁剑";
    GiveItem(name);
    ASSERT_EQ(GroundItemCount, 1);
    EXPECT_EQ(GroundItemList[1].Name, "铁剑");
    EXPECT_EQ(std::pair(GroundItemList[1].X, GroundItemList[1].Y), std::pair(49, 49));
}

}  // namespace
}  // namespace kz

/*
 * Checks moving, wearing, taking off, clearing, counting and weighing items in the numbered slots
 * of Hero.ItemSlots. The tests use 1 to 9 as equipment, 11 and up as the belt, 21 to 56 as the bag
 * and 61 and up as the bank. Worn items are added into the hero's own values, so a test that
 * writes an equipment slot directly also calls PutOnItem when those values matter; MoveItem,
 * Unequip and ClearSlot must then keep slot and values in step. The same holds for the skill
 * strings in Hero.M and for SetLevel, which follow what is worn.
 */
#include "world/item_slots.h"

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "world/equipment_set.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

class ItemSlotsTest : public ItemsTest {};

bool HasMessage(const std::string& text) {
    for (int i = 1; i <= 20; ++i) {
        // A line counts only while its Life is above zero.
        if (MessageLines[i].Life > 0 && MessageLines[i].Text == text) return true;
    }
    return false;
}

// One move: what lies where first, the hero's values, and what must come of it.
struct MoveCase {
    const char* name;
    int32_t from, to;
    const char* item;  // placed in `from`
    const char* worn;  // placed (and worn) in `to` first, "" none
    int32_t level, dc_max, mc_max;
    bool moved;           // the item ends up in `to`
    const char* message;  // "" none
};

// Only a lack of level, attack or magic is reported to the player; the other refusals are silent.
// The attack and magic rows give the hero level 30 and 10, so that the level is not what stops the
// move. A worn item can go only into an empty bag slot: onto the belt, another ring slot or an
// occupied bag slot it stays on.
const MoveCase kMoves[] = {
    {"ring_onto_ring_slot", 21, 6, "铁戒指", "", 5, 0, 0, true, ""},
    {"level_too_low", 21, 6, "金戒指", "", 5, 0, 0, false, "你的等级不够"},
    {"attack_too_low", 21, 1, "屠龙刀", "", 30, 0, 0, false, "你的攻击不够"},
    {"magic_too_low", 21, 6, "魔力戒指", "", 10, 0, 0, false, "你的魔法不够"},
    {"wrong_slot_type", 21, 2, "铁戒指", "", 10, 0, 0, false, ""},
    {"worn_ring_to_other_ring_slot", 6, 7, "铁戒指", "", 10, 0, 0, false, ""},
    {"worn_item_onto_belt", 6, 11, "铁戒指", "", 10, 0, 0, false, ""},
    {"worn_item_onto_occupied_bag", 6, 22, "铁戒指", "木剑", 10, 0, 0, false, ""},
    {"worn_item_off_into_bag", 6, 22, "铁戒指", "", 10, 0, 0, true, ""},
    {"potion_onto_belt", 21, 11, "金创药小", "", 1, 0, 0, true, ""},
    {"sword_onto_belt", 21, 11, "木剑", "", 1, 0, 0, false, ""},
    {"belt_potion_into_bag", 11, 30, "金创药小", "", 1, 0, 0, true, ""},
    // A swap puts the bag's sword into the belt: refused, as a move onto the belt is.
    {"belt_potion_onto_bag_sword", 11, 22, "金创药小", "木剑", 1, 0, 0, false, ""},
    {"bag_into_bank", 21, 61, "木剑", "", 1, 0, 0, true, ""},
};

class MoveItemTable : public ItemSlotsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveItemTable, FollowsTheWearingRules) {
    const MoveCase& c = GetParam();
    Hero.Level = c.level;
    Hero.DcMax = c.dc_max;
    Hero.McMax = c.mc_max;
    ItemRec item = Item(c.item);
    if (IsEquipSlot(c.from)) {
        Hero.ItemSlots[c.from] = item;
        // The item's values must be in the hero before the move, or taking it off would subtract
        // what was never added.
        PutOnItem(item);
    } else {
        Hero.ItemSlots[c.from] = item;
    }
    if (*c.worn) Hero.ItemSlots[c.to] = Item(c.worn);
    SelItemNo = c.from;
    // The copy is taken after the item was put on, so a refused move is compared with the hero as
    // he stood when it was tried.
    const HeroRec before = Hero;

    MoveItem(c.from, c.to);

    EXPECT_EQ(Hero.ItemSlots[c.to].Name, c.moved ? c.item : (*c.worn ? c.worn : ""));
    // No accepted move in the table is a swap, so the source slot ends up empty.
    EXPECT_EQ(Hero.ItemSlots[c.from].Name, c.moved ? "" : c.item);
    if (!c.moved) {
        EXPECT_EQ(Hero.DcMax, before.DcMax);
        EXPECT_EQ(Hero.Acc, before.Acc);
    }
    if (*c.message) {
        EXPECT_TRUE(HasMessage(c.message)) << c.message;
        EXPECT_EQ(MessageLines[1].R, 255);
        EXPECT_EQ(MessageLines[1].G, 20);
    } else {
        EXPECT_EQ(MessageLines[1].Life, 0) << MessageLines[1].Text;
    }
    // The hold is released whether the move was accepted or refused.
    EXPECT_EQ(SelItemNo, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveItemTable, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSlotsTest, RingSwapRaisesDcMaxByTheDifference) {
    Hero.Level = 10;
    const ItemRec iron = Item("铁戒指"), gold = Item("金戒指");
    Hero.ItemSlots[6] = iron;
    PutOnItem(iron);
    Hero.ItemSlots[25] = gold;
    // The iron ring is already counted in this value. The swap has to subtract it and add the gold
    // one, so the change is the difference between the two and not the full gold bonus.
    const int32_t before = Hero.DcMax;

    MoveItem(25, 6);

    EXPECT_EQ(Hero.ItemSlots[6].Name, "金戒指");
    EXPECT_EQ(Hero.ItemSlots[25].Name, "铁戒指");
    EXPECT_EQ(Hero.DcMax - before, gold.DcMax - iron.DcMax);
}

TEST_F(ItemSlotsTest, TransformedHeroMovesNothingAndKeepsTheHold) {
    BodyLook = 103;
    Hero.ItemSlots[21] = Item("木剑");
    SelItemNo = 21;
    MoveItem(21, 1);
    EXPECT_EQ(Hero.ItemSlots[21].Name, "木剑");
    // Unlike an ordinary refusal, this one leaves the item in hand.
    EXPECT_EQ(SelItemNo, 21);
}

TEST_F(ItemSlotsTest, WornSkillBonusRaisesAndLowersTheSkillString) {
    ItemRec sword = Item("木剑");
    ASSERT_GT(sword.DcMax, 0);
    ASSERT_GT(sword.Pic2, 0);
    // SP names the skill that the worn sword raises.
    sword.SP = 9;
    Hero.Level = 1;

    // The third character of the string is the skill's level: F32 is level 2 and becomes F33 while
    // the sword is worn. Taking the sword off must lower it by the same step.
    Hero.M[9] = "F32";
    Hero.ItemSlots[21] = sword;
    MoveItem(21, 1);
    EXPECT_EQ(Hero.M[9], "F33");
    MoveItem(1, 21);
    EXPECT_EQ(Hero.M[9], "F32");

    // A top-level skill goes one above the top while the item is worn.
    Hero.M[9] = "F33";
    MoveItem(21, 1);
    EXPECT_EQ(Hero.M[9], "F34");
    MoveItem(1, 21);
    EXPECT_EQ(Hero.M[9], "F33");

    // An unlearned skill is lent level 1 and loses its key when the item comes off.
    Hero.M[9] = "F10";
    // NowMc points at the borrowed skill, so it must fall back to 0 when the loan ends, or the
    // hero would keep a skill selected that he does not have.
    Hero.NowMc = 9;
    MoveItem(21, 1);
    EXPECT_EQ(Hero.M[9], "F11");
    Unequip(1);
    EXPECT_EQ(Hero.M[9], "??0");
    EXPECT_EQ(Hero.NowMc, 0);

    Hero.M[9] = "SP0";
    // Unequip put the sword into the first free bag slot, 21, so it can be worn again from there.
    MoveItem(21, 1);
    MoveItem(1, 22);
    EXPECT_EQ(Hero.M[9], "SP0");

    // The level stays one digit: a skill at 9 is not raised past it.
    Hero.M[9] = "F29";
    MoveItem(22, 1);
    EXPECT_EQ(Hero.M[9], "F29");
    EXPECT_EQ(SkillLevel(Hero, 9), 9);
}

TEST_F(ItemSlotsTest, UnequipNeedsAFreeBagSlot) {
    Hero.ItemSlots[1] = Item("木剑");
    PutOnItem(Hero.ItemSlots[1]);
    // With all 36 bag slots taken there is nowhere to put the weapon, so it has to stay on.
    for (int i = kBagFirst; i <= kBagLast; ++i) Hero.ItemSlots[i] = Item("金创药小");
    Unequip(1);
    EXPECT_EQ(Hero.ItemSlots[1].Name, "木剑");
    EXPECT_TRUE(HasMessage("道具栏没有位置卸下该装备"));

    // This opens a single slot in the middle of the bag, and the weapon must land exactly there.
    ClearSlot(40);
    const int32_t dc_max = Hero.DcMax;
    Unequip(1);
    EXPECT_TRUE(Hero.ItemSlots[1].Empty());
    EXPECT_EQ(Hero.ItemSlots[40].Name, "木剑");
    EXPECT_EQ(Hero.DcMax, dc_max - Hero.ItemSlots[40].DcMax);
}

TEST_F(ItemSlotsTest, ClearingAWornSlotTakesTheItemOff) {
    // A copy of the hero without the sword is what the values must return to once the slot is
    // cleared.
    const HeroRec bare = Hero;
    ItemRec sword = Item("木剑");
    ASSERT_GT(sword.DcMax, 0);
    // The look must be nonzero while the sword is worn, or the check for 0 after clearing would
    // prove nothing.
    ASSERT_GT(sword.Pic2, 0);
    sword.SP = 9;
    Hero.M[9] = "F32";
    Hero.ItemSlots[1] = sword;
    PutOnItem(sword);
    // The drawn look is loaded by hand here because the sword was put on directly; after ClearSlot
    // the test makes no such call, so ClearSlot has to refresh it itself.
    LoadLookOffsets();
    ASSERT_EQ(WeaponLook, sword.Pic2);
    ASSERT_EQ(Hero.M[9], "F33");

    ClearSlot(1);

    EXPECT_TRUE(Hero.ItemSlots[1].Empty());
    EXPECT_EQ(Hero.DcMax, bare.DcMax);
    EXPECT_EQ(Hero.Dc, bare.Dc);
    EXPECT_EQ(Hero.M[9], "F32") << "the skill bonus went with it";
    EXPECT_EQ(WeaponLook, 0) << "the hero is drawn without it";
    // A bag slot is only emptied.
    Hero.ItemSlots[21] = sword;
    ClearSlot(21);
    // Taking off values for a bag item would push DcMax below the bare hero's.
    EXPECT_EQ(Hero.DcMax, bare.DcMax);
}

TEST_F(ItemSlotsTest, CountsTakesAndWeighs) {
    Hero.Money = 321;
    Hero.Heavy = 35;
    Hero.ItemSlots[11] = Item("金创药小");  // belt: not counted
    Hero.ItemSlots[61] = Item("金创药小");  // bank: neither counted nor weighed
    Hero.ItemSlots[30] = Item("金创药小");
    Hero.ItemSlots[22] = Item("金创药小");
    Hero.ItemSlots[23] = Item("木剑");
    // The gold name is answered from Hero.Money, not from the slots.
    EXPECT_EQ(CountItem("金币"), 321);
    EXPECT_EQ(CountItem("金创药小"), 2);
    // The whole name must match; the first part of a longer name counts nothing.
    EXPECT_EQ(CountItem("金创药"), 0);
    EXPECT_EQ(FreeBagSlots(), 33);
    // Three potions count, one on the belt and two in the bag, plus the sword. The potion in the
    // bank weighs nothing.
    const int32_t carried = 3 * Item("金创药小").Weight + Item("木剑").Weight;
    EXPECT_EQ(FreeWeight(), 35 - carried);

    TakeItem("金创药小");
    // The lowest bag slot holding the item is emptied first, so slot 22 goes before 30.
    EXPECT_TRUE(Hero.ItemSlots[22].Empty());
    EXPECT_FALSE(Hero.ItemSlots[30].Empty());

    MoveItem(23, 62);
    // Two things were freed: the potion that was taken and the sword that moved to the bank.
    EXPECT_EQ(FreeWeight(), 35 - carried + Item("木剑").Weight + Item("金创药小").Weight);
}

// Which equipment slots hold a piece of the set, and the set level they give.
struct SetCase {
    const char* name;
    std::vector<int32_t> set_slots;
    std::vector<int32_t> other_slots;  // pieces of another name in these slots
    int32_t level;
};

// A full set is a helmet in 2, a necklace in 4, a ring in 6 or 7 and a bracelet in 8 or 9. One of
// each pair is enough, and a second one adds nothing: all six pieces still give 5.
const SetCase kSets[] = {
    {"helmet_necklace_ring7_bracelet9", {2, 4, 7, 9}, {}, 5},
    {"helmet_necklace_ring6_bracelet8", {2, 4, 6, 8}, {}, 5},
    {"all_six", {2, 4, 6, 7, 8, 9}, {}, 5},
    {"only_ring6_matches", {2, 4, 6}, {8, 9}, 0},
    {"no_helmet", {4, 6, 8}, {}, 0},
    {"no_necklace", {2, 6, 8}, {}, 0},
    {"no_bracelet", {2, 4, 6, 7}, {}, 0},
    {"empty_helmet_and_necklace", {6, 7, 8, 9}, {}, 0},
};

class SetBonusTable : public ItemSlotsTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetBonusTable, GivesFiveOnlyForAFullSet) {
    const SetCase& c = GetParam();
    // Index s - 1 holds the piece for slot s, so slot 2 reads the helmet at index 1. Slots that
    // take no part in the set hold an empty name.
    const char* piece[10] = {"",         "圣战头盔", "",         "圣战项链", "",
                             "圣战戒指", "圣战戒指", "圣战手镯", "圣战手镯", ""};
    const char* other[10] = {"",       "青铜头盔", "",       "金项链", "",
                             "铁戒指", "铁戒指",   "铁手镯", "铁手镯", ""};
    for (int32_t s : c.set_slots) Hero.ItemSlots[s] = Item(piece[s - 1]);
    for (int32_t s : c.other_slots) Hero.ItemSlots[s] = Item(other[s - 1]);
    // The slots were filled without MoveItem, so the set has to be checked by an explicit call.
    CheckSetBonus();
    EXPECT_EQ(SetLevel, c.level);
}

INSTANTIATE_TEST_SUITE_P(Sets, SetBonusTable, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemSlotsTest, TakingOffAnyPieceEndsTheSetAtOnce) {
    // The level is high enough for the wearing rules to accept the pieces.
    Hero.Level = 30;
    const std::pair<int32_t, const char*> pieces[] = {
        {2, "圣战头盔"}, {4, "圣战项链"}, {7, "圣战戒指"}, {9, "圣战手镯"}};
    for (auto [slot, name] : pieces) {
        Hero.ItemSlots[21] = Item(name);
        MoveItem(21, slot);
    }
    ASSERT_EQ(SetLevel, 5);
    // Each piece is taken off in both ways, by a move and by Unequip, and put back after each, so
    // the next round starts from a full set.
    for (auto [slot, name] : pieces) {
        MoveItem(slot, 30);
        EXPECT_EQ(SetLevel, 0) << name;
        MoveItem(30, slot);
        EXPECT_EQ(SetLevel, 5) << name;
        Unequip(slot);
        EXPECT_EQ(SetLevel, 0) << name;
        // Slot 21 is free at this point, so Unequip has put the piece there.
        MoveItem(kBagFirst, slot);
        EXPECT_EQ(SetLevel, 5) << name;
    }
    ClearSlot(2);
    EXPECT_EQ(SetLevel, 0) << "a cleared piece ends it too";
}

}  // namespace
}  // namespace kz

// The order of the checks between a belt key or a right click and an item's use: the
// times apart, the hand, the bag's own item first, the room for a pack, the town scroll,
// the antidote and the oils before the magic check, the magic check before the shield's.
#include <functional>

#include "mainwindow/item_panel.h"
#include "platform/ui/keys.h"
#include "script/bag_commands.h"
#include "service_fixture.h"
#include "world/effect_slots.h"
#include "world/hero_step_window.h"
#include "world/item_use.h"

namespace kz::test {
namespace {

using namespace item_names;

enum class How { kKey1, kRightClick };

// One use: the hero's state, the item and how it is used, and what must come of it.
struct UseRow {
    const char* name;
    How how = How::kRightClick;
    int32_t slot = 21;  // the item's slot; a key uses belt slot 11
    const char* item = kHpPotionSmall;
    uint64_t since = 501;  // ms since the last use
    std::function<void()> arrange = nullptr;
    bool stamped = true;  // the use is counted from now on (it passed the time and the hand)
    bool used = true;     // the item left its slot
    std::vector<std::string> messages = {};  // the message lines, in order
    std::array<int32_t, 3> colour{};         // of the first
    std::vector<std::string> sounds = {};
    bool to_town = false;
    std::function<void()> then = nullptr;
};

void PrintTo(const UseRow& row, std::ostream* os) {
    *os << row.name;
}

void NoMagic() {
    Hero.McMax = 0;
}
void ShieldRuns() {
    SpellSlots[3].Kind = kSkillShield;
}
// As a spirit item leaves him: his look one of the shapes, his own magic kept aside, and the
// transformation's effect slot holding its shape.
void Transformed() {
    BodyLook = 104;
    Hero.McMax = 0;
    AddEffect(kEffectTransform, 0, 0, 4);
}
// The bag full but for `free` slots besides the used item's own.
std::function<void()> BagFreeSlots(int32_t free) {
    return [free] {
        for (int32_t i = kBagLast; i > kBagFirst + free; --i) {
            Hero.ItemSlots[i] = SidePanelTest::Item(kRobe);
        }
    };
}

constexpr std::array<int32_t, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kMagenta{255, 0, 255};
const std::vector<std::string> kPotionSound{"药水"}, kTeleportSound{"传送"};
const std::vector<std::string> kNoRoom{"没有足够的道具栏空间用于解包！"};
// What six potions given by a pack show and sound like.
const std::vector<std::string> kGiven{kHpPotionSmall};
const std::vector<std::string> kGivenSounds(6, "衣服");

const UseRow kUseRows[] = {
    // The times apart, by key and by right click.
    {.name = "key_601_ms_after",
     .how = How::kKey1,
     .slot = 11,
     .since = 601,
     .sounds = kPotionSound},
    {.name = "key_600_ms_after",
     .how = How::kKey1,
     .slot = 11,
     .since = 600,
     .stamped = false,
     .used = false},
    {.name = "click_501_ms_after", .slot = 11, .sounds = kPotionSound},
    {.name = "click_500_ms_after", .since = 500, .stamped = false, .used = false},
    // The belt key uses the bag's first item of that name, and nothing for an empty belt slot.
    {.name = "key_uses_the_bags_first_of_its_name",
     .how = How::kKey1,
     .slot = 11,
     .since = 601,
     .arrange =
         [] {
             Hero.ItemSlots[30] = SidePanelTest::Item(kHpPotionSmall);
             Hero.ItemSlots[25] = SidePanelTest::Item(kHpPotionSmall);
         },
     .used = false,
     .sounds = kPotionSound,
     .then =
         [] {
             EXPECT_TRUE(Hero.ItemSlots[25].Empty());
             EXPECT_FALSE(Hero.ItemSlots[30].Empty());
         }},
    {.name = "key_finds_the_last_bag_slot",
     .how = How::kKey1,
     .slot = 11,
     .since = 601,
     .arrange = [] { Hero.ItemSlots[kBagLast] = SidePanelTest::Item(kHpPotionSmall); },
     .used = false,
     .sounds = kPotionSound,
     .then = [] { EXPECT_TRUE(Hero.ItemSlots[kBagLast].Empty()); }},
    {.name = "key_on_an_empty_belt_slot",
     .how = How::kKey1,
     .slot = 11,
     .item = "",
     .since = 601,
     .arrange = [] { Hero.ItemSlots[25] = SidePanelTest::Item(kHpPotionSmall); },
     .stamped = false,
     .used = false,
     .then = [] { EXPECT_FALSE(Hero.ItemSlots[25].Empty()); }},
    // A right click with a slot held only ends the hold; a dead hero's does nothing.
    {.name = "click_with_a_slot_held",
     .arrange = [] { SelItemNo = 22; },
     .stamped = false,
     .used = false,
     .then = [] { EXPECT_EQ(SelItemNo, 0); }},
    {.name = "click_by_a_dead_hero",
     .arrange = [] { Hero.HP = 0; },
     .stamped = false,
     .used = false},
    {.name = "click_by_a_hero_of_one_hp", .arrange = [] { Hero.HP = 1; }, .sounds = kPotionSound},
    // A right click on a worn item takes it off into a free bag slot and counts as no use; a
    // transformed hero keeps it on, and so does a full bag, without a word.
    {.name = "click_on_a_worn_item_with_one_free_slot",
     .slot = kEquipFirst,
     .item = kWoodSword,
     .arrange = BagFreeSlots(0),
     .stamped = false,
     .then = [] { EXPECT_EQ(Hero.ItemSlots[kBagFirst].Name, kWoodSword); }},
    {.name = "click_on_a_worn_item_with_a_full_bag",
     .slot = kEquipFirst,
     .item = kWoodSword,
     .arrange =
         [] {
             BagFreeSlots(0)();
             Hero.ItemSlots[kBagFirst] = SidePanelTest::Item(kRobe);
         },
     .stamped = false,
     .used = false},
    {.name = "click_on_a_worn_item_while_transformed",
     .slot = kEquipFirst,
     .item = kWoodSword,
     .arrange = Transformed,
     .stamped = false,
     .used = false},
    // Potions and poison, transformed or not.
    {.name = "poisoned_drinks_a_potion",
     .arrange = [] { Hero.Poisoned = 50; },
     .sounds = kPotionSound,
     .then =
         [] {
             EXPECT_EQ(Hero.Poisoned, 50);
             EXPECT_EQ(HealPool, 30);
         }},
    {.name = "poisoned_takes_toad_venom",
     .item = "蟾酥",
     .arrange = [] { Hero.Poisoned = 50; },
     .sounds = kPotionSound,
     .then = [] { EXPECT_EQ(Hero.Poisoned, 0); }},
    {.name = "transformed_drinks_a_potion", .arrange = Transformed, .sounds = kPotionSound},
    // Packs: the room comes first, before the pack table and the town scroll.
    {.name = "pack_with_four_free_slots",
     .item = "金创药小包",
     .arrange = BagFreeSlots(4),
     .used = false,
     .messages = kNoRoom,
     .colour = kRed},
    {.name = "pack_with_five_free_slots",
     .item = "金创药小包",
     .arrange = BagFreeSlots(5),
     .messages = kGiven,
     .colour = kGreen,
     .sounds = kGivenSounds,
     .then = [] { EXPECT_EQ(CountItem(kHpPotionSmall), 6); }},
    {.name = "unknown_pack_with_four_free_slots",
     .item = "神秘包",
     .arrange = BagFreeSlots(4),
     .used = false,
     .messages = kNoRoom,
     .colour = kRed},
    {.name = "unknown_pack_with_five_free_slots",
     .item = "神秘包",
     .arrange = BagFreeSlots(5),
     .used = false},
    {.name = "town_scroll_pack_with_four_free_slots",
     .item = "回城卷包",
     .arrange = BagFreeSlots(4),
     .used = false,
     .messages = kNoRoom,
     .colour = kRed},
    // A hero without magic uses everything but the spirit items, and hears of no shield.
    {.name = "no_magic_town_scroll",
     .item = "回城卷",
     .arrange =
         [] {
             NoMagic();
             ShowMainControl("Psys2", true);
         },
     .sounds = kTeleportSound,
     .to_town = true,
     .then = [] { EXPECT_FALSE(MainControlShown("Psys2")); }},
    {.name = "no_magic_antidote",
     .item = "解毒药",
     .arrange =
         [] {
             NoMagic();
             Hero.Poisoned = 50;
         },
     .sounds = kPotionSound,
     .then = [] { EXPECT_EQ(Hero.Poisoned, 0); }},
    {.name = "no_magic_oil",
     .item = "祝福油",
     .arrange = NoMagic,
     .messages = {"你使用了祝福油，没有什么效果。", "游戏已存档"},
     .colour = kGreen,
     .sounds = kPotionSound},
    {.name = "no_magic_pack",
     .item = "金创药小包",
     .arrange = NoMagic,
     .messages = kGiven,
     .colour = kGreen,
     .sounds = kGivenSounds,
     .then = [] { EXPECT_EQ(CountItem(kHpPotionSmall), 6); }},
    {.name = "no_magic_spirit_item", .item = "骷髅之灵", .arrange = NoMagic, .used = false},
    {.name = "no_magic_spirit_item_while_the_shield_runs",
     .item = "骷髅之灵",
     .arrange =
         [] {
             NoMagic();
             ShieldRuns();
         },
     .used = false},
    {.name = "transformed_spirit_item", .item = "蝙蝠之灵", .arrange = Transformed, .used = false},
    {.name = "transformed_town_scroll",
     .item = "回城卷",
     .arrange = Transformed,
     .sounds = kTeleportSound,
     .to_town = true},
    // The shield refuses only the spirit items.
    {.name = "spirit_item_while_the_shield_runs",
     .item = "骷髅之灵",
     .arrange = ShieldRuns,
     .used = false,
     .messages = {"精神之盾还未失效"},
     .colour = kMagenta},
    {.name = "town_scroll_while_the_shield_runs",
     .item = "回城卷",
     .arrange = ShieldRuns,
     .sounds = kTeleportSound,
     .to_town = true},
    {.name = "spirit_item", .item = "骷髅之灵", .then = [] { EXPECT_EQ(EffectSlots[1].Extra, 4); }},
    {.name = "spirit_item_of_no_shape", .item = "狐狸之灵", .used = false},
    {.name = "spirit_item_with_one_point_of_magic",
     .item = "蝙蝠之灵",
     .arrange = [] { Hero.McMax = 1; },
     .then = [] { EXPECT_EQ(EffectSlots[1].Extra, 1); }},
};

class ItemUseOrderTable : public ServiceTest, public ::testing::WithParamInterface<UseRow> {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        MakeSaveFile();
        ResetEffectSlots();
        hooks().UseItem = UseItem;
        hooks().DoGive = [](const std::string& line) { DoGive(line); };
        hooks().DoMove = [this](const std::string& line) { moves.push_back(line); };
        Hero.HpMax = Hero.MpMax = 100;
        Hero.McMax = 3;
    }
    void TearDown() override {
        ResetEffectSlots();
        ServiceTest::TearDown();
    }
    // An item of the sample table, or a pack or spirit item of a name no table holds.
    static void PutItem(int32_t slot, const std::string& name) {
        std::optional<ItemRec> item = ReadItemRow(name);
        if (!item) {
            item = ReadItemRow(name.ends_with("之灵") ? "骷髅之灵" : "金创药小包");
            item->Name = name;
        }
        Hero.ItemSlots[slot] = *item;
    }

    std::vector<std::string> moves;
};

TEST_P(ItemUseOrderTable, UsesOrRefusesAtTheFirstCheckThatFails) {
    const UseRow& row = GetParam();
    if (*row.item) PutItem(row.slot, row.item);
    if (row.arrange) row.arrange();
    const uint64_t last = clock.now() - row.since;
    LastUseTick = last;
    if (row.how == How::kKey1) {
        Key('1');
    } else {
        SlotMouseDown(row.slot, vk::kRightButton);
    }

    EXPECT_EQ(LastUseTick, row.stamped ? clock.now() : last);
    if (*row.item) {
        EXPECT_EQ(Hero.ItemSlots[row.slot].Name != row.item, row.used);
    }
    EXPECT_EQ(Messages(), row.messages);
    if (!row.messages.empty()) {
        EXPECT_EQ((std::array<int32_t, 3>{MessageLines[1].R, MessageLines[1].G, MessageLines[1].B}),
                  row.colour);
    }
    EXPECT_EQ(sounds, row.sounds);
    EXPECT_EQ(moves.size(), row.to_town ? 1u : 0u);
    if (row.then) row.then();
}

INSTANTIATE_TEST_SUITE_P(Uses, ItemUseOrderTable, ::testing::ValuesIn(kUseRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test

#include "world/item_use.h"

#include <gtest/gtest.h>

#include "effects/transform.h"
#include "items_fixture.h"
#include "platform/core/random.h"
#include "script/bag_commands.h"
#include "world/messages.h"
#include "world/submap_entry.h"

namespace kz {
namespace {

class ItemUseTest : public ItemsTest {
protected:
    void SetUp() override {
        // The base setup runs first, so that the hooks and maxima below are laid over its state.
        ItemsTest::SetUp();
        hooks().DoGive = [](const std::string& line) { DoGive(line); };
        hooks().DoMove = [this](const std::string& line) { moves.push_back(line); };
        hooks().PlayWavMci = [this](const std::string& stem) { sounds.push_back(stem); };
        // Sounds are played only while this setting is on, and many tests look at the recorded
        // list.
        GameMusic = 1;
        Hero.HpMax = 100;
        Hero.MpMax = 80;
        // Spirit items are refused to a hero without magic, so the fixture gives him some.
        Hero.McMax = 3;
    }
    // Fills the bag but for `free` slots, from slot 56 down.
    void FillBag(int32_t free) {
        // FillBag(4) fills up to slot 52 and leaves 53 to 56 free. An occupied slot keeps its
        // item, so a test places the item it wants to use first.
        for (int32_t i = kBagFirst; i <= kBagLast - free; ++i) {
            if (Hero.ItemSlots[i].Empty()) Hero.ItemSlots[i] = Item("布鞋");
        }
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= 20; ++i) {
            if (MessageLines[i].Life > 0) texts.push_back(MessageLines[i].Text);
        }
        return texts;
    }
    void WearWeapon(int32_t luck) {
        ItemRec sword = Item("木剑");
        sword.Luck = luck;
        Hero.ItemSlots[1] = sword;
        // Without this the hero's own luck would not include the sword's, and an oil's change
        // could not be compared.
        PutOnItem(sword);
    }

    std::vector<std::string> moves, sounds;
};

// A potion: what its use leaves in the pools and the hero.
struct PotionCase {
    const char* name;
    const char* item;
    int32_t hp, mp, heal_pool, mana_pool, poisoned;  // before
    int32_t hp_after, mp_after, heal_after, mana_after, poisoned_after;
};

class PotionTable : public ItemUseTest, public ::testing::WithParamInterface<PotionCase> {};

TEST_P(PotionTable, RestoresAndIsUsedUp) {
    const PotionCase& c = GetParam();
    Hero.HP = c.hp;
    Hero.Mp = c.mp;
    HealPool = c.heal_pool;
    ManaPool = c.mana_pool;
    Hero.Poisoned = c.poisoned;
    // Slot 13 is on the belt: potions can be used from there as well as from the bag.
    Hero.ItemSlots[13] = Item(c.item);
    UseItem(13);
    EXPECT_EQ(Hero.HP, c.hp_after);
    EXPECT_EQ(Hero.Mp, c.mp_after);
    EXPECT_EQ(HealPool, c.heal_after);
    EXPECT_EQ(ManaPool, c.mana_after);
    EXPECT_EQ(Hero.Poisoned, c.poisoned_after);
    EXPECT_TRUE(Hero.ItemSlots[13].Empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"药水"});
}

// Drip potions leave HP and MP as they are and only fill the pool, up to the hero's maximum: a
// pool of 60 stops at 100, and a mana pool of 50 at 80. Instant ones write HP or MP at once, even
// from -20. Poison stays at 7 or 3 after ordinary potions, and only the toad venom clears it.
INSTANTIATE_TEST_SUITE_P(
    Potions, PotionTable,
    ::testing::Values(
        PotionCase{"drip_fills_the_pool", "金创药小", 50, 10, 0, 0, 7, 50, 10, 30, 0, 7},
        PotionCase{"drip_pool_never_passes_the_maximum", "金创药大", 100, 10, 60, 0, 0, 100, 10,
                   100, 0, 0},
        PotionCase{"mana_drip", "魔法药中", 50, 10, 0, 50, 0, 50, 10, 0, 80, 0},
        PotionCase{"toad_venom_drips_and_cures", "蟾酥", 50, 10, 0, 0, 40, 50, 10, 20, 0, 0},
        PotionCase{"instant_up_to_the_maximum", "天仙玉露", 10, 5, 0, 0, 3, 100, 80, 0, 0, 3},
        PotionCase{"instant_hp", "强效金创药", -20, 5, 0, 0, 0, 100, 5, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemUseTest, TwoStrongDripsLeaveThePoolAtTheMaximum) {
    Hero.ItemSlots[21] = Item("金创药大");
    Hero.ItemSlots[22] = Item("金创药大");
    UseItem(21);
    UseItem(22);
    EXPECT_EQ(HealPool, 100);
}

TEST_F(ItemUseTest, TheAntidoteCuresWithoutHealing) {
    // HP starts low so that any healing by the antidote would show.
    Hero.HP = 10;
    Hero.Poisoned = 300;
    Hero.ItemSlots[21] = Item("解毒药");
    UseItem(21);
    EXPECT_EQ(Hero.Poisoned, 0);
    EXPECT_EQ(Hero.HP, 10);
    EXPECT_EQ(HealPool, 0);
    EXPECT_TRUE(Hero.ItemSlots[21].Empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"药水"});
}

TEST_F(ItemUseTest, PacksNeedFiveFreeBagSlotsAndGiveSix) {
    Hero.ItemSlots[21] = Item("金创药中包");
    // With the pack in 21 and the filler in 22 to 52, four slots are free, one short of what
    // unpacking needs.
    FillBag(4);
    UseItem(21);
    EXPECT_EQ(Hero.ItemSlots[21].Name, "金创药中包");
    EXPECT_EQ(Messages(), std::vector<std::string>{"没有足够的道具栏空间用于解包！"});
    EXPECT_EQ(MessageLines[1].R, 255);
    EXPECT_EQ(MessageLines[1].G, 0);

    Hero.ItemSlots[kBagLast - 4] = ItemRec{};  // five free now
    UseItem(21);
    EXPECT_EQ(CountItem("金创药中"), 6);
    EXPECT_EQ(CountItem("金创药中包"), 0);
    // The six items take the five free slots and the one that the pack leaves. The pack must
    // therefore be removed before its contents are given.
    EXPECT_EQ(FreeBagSlots(), 0);
    EXPECT_EQ(Hero.ItemSlots[21].Name, "金创药中");  // the pack's own slot is used too
}

TEST_F(ItemUseTest, APackFromTheBeltLaysTheSixthItemOnTheGround) {
    Hero.ItemSlots[11] = Item("超级魔法药");
    // The pack lies on the belt, so emptying its slot makes no room in the bag: five items fit and
    // the sixth falls to the ground.
    FillBag(5);
    UseItem(11);
    EXPECT_TRUE(Hero.ItemSlots[11].Empty());
    EXPECT_EQ(CountItem("强效魔法药"), 5);
    ASSERT_EQ(GroundItemCount, 1);
    EXPECT_EQ(GroundItemList[1].Name, "强效魔法药");
}

TEST_F(ItemUseTest, EveryPackOfTheTableUnpacksIntoItsContents) {
    // The two packs used in the tests above are not repeated here.
    const std::pair<const char*, const char*> packs[] = {
        {"金创药小包", "金创药小"},     {"金创药大包", "金创药大"},
        {"超级金创药", "强效金创药"},   {"魔法药小包", "魔法药小"},
        {"魔法药中包", "魔法药中"},     {"魔法药大包", "魔法药大"},
        {"绝强金创药包", "绝强金创药"}, {"绝强魔法药包", "绝强魔法药"},
        {"天仙玉露包", "天仙玉露"},     {"回城卷包", "回城卷"},
    };
    for (const auto& [pack, contents] : packs) {
        // The bag is emptied for each pack, or the items of the packs before would soon leave no
        // room to unpack.
        for (int32_t i = kBagFirst; i <= kBagLast; ++i) Hero.ItemSlots[i] = ItemRec{};
        Hero.ItemSlots[30] = Item(pack);
        UseItem(30);
        EXPECT_EQ(CountItem(contents), 6) << pack;
        EXPECT_EQ(PackGiveLine(pack), std::string("#give ") + contents + " 6");
    }
}

TEST_F(ItemUseTest, ItemsOfNoUseStayWhereTheyAre) {
    ItemRec stranger = Item("金创药小包");
    // The record keeps all the fields of a real pack and only the name is unknown, which shows
    // that the name decides what is unpacked.
    stranger.Name = "神秘包";
    Hero.ItemSlots[21] = stranger;
    Hero.ItemSlots[22] = Item("神秘信件");
    Hero.ItemSlots[23] = Item("镇墓玉石");
    Hero.ItemSlots[24] = Item("木剑");
    Hero.ItemSlots[5] = Item("布衣");
    Hero.ItemSlots[61] = Item("金创药小");
    // Besides the filled slots this tries an empty one, 25, and the numbers 0, 121 and -3 outside
    // the slots, which must be ignored. The potion in 61 lies in the bank and cannot be used from
    // there.
    for (int32_t slot : {21, 22, 23, 24, 5, 61, 25, 0, 121, -3}) UseItem(slot);
    for (int32_t slot : {21, 22, 23, 24, 5, 61}) EXPECT_FALSE(Hero.ItemSlots[slot].Empty()) << slot;
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ItemUseTest, TheTownScrollTakesTheHeroToHisReturnPoint) {
    GoPoint = GoPointRec{2, 10, 105, 7};
    Hero.ItemSlots[12] = Item("回城卷");
    UseItem(12);
    EXPECT_TRUE(Hero.ItemSlots[12].Empty());
    // The first two numbers of the return point are joined as two digits each, so 2 and 10 become
    // 0210; the last two follow as they are.
    EXPECT_EQ(moves, std::vector<std::string>{"#move 0210 105 7"});
    EXPECT_EQ(sounds, std::vector<std::string>{"传送"});
}

TEST_F(ItemUseTest, SoundsFollowTheSetting) {
    GameMusic = 0;
    Hero.ItemSlots[21] = Item("金创药小");
    Hero.ItemSlots[22] = Item("回城卷");
    UseItem(21);
    UseItem(22);
    EXPECT_TRUE(sounds.empty());
}

// An oil against one draw: r = Rnd x 10 rounded half to even.
struct OilCase {
    const char* name;
    const char* oil;
    double draw;
    int32_t before, after;
    const char* message;
};

class OilTable : public ItemUseTest, public ::testing::WithParamInterface<OilCase> {};

TEST_P(OilTable, ChangesTheWornWeaponAndTheHeroAndSaves) {
    const OilCase& c = GetParam();
    // The saved game must exist before the oil is used, since using it writes the hero back to the
    // file.
    const std::filesystem::path save = MakeSavedHero();
    ItemRec sword = Item("木剑");
    // All three fields start at the same value, so one number in the table serves whichever oil
    // the case uses.
    sword.Luck = sword.MaBi = sword.zd = c.before;
    Hero.ItemSlots[1] = sword;
    PutOnItem(sword);
    Hero.ItemSlots[25] = Item(c.oil);
    FixedRandom random({c.draw});
    UseItem(25);
    // Each oil works on its own field: luck, MaBi or zd. The same choice is made below for the
    // hero.
    const int32_t weapon_field = std::string(c.oil) == "祝福油"   ? Hero.ItemSlots[1].Luck
                                 : std::string(c.oil) == "战神油" ? Hero.ItemSlots[1].MaBi
                                                                  : Hero.ItemSlots[1].zd;
    const int32_t hero_field = std::string(c.oil) == "祝福油"   ? Hero.Luck
                               : std::string(c.oil) == "战神油" ? Hero.MaBi
                                                                : Hero.zd;
    EXPECT_EQ(weapon_field, c.after);
    // The hero's sum must move together with the weapon, or taking the weapon off later would
    // subtract a different amount than was added.
    EXPECT_EQ(hero_field, c.after);
    EXPECT_TRUE(Hero.ItemSlots[25].Empty());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front(), c.message);
    EXPECT_EQ(MessageLines[1].G, 255);
    const SavedHero saved = LoadSaveFile(save, kHeroName);
    // Both sides of the trade are read back from the file: the oil is gone and the weapon's luck
    // is the new one.
    EXPECT_TRUE(saved.hero.ItemSlots[25].Empty());
    EXPECT_EQ(saved.hero.ItemSlots[1].Luck, Hero.ItemSlots[1].Luck);
}

// A rounded draw of 0 to 2 improves the weapon, 3 to 6 does nothing and 7 or more weakens it. So
// 0.65 gives 6.5, rounds to the even 6 and has no effect, while 0.66 gives 6.6, rounds to 7 and
// weakens. The value stays between 0 and 5, and at a limit the message is the same as for a real
// change.
INSTANTIATE_TEST_SUITE_P(
    Oils, OilTable,
    ::testing::Values(
        OilCase{"blessing_better", "祝福油", 0.0, 2, 3, "你的武器被祝福了"},
        OilCase{"blessing_2_5_rounds_to_2", "祝福油", 0.25, 2, 3, "你的武器被祝福了"},
        OilCase{"blessing_at_5_stays", "祝福油", 0.1, 5, 5, "你的武器被祝福了"},
        OilCase{"blessing_no_effect", "祝福油", 0.3, 2, 2, "你使用了祝福油，没有什么效果。"},
        OilCase{"blessing_6_5_rounds_to_6", "祝福油", 0.65, 2, 2, "你使用了祝福油，没有什么效果。"},
        OilCase{"blessing_worse", "祝福油", 0.66, 2, 1, "你的武器幸运衰减"},
        OilCase{"blessing_at_0_stays", "祝福油", 0.99, 0, 0, "你的武器幸运衰减"},
        OilCase{"war_god_better", "战神油", 0.2, 1, 2, "你的武器麻痹效果增强"},
        OilCase{"war_god_worse", "战神油", 0.9, 1, 0, "你的武器痹效果衰减"},
        OilCase{"spider_better", "蜘蛛油", 0.05, 4, 5, "你的武器中毒效果增强"},
        OilCase{"spider_no_effect", "蜘蛛油", 0.5, 4, 4, "你使用了蜘蛛油，没有什么效果。"},
        OilCase{"spider_worse", "蜘蛛油", 0.7, 4, 3, "你的武器中毒果衰减"}),
    [](const auto& info) { return std::string(info.param.name); });

// An oil used while the hero is transformed: the save that follows ends the transformation
// and gives him his own values back, the oil's change among them.
struct TransformedOilCase {
    const char* name;
    const char* oil;
    int32_t HeroRec::*hero_field;
    int32_t ItemRec::*weapon_field;
    double draw;
    int32_t weapon_after;  // the weapon's field, 2 before
    friend void PrintTo(const TransformedOilCase& c, std::ostream* os) { *os << c.name; }
};

class TransformedOilTable : public ItemUseTest,
                            public ::testing::WithParamInterface<TransformedOilCase> {};

TEST_P(TransformedOilTable, ReachesTheHerosOwnValues) {
    const TransformedOilCase& c = GetParam();
    MakeSavedHero();
    Hero.*c.hero_field = 1;  // his own, without the weapon
    ItemRec sword = Item("木剑");
    sword.Luck = sword.MaBi = sword.zd = 2;
    Hero.ItemSlots[1] = sword;
    PutOnItem(sword);
    ASSERT_TRUE(AddEffect(kEffectTransform, 0, 0, 6));
    TransformStep(6);
    ASSERT_TRUE(IsTransformed());
    Hero.ItemSlots[25] = Item(c.oil);
    FixedRandom random({c.draw});
    UseItem(25);
    EXPECT_FALSE(IsTransformed());  // the save ended it
    EXPECT_EQ(Hero.ItemSlots[1].*c.weapon_field, c.weapon_after);
    EXPECT_EQ(Hero.*c.hero_field, 1 + c.weapon_after);
    TakeOffItem(Hero.ItemSlots[1]);
    EXPECT_EQ(Hero.*c.hero_field, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Oils, TransformedOilTable,
    ::testing::Values(
        TransformedOilCase{"war_god_better", "战神油", &HeroRec::MaBi, &ItemRec::MaBi, 0.0, 3},
        TransformedOilCase{"war_god_worse", "战神油", &HeroRec::MaBi, &ItemRec::MaBi, 0.9, 1},
        TransformedOilCase{"spider_better", "蜘蛛油", &HeroRec::zd, &ItemRec::zd, 0.0, 3},
        TransformedOilCase{"spider_worse", "蜘蛛油", &HeroRec::zd, &ItemRec::zd, 0.9, 1},
        TransformedOilCase{"blessing_better", "祝福油", &HeroRec::Luck, &ItemRec::Luck, 0.0, 3},
        TransformedOilCase{"blessing_no_effect", "祝福油", &HeroRec::Luck, &ItemRec::Luck, 0.5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemUseTest, OilsAreBetterOneTimeInFourAndWorseSevenInTwenty) {
    constexpr int kDraws = 2000;
    std::vector<double> draws;
    // The draws are spread evenly and sit between the limits, never on one, so the counts are
    // exact: 500 below 0.25, 800 from there to 0.65 and 700 above.
    for (int i = 0; i < kDraws; ++i) draws.push_back((i + 0.5) / kDraws);
    FixedRandom random(draws);
    int better = 0, same = 0, worse = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Luck 2 is away from both limits, so each improvement or loss can be seen as 3 or 1.
        WearWeapon(2);
        Hero.ItemSlots[21] = Item("祝福油");
        UseItem(21);
        const int32_t luck = Hero.ItemSlots[1].Luck;
        (luck == 3 ? better : luck == 2 ? same : worse) += 1;
        // The sword comes off again, or the hero's luck would add up over the 2000 rounds.
        TakeOffItem(Hero.ItemSlots[1]);
    }
    EXPECT_EQ(better, kDraws / 4);
    EXPECT_EQ(same, kDraws * 2 / 5);
    EXPECT_EQ(worse, kDraws * 7 / 20);
}

TEST_F(ItemUseTest, AnOilWithoutAWeaponIsUsedUpWithoutEffect) {
    Hero.ItemSlots[21] = Item("战神油");
    // A draw of 0.0 would improve a worn weapon, so the lack of effect comes from the missing
    // weapon alone.
    FixedRandom random({0.0});
    UseItem(21);
    EXPECT_TRUE(Hero.ItemSlots[21].Empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"你使用了战神油，没有什么效果。"});
    EXPECT_EQ(Hero.MaBi, 0);
}

TEST_F(ItemUseTest, EachSpiritItemStartsItsShape) {
    const char* spirits[] = {"蝙蝠之灵", "鸡之灵",   "恶蛆之灵", "骷髅之灵",
                             "卫士之灵", "教主之灵", "血魔之灵"};
    for (int32_t shape = 1; shape <= 7; ++shape) {
        // A transformation that is still running would make the next spirit item be refused.
        ResetEffectSlots();
        Hero.ItemSlots[40] = Item(spirits[shape - 1]);
        EXPECT_EQ(SpiritShape(spirits[shape - 1]), shape);
        UseItem(40);
        EXPECT_TRUE(Hero.ItemSlots[40].Empty()) << spirits[shape - 1];
        EXPECT_EQ(EffectSlots[1].Kind, kEffectTransform);
        EXPECT_EQ(EffectSlots[1].Extra, shape);
    }
}

// A spirit item that must stay in its slot, and why.
struct SpiritRefusal {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so a case can change nothing
    // but global state.
    void (*arrange)();
    const char* message;  // "" none
};

class SpiritRefusalTable : public ItemUseTest,
                           public ::testing::WithParamInterface<SpiritRefusal> {};

TEST_P(SpiritRefusalTable, KeepsTheItem) {
    const SpiritRefusal& c = GetParam();
    c.arrange();
    Hero.ItemSlots[22] = Item("骷髅之灵");
    UseItem(22);
    EXPECT_EQ(Hero.ItemSlots[22].Name, "骷髅之灵");
    const std::vector<std::string> expected =
        *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    // Only the running shield is reported; the other refusals expect an empty list.
    EXPECT_EQ(Messages(), expected);
    int32_t transformations = 0;
    // One transformation may be there because the case itself started it; a second would mean that
    // the refused item took effect.
    for (const EffectSlotRec& e : EffectSlots) transformations += e.Kind == kEffectTransform;
    EXPECT_LE(transformations, 1);
}

// The last case fills all effect slots with another kind of effect, so there is no room left to
// start the transformation and the item must not be lost.
INSTANTIATE_TEST_SUITE_P(
    Spirits, SpiritRefusalTable,
    ::testing::Values(
        SpiritRefusal{"no_magic", [] { Hero.McMax = 0; }, ""},
        SpiritRefusal{"shield_runs", [] { SpellSlots[4].Kind = 7; }, "精神之盾还未失效"},
        SpiritRefusal{"a_transformation_runs", [] { AddEffect(kEffectTransform, 0, 0, 2); }, ""},
        SpiritRefusal{"no_free_effect_slot",
                      [] {
                          for (int i = 0; i < kEffectSlotCount; ++i)
                              AddEffect(kEffectLevelUp, 0, 0, 0);
                      },
                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz

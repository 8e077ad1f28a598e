#include "mainwindow/forge_panel.h"

#include "platform/core/random.h"
#include "script/script_runner.h"
#include "service_fixture.h"

namespace kz::test {
namespace {

using namespace item_names;

constexpr int32_t kWeaponSlot = 30;

class ForgeTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        save_ = MakeSaveFile();
        RunScript("#WUP", 1);
    }
    // Returns the record in the bag, not a copy, so a test can read the forged values through it
    // after the click. The level is set before the slot is held.
    ItemRec& Weapon(int32_t dzlevel) {
        ItemRec& weapon = Put(kWeaponSlot, kWoodSword);
        weapon.dzlevel = dzlevel;
        Hold(kWeaponSlot);
        return weapon;
    }
    // One piece goes into each slot from 40 on, clear of the weapon in 30: Ore(3) fills 40, 41 and
    // 42.
    void Ore(int32_t n) {
        for (int32_t i = 0; i < n; ++i) Put(40 + i, kIronOre);
    }
    std::string Text() { return Get("LwUP").Caption; }
    // The weapon as the save file holds it.
    ItemRec SavedWeapon() { return LoadSaveFile(save_).hero.ItemSlots[kWeaponSlot]; }

    std::filesystem::path save_;
};

struct CostCase {
    const char* name;
    int32_t dzlevel;
    int32_t money, ore;   // what the hero has
    bool paid;            // the gold and ore are taken
    int32_t money_after;  // gold afterwards
    int32_t ore_after;
};

// The level 5 row has 2000 gold and ends with 200, so the fee is 1800. At level 3, 1200 is enough
// and 1199 is one short. Level 8 with 5000 gold and only two ore loses neither: a forge takes both
// or nothing.
const CostCase kCosts[] = {
    {"level_0_costs_500_and_one_ore", 0, 500, 1, true, 0, 0},
    {"level_3_shows_1500_takes_1200", 3, 1200, 1, true, 0, 0},
    {"level_3_short_of_gold", 3, 1199, 1, false, 1199, 1},
    {"level_4_shows_two_ore_takes_one", 4, 1500, 2, true, 0, 1},
    {"level_5_takes_two_ore", 5, 2000, 2, true, 200, 0},
    {"level_8_needs_three_ore", 8, 5000, 2, false, 5000, 2},
    {"level_8_takes_three_ore", 8, 3000, 3, true, 0, 0},
};

class ForgeCostTable : public ForgeTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(ForgeCostTable, TakesTheTablesGoldAndOre) {
    const CostCase& c = GetParam();
    Weapon(c.dzlevel);
    Hero.Money = c.money;
    Ore(c.ore);
    FixedRandom chance({0.0});  // every roll succeeds
    Click("Command21");
    EXPECT_EQ(Hero.Money, c.money_after);
    EXPECT_EQ(CountItem(kIronOre), c.ore_after);
    if (!c.paid) {
        EXPECT_EQ(Text(), "升级条件不足！");
        EXPECT_EQ(Hero.ItemSlots[kWeaponSlot].dzlevel, c.dzlevel);
        // The sword was put only into the hero in memory, so a name in the saved slot would mean
        // that the refused click had saved.
        EXPECT_EQ(SavedWeapon().Name, "");  // nothing was saved
        return;
    }
    EXPECT_EQ(Hero.ItemSlots[kWeaponSlot].dzlevel, c.dzlevel + 1);
    EXPECT_EQ(SavedWeapon().dzlevel, c.dzlevel + 1);
    EXPECT_EQ(LoadSaveFile(save_).hero.Money, c.money_after);
    EXPECT_EQ(LastMessage(), "游戏已存档");
}

// Each row's name becomes the end of its test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Costs, ForgeCostTable, ::testing::ValuesIn(kCosts),
                         [](const auto& info) { return std::string(info.param.name); });

// The eight attributes a forging may raise, in the order the random extras are drawn.
struct Attributes {
    int32_t Dc, Mc, DcMax, McMax, zd, MaBi, XiHP, Acc;
    bool operator==(const Attributes&) const = default;
};

Attributes AttributesOf(const ItemRec& item) {
    return {item.Dc, item.Mc, item.DcMax, item.McMax, item.zd, item.MaBi, item.XiHP, item.Acc};
}

void PrintTo(const Attributes& a, std::ostream* os) {
    *os << "Dc " << a.Dc << " Mc " << a.Mc << " DcMax " << a.DcMax << " McMax " << a.McMax << " zd "
        << a.zd << " MaBi " << a.MaBi << " XiHP " << a.XiHP << " Acc " << a.Acc;
}

// The random extras of a success, as the weapon starts and as its eight numbers are drawn:
// A and B each hit two of the 10% fields (not the same two) and every 5% field, on weapons
// that stand one below or at each cap; C misses all eight by the smallest margin.
struct ExtrasPattern {
    Attributes start;
    std::vector<double> draws;
};
const ExtrasPattern kNoExtras{{2, 3, 10, 20, 0, 0, 0, 0}, {}};
const ExtrasPattern kExtrasA{{2, 3, 10, 20, 2, 5, 2, 2},
                             {0.095, 0.105, 0.095, 0.105, 0.045, 0.045, 0.045, 0.045}};
const ExtrasPattern kExtrasB{{2, 3, 10, 20, 3, 4, 3, 1},
                             {0.105, 0.095, 0.105, 0.095, 0.045, 0.045, 0.045, 0.045}};
const ExtrasPattern kExtrasC{{2, 3, 10, 20, 0, 0, 0, 0},
                             {0.105, 0.105, 0.105, 0.105, 0.055, 0.055, 0.055, 0.055}};

// One level of the forge, with numbers that make each of its values count: the hero has
// exactly the gold and ore it takes, a roll just below its chance succeeds and one at it
// fails.
struct ForgeLevelRow {
    const char* name;
    int32_t dzlevel;
    int32_t gold, ore;  // what a forging takes, and all the hero has
    int32_t chance;     // in percent; 100 forges without a roll
    const char* needs;  // the requirement text of a weapon of this level
    const ExtrasPattern* extras;
    Attributes plus;  // what a success adds to the weapon, the extras included
};

void PrintTo(const ForgeLevelRow& row, std::ostream* os) {
    *os << row.name;
}

const ForgeLevelRow kForgeLevelRows[] = {
    {"level_0",
     0,
     500,
     1,
     100,
     "武器当前等级：0\r\r锻造材料：\r铁矿石1块\r\r锻造费用：500",
     &kNoExtras,
     {0, 0, 1, 1, 0, 0, 0, 0}},
    {"level_1",
     1,
     800,
     1,
     80,
     "武器当前等级：1\r\r锻造材料：\r铁矿石1块\r\r锻造费用：800",
     &kNoExtras,
     {0, 0, 1, 1, 0, 0, 0, 0}},
    {"level_2",
     2,
     1000,
     1,
     60,
     "武器当前等级：2\r\r锻造材料：\r铁矿石1块\r\r锻造费用：1000",
     &kNoExtras,
     {0, 0, 1, 1, 0, 0, 0, 0}},
    {"level_3_first_extras",
     3,
     1200,
     1,
     50,
     "武器当前等级：3\r\r锻造材料：\r铁矿石1块\r\r锻造费用：1500",
     &kExtrasA,
     {1, 0, 2, 1, 1, 0, 1, 0}},
    {"level_4",
     4,
     1500,
     1,
     40,
     "武器当前等级：4\r\r锻造材料：\r铁矿石2块\r\r锻造费用：1800",
     &kExtrasB,
     {0, 1, 1, 2, 0, 1, 0, 1}},
    {"level_5",
     5,
     1800,
     2,
     30,
     "武器当前等级：5\r\r锻造材料：\r铁矿石2块\r\r锻造费用：2000",
     &kExtrasC,
     {0, 0, 1, 1, 0, 0, 0, 0}},
    {"level_6_one_more_max",
     6,
     2000,
     2,
     20,
     "武器当前等级：6\r\r锻造材料：\r铁矿石2块\r\r锻造费用：2500",
     &kExtrasA,
     {1, 0, 3, 2, 1, 0, 1, 0}},
    {"level_7_one_more_min",
     7,
     2500,
     2,
     10,
     "武器当前等级：7\r\r锻造材料：\r铁矿石2块\r\r锻造费用：2800",
     &kExtrasB,
     {1, 2, 1, 2, 0, 1, 0, 1}},
    {"level_8_one_more_min",
     8,
     3000,
     3,
     5,
     "武器当前等级：8\r\r锻造材料：\r铁矿石3块\r\r锻造费用：3000",
     &kExtrasC,
     {1, 1, 1, 1, 0, 0, 0, 0}},
};

class ForgeLevelTable : public ForgeTest, public ::testing::WithParamInterface<ForgeLevelRow> {
protected:
    // A weapon of the row's level in the hand, and the hero with just what it takes.
    ItemRec& Ready() {
        const ForgeLevelRow& row = GetParam();
        ItemRec& weapon = Weapon(row.dzlevel);
        const Attributes& a = row.extras->start;
        weapon.Dc = a.Dc;
        weapon.Mc = a.Mc;
        weapon.DcMax = a.DcMax;
        weapon.McMax = a.McMax;
        weapon.zd = a.zd;
        weapon.MaBi = a.MaBi;
        weapon.XiHP = a.XiHP;
        weapon.Acc = a.Acc;
        Hero.Money = row.gold;
        Ore(row.ore);
        sounds.clear();
        return weapon;
    }
    // Everything was paid and the save holds what the hero holds.
    void ExpectPaidAndSaved() {
        EXPECT_EQ(Hero.Money, 0);
        EXPECT_EQ(CountItem(kIronOre), 0);
        const SavedHero saved = LoadSaveFile(save_);
        EXPECT_EQ(saved.hero.Money, 0);
        EXPECT_EQ(saved.hero.ItemSlots[40].Name, "");
        EXPECT_EQ(saved.hero.ItemSlots[kWeaponSlot].Name, Hero.ItemSlots[kWeaponSlot].Name);
        EXPECT_EQ(saved.hero.ItemSlots[kWeaponSlot].dzlevel, Hero.ItemSlots[kWeaponSlot].dzlevel);
        EXPECT_EQ(AttributesOf(saved.hero.ItemSlots[kWeaponSlot]),
                  AttributesOf(Hero.ItemSlots[kWeaponSlot]));
    }
};

TEST_P(ForgeLevelTable, TakesItsGoldAndOreSucceedsBelowItsChanceAndFailsAtIt) {
    const ForgeLevelRow& row = GetParam();
    ItemRec& weapon = Ready();
    ShowForgeNeeds();
    EXPECT_EQ(Text(), row.needs);

    // Just below the chance: the roll, then the extras' eight numbers from the fourth level.
    const double below = (row.chance - 0.5) / 100;
    std::vector<double> draws{below};
    draws.insert(draws.end(), row.extras->draws.begin(), row.extras->draws.end());
    {
        FixedRandom random(draws);
        Click("Command21");
        const size_t rolls = row.chance >= 100 ? 0 : 1;
        EXPECT_EQ(random.drawn(), rolls + row.extras->draws.size());
    }
    const Attributes& a = row.extras->start;
    const Attributes& p = row.plus;
    EXPECT_EQ(AttributesOf(weapon),
              (Attributes{a.Dc + p.Dc, a.Mc + p.Mc, a.DcMax + p.DcMax, a.McMax + p.McMax,
                          a.zd + p.zd, a.MaBi + p.MaBi, a.XiHP + p.XiHP, a.Acc + p.Acc}));
    EXPECT_EQ(weapon.dzlevel, row.dzlevel + 1);
    EXPECT_EQ(Text(), ForgeNeedText(weapon));
    const std::vector<std::string> success(row.extras->draws.empty() ? 1 : 2, "升级成功");
    EXPECT_EQ(sounds, success);
    ExpectPaidAndSaved();
    if (row.chance >= 100) return;

    // At the chance: the weapon is lost, and so are the gold and the ore.
    Ready();
    FixedRandom at({(row.chance + 0.5) / 100});
    Click("Command21");
    EXPECT_EQ(at.drawn(), 1u);
    EXPECT_TRUE(Hero.ItemSlots[kWeaponSlot].Empty());
    EXPECT_EQ(Text(), "真对不起，我失败了！");
    EXPECT_EQ(sounds, std::vector<std::string>{"升级失败"});
    ExpectPaidAndSaved();
}

TEST_P(ForgeLevelTable, OneGoldOrOnePieceOfOreShortTakesNothing) {
    const ForgeLevelRow& row = GetParam();
    for (const auto& [gold, ore] :
         {std::pair(row.gold - 1, row.ore), std::pair(row.gold, row.ore - 1)}) {
        ItemRec& weapon = Ready();
        Hero.Money = gold;
        for (int32_t i = ore; i < row.ore; ++i) Hero.ItemSlots[40 + i] = ItemRec{};
        Click("Command21");
        EXPECT_EQ(Text(), "升级条件不足！");
        EXPECT_EQ(weapon.dzlevel, row.dzlevel);
        EXPECT_EQ(Hero.Money, gold);
        EXPECT_EQ(CountItem(kIronOre), ore);
        EXPECT_EQ(LoadSaveFile(save_).hero.ItemSlots[kWeaponSlot].Name, "");  // not saved
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ForgeLevelTable, ::testing::ValuesIn(kForgeLevelRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForgeTest, LevelZeroAlwaysSucceedsWithoutARoll) {
    ItemRec& sword = Weapon(0);
    Hero.Money = 600;
    Ore(1);
    // A draw of 0.999 would fail a roll, but the count of zero draws is the real proof that level
    // 0 does not depend on chance.
    FixedRandom never({0.999});
    Click("Command21");
    EXPECT_EQ(never.drawn(), 0u);
    EXPECT_EQ(sword.dzlevel, 1);
    EXPECT_EQ(sword.Dc, 1);
    EXPECT_EQ(sword.DcMax, 4);
    EXPECT_EQ(sword.McMax, 1);
    // The caption already gives the needs of the next forge: 800 is the fee at level 1, while the
    // click itself took 500 of the 600 gold.
    EXPECT_EQ(Text(), "武器当前等级：1\r\r锻造材料：\r铁矿石1块\r\r锻造费用：800");
    EXPECT_EQ(SelItemNo, kWeaponSlot);
    EXPECT_EQ(Get("Lmoney").Caption, "100");
    EXPECT_EQ(sounds, std::vector<std::string>{"升级成功"});
}

// The order of the draws is part of what is tested. One number decides success and eight decide
// the extras, so 0.05 hits for Dc and DcMax, 0.01 hits for zd and XiHP, and each 0.5 misses. An
// added or dropped draw would shift every later number to another field.
TEST_F(ForgeTest, FromTheFourthLevelSuccessAddsRandomExtrasAndTheLevelsOwn) {
    ItemRec& sword = Weapon(7);
    Hero.Money = 2500;
    Ore(2);
    // The roll, then Dc, Mc, DcMax, McMax, zd, MaBi, XiHP, Acc.
    FixedRandom draws({0.05, 0.05, 0.5, 0.05, 0.5, 0.01, 0.5, 0.01, 0.5});
    Click("Command21");
    EXPECT_EQ(draws.drawn(), 9u);
    EXPECT_EQ(sword.dzlevel, 8);
    EXPECT_EQ(sword.Dc, 1 + 1 + 1);     // extra, and the level's own
    EXPECT_EQ(sword.Mc, 0 + 1);         // the level's own
    EXPECT_EQ(sword.DcMax, 3 + 1 + 1);  // extra, and every success's
    EXPECT_EQ(sword.McMax, 0 + 1);
    EXPECT_EQ(sword.zd, 1);
    EXPECT_EQ(sword.XiHP, 1);
    EXPECT_EQ(sword.MaBi + sword.Acc, 0);
    EXPECT_EQ(sounds, (std::vector<std::string>{"升级成功", "升级成功"}));
}

// All four capped fields start at their limit and every draw hits, yet they stay at 3, 5, 3 and 2
// while the other four rise to 1. A cap stops the gain, not the draw, so the numbers that follow
// keep their places.
TEST_F(ForgeTest, CappedExtrasStillDrawTheirNumber) {
    ItemRec item;
    item.zd = 3;
    item.MaBi = 5;
    item.XiHP = 3;
    item.Acc = 2;
    FixedRandom hits({0.0});
    RollForgeExtras(item);
    EXPECT_EQ(hits.drawn(), 8u);
    EXPECT_EQ(std::vector<int32_t>({item.Dc, item.Mc, item.DcMax, item.McMax, item.zd, item.MaBi,
                                    item.XiHP, item.Acc}),
              std::vector<int32_t>({1, 1, 1, 1, 3, 5, 3, 2}));
}

TEST_F(ForgeTest, AFailedRollDestroysTheWeaponAndIsSaved) {
    Weapon(1);
    Hero.Money = 800;
    Ore(1);
    FixedRandom miss({0.8});  // 80 is not below 80
    Click("Command21");
    EXPECT_TRUE(Hero.ItemSlots[kWeaponSlot].Empty());
    EXPECT_EQ(SelItemNo, 0);
    EXPECT_FALSE(Shown("ShItem"));
    EXPECT_EQ(Text(), "真对不起，我失败了！");
    EXPECT_EQ(Get("IwUP").Picture, nullptr);
    EXPECT_EQ(sounds, std::vector<std::string>{"升级失败"});
    // Reading the file back shows that the loss is stored at once, so loading the save does not
    // bring back the weapon, the gold or the ore.
    const SavedHero saved = LoadSaveFile(save_);
    EXPECT_TRUE(saved.hero.ItemSlots[kWeaponSlot].Empty());
    EXPECT_EQ(saved.hero.Money, 0);
    EXPECT_EQ(saved.hero.ItemSlots[40].Name, "");  // the ore is gone too
}

TEST_F(ForgeTest, OnlyAWeaponHeldFromTheBagIsForged) {
    Hero.Money = 5000;
    Ore(3);
    Put(1, kWoodSword);
    Put(22, kHpPotionSmall);
    for (int32_t held : {0, 1, 22, 25}) {  // nothing, the worn sword, a potion, an empty slot
        // Cleared on each pass, so that the refusal must be written again and cannot be left over
        // from the slot before.
        Get("LwUP").Caption = "";
        Hold(held);
        Click("Command21");
        EXPECT_EQ(Text(), "请选择一件武器") << held;
    }
    EXPECT_EQ(Hero.ItemSlots[1].dzlevel, 0);
    EXPECT_EQ(Hero.Money, 5000);
    EXPECT_EQ(CountItem(kIronOre), 3);
}

// The notice is appended, not replaced: ShowForgeNeeds writes it once and the two clicks add it
// twice, which makes three.
TEST_F(ForgeTest, TheLastLevelIsToldAgainOnEachClick) {
    Weapon(9);
    Hero.Money = 5000;
    Ore(3);
    ShowForgeNeeds();
    Click("Command21");
    Click("Command21");
    EXPECT_EQ(Text(),
              "武器当前等级：9\r\r这件武器不能再锻造了这件武器不能再锻造了这件武器不能再锻造了");
    // A level above the last one is refused too, so the check must not look for 9 alone.
    Weapon(10);
    Click("Command21");
    EXPECT_EQ(Hero.ItemSlots[kWeaponSlot].dzlevel, 10);
    EXPECT_EQ(Hero.Money, 5000);
}

TEST_F(ForgeTest, ASaveThatFailsIsToldAndPlayGoesOn) {
    Weapon(0);
    Hero.Money = 500;
    Ore(1);
    // Saving needs the file to be there already and does not create a new one. The forge still
    // counts in memory, and the player gets a single message box.
    std::filesystem::remove(save_);
    Click("Command21");
    EXPECT_EQ(Hero.ItemSlots[kWeaponSlot].dzlevel, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("游戏未能存档"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(save_));
}

}  // namespace
}  // namespace kz::test

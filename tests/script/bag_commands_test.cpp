// "#GIVE" and "#TAKE" against the item table of a temporary game folder.
#include "script/bag_commands.h"
#include "mkdata/writers/items.h"
#include "script/script_fixture.h"
#include "world/ground_items.h"
#include "world/item_slots.h"
#include "world/messages.h"

namespace kz::test {
namespace {

// Calls DoGive and DoTake directly, without a script run around them, and reads the outcome from
// the shared world state: bag slots, Hero.Money, the ground list and the message lines, plus the
// sounds the fixture records. SetUp runs the base class first, because that resets the world and
// writes the item table, and only then sets the map and view.
class BagCommandTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ClearPathCache();
        GameLevel = 1;
        SubMap = 1;
        MapWidth[1] = MapHeight[1] = 60;
        ViewLeft = ViewTop = 12;  // the hero on (20, 20)
    }
    int32_t Count(const char* name) { return CountItem(name); }
    void FillBag() {
        for (int32_t s = kBagFirst; s <= kBagLast; ++s) Hero.ItemSlots[s].Name = "布衣";
    }
};

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, so 6 in all with one sound
// each. Taking 4.5 removes 4 and leaves 2.
TEST_F(BagCommandTest, CountsAreWholeNearest) {
    DoGive("#GIVE 金创药小 2.5");
    EXPECT_EQ(Count("金创药小"), 2);
    DoGive("#GIVE 金创药小 3.5");
    EXPECT_EQ(Count("金创药小"), 6);
    EXPECT_EQ(sounds_, std::vector<std::string>(6, "衣服"));
    EXPECT_EQ(MessageLines[1].Text, "金创药小");
    DoTake("#TAKE 金创药小 4.5");
    EXPECT_EQ(Count("金创药小"), 2);
}

TEST_F(BagCommandTest, NameWithoutRowGivesNothingButShowsTheName) {
    DoGive("#GIVE 没有这个 3");
    EXPECT_EQ(FreeBagSlots(), 36);
    EXPECT_EQ(MessageLines[1].Text, "没有这个");
    EXPECT_EQ(sounds_.size(), 1u);  // the first round found nothing and the rest were left
}

TEST_F(BagCommandTest, BonusMarkIsShownWithoutItsQuestionMark) {
    DoGive("#GIVE ?木剑 2");
    EXPECT_EQ(Count("木剑"), 2);
    EXPECT_EQ(MessageLines[1].Text, "木剑");
}

// With no bag slot free the items go to the ground, so the rounds must stop once nothing more fits
// there.
TEST_F(BagCommandTest, HugeCountIntoAFullBagEnds) {
    FillBag();
    DoGive("#GIVE 金创药小 2147483647");
    EXPECT_GT(GroundItemCount, 0);
    EXPECT_LE(GroundItemCount, kGroundItemsInUse);
    for (int32_t i = 1; i <= GroundItemCount; ++i) EXPECT_EQ(GroundItemList[i].Name, "金创药小");
}

// 5 + 3 * 100 = 305. The huge count must clamp at INT32_MAX and use no bag slot.
TEST_F(BagCommandTest, GoldNamesAddTheirAmountEveryRound) {
    Hero.Money = 5;
    DoGive("#GIVE 金币100 3");
    EXPECT_EQ(Hero.Money, 305);
    DoGive("#GIVE 金币100 2147483647");
    EXPECT_EQ(Hero.Money, INT32_MAX);
    EXPECT_EQ(FreeBagSlots(), 36);
}

TEST_F(BagCommandTest, GoldSumsSaturate) {
    Hero.Money = INT32_MAX - 5;
    DoGive("#GIVE 金币 100");
    EXPECT_EQ(Hero.Money, INT32_MAX);
    Hero.Money = INT32_MIN + 5;
    DoTake("#TAKE 金币 100");
    EXPECT_EQ(Hero.Money, INT32_MIN);
}

TEST_F(BagCommandTest, GiveHookTakesLinesOfTheRules) {
    CallHook(hooks().DoGive, std::string("#give 金创药小 6"));
    EXPECT_EQ(Count("金创药小"), 6);
}

}  // namespace
}  // namespace kz::test

/*
 * Drives the bank panel through its list and buttons and checks the hero, the messages and the
 * sounds afterwards. Fixture setup opens the bank by script and answers input boxes from a field,
 * so a gold test sets its answer before it clicks. A bank entry lives twice, as an item slot of
 * the hero from kBankFirst on and as a line of the list, and the tests check that both move
 * together. Storing goes from the held bag slot to an entry, taking out goes from the picked entry
 * to a free bag slot, and gold moves between Hero.Money and Hero.Bank.
 */
#include "mainwindow/bank_panel.h"

#include "platform/db/db.h"
#include "platform/text/numeric.h"
#include "script/script_runner.h"
#include "service_fixture.h"

namespace kz::test {
namespace {

using namespace item_names;

class BankTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        RunScript("#BANK", 1);
        // Input boxes don't wait for a user: the prompt and title are noted and the current answer
        // is returned. The hook holds this fixture's address, so TearDown must remove it.
        SetInputBoxHook([this](const InputBoxRequest& r) {
            prompts.push_back(r.prompt + "|" + r.title);
            return answer;
        });
    }
    void TearDown() override {
        SetInputBoxHook({});
        ServiceTest::TearDown();
    }
    Control& List() { return Get("BankList"); }
    // A bank entry holding an item, as the load writes it.
    void Stored(int32_t entry, const char* name) {
        // The slot and the list line are set together, because the panel shows the line while the
        // item itself is in the slot.
        Put(kBankFirst + entry, name);
        List().List[static_cast<size_t>(entry)] = name;
    }
    void Pick(int32_t entry) { List().SetListIndex(entry); }

    // No value stands for a cancelled input box, which differs from an answer of "0" or other
    // text.
    std::optional<std::string> answer;
    std::vector<std::string> prompts;
};

TEST_F(BankTest, PickingAStoredEntryShowsItsIconAndDescription) {
    Stored(4, kWoodSword);
    Pick(4);
    EXPECT_NE(Get("Ibank").Picture, nullptr);
    EXPECT_TRUE(Shown("PItemInf"));
    EXPECT_EQ(Get("PItemInf").Top, 326);
    EXPECT_EQ(Get("ItemInf", 1).Caption, "木剑『 』重量：2 Lv：0");
    EXPECT_TRUE(sounds.empty());
    // Picking an empty entry must clear what the last one left behind, both the icon and the
    // description.
    Pick(5);  // "空位"
    EXPECT_EQ(Get("Ibank").Picture, nullptr);
    EXPECT_FALSE(Shown("PItemInf"));
    Pick(4);
    // Moving the mouse over the panel hides the description; the entry is picked again first so
    // that there is one to hide.
    Get("Pbank").MouseMove(0, 0, 5, 5);
    EXPECT_FALSE(Shown("PItemInf"));
}

struct StoreCase {
    const char* name;
    int32_t picked;               // -1 none
    std::vector<int32_t> stored;  // entries already holding an item
    int32_t target;               // -1: the bank is full
};

// Both ends are included, so Entries(0, 59) fills the whole bank of 60 entries.
std::vector<int32_t> Entries(int32_t from, int32_t to) {
    std::vector<int32_t> e;
    for (int32_t i = from; i <= to; ++i) e.push_back(i);
    return e;
}

// The search for a free entry starts at the picked one, runs to 59 and goes on from 0. With 10
// picked and 10 to 59 taken, it ends at 0. Without a pick it starts at 0, so with 0 and 1 taken it
// finds 2.
const StoreCase kStores[] = {
    {"picked_free_entry", 5, {}, 5},
    {"first_free_after_the_picked", 3, {3, 4}, 5},
    {"wraps_to_the_start", 10, Entries(10, 59), 0},
    {"none_picked_takes_the_first_free", -1, {0, 1}, 2},
    {"full_bank", 7, Entries(0, 59), -1},
};

class StoreTable : public BankTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTable, PutsTheHeldItemIntoItsEntry) {
    const StoreCase& c = GetParam();
    for (int32_t e : c.stored) Stored(e, kHpPotionSmall);
    Pick(c.picked);
    Put(30, kWoodSword);
    Hold(30);
    // Measured with the sword already in the bag. The sword weighs 2, so storing it must give back
    // exactly 2.
    const int32_t weight = FreeWeight();
    Click("Command5");
    // A full bank changes nothing: the message is told with full red, and the sword stays in slot
    // 30 and in the hand.
    if (c.target < 0) {
        EXPECT_EQ(LastMessage(), "次元箱已满！");
        EXPECT_EQ(MessageLines[1].R, 255);
        EXPECT_EQ(SelItemNo, 30);
        EXPECT_EQ(Hero.ItemSlots[30].Name, kWoodSword);
        return;
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(List().List[static_cast<size_t>(c.target)], kWoodSword);
    EXPECT_EQ(Hero.ItemSlots[kBankFirst + c.target].Name, kWoodSword);
    EXPECT_TRUE(Hero.ItemSlots[30].Empty());
    EXPECT_EQ(FreeWeight(), weight + 2);  // the bank does not weigh
    // Nothing is held afterwards, and the list selects the entry that was filled, so the icon and
    // description are those of the sword.
    EXPECT_EQ(SelItemNo, 0);
    EXPECT_FALSE(Shown("ShItem"));
    EXPECT_EQ(List().ListIndex(), c.target);
    EXPECT_NE(Get("Ibank").Picture, nullptr);
    EXPECT_EQ(Get("ItemInf", 1).Caption, "木剑『 』重量：2 Lv：0");
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTable, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankTest, StoringNeedsAHeldBagItem) {
    Put(6, "铁戒指");
    // Having a slot number in the hand is not enough: slot 6 holds an item but is worn, and slot
    // 25 is empty.
    for (int32_t held : {0, 6, 25}) {  // nothing, a worn ring, a bag slot that became empty
        Hold(held);
        Click("Command5");
        EXPECT_EQ(LastMessage(), "请先选择一个道具栏中的道具！") << held;
    }
    EXPECT_EQ(List().List[0], "空位");
    EXPECT_EQ(Hero.ItemSlots[6].Name, "铁戒指");
    EXPECT_EQ(sounds.size(), 3u);
}

// The checks run from no pick to an empty entry, no free bag slot and too little strength. Each
// step removes the cause just told, so the next refusal can show.
TEST_F(BankTest, TakingOutTellsEachRefusalInOrder) {
    Click("Command6");
    EXPECT_EQ(LastMessage(), "请先选择一个次元箱中的道具！");
    Pick(2);
    Click("Command6");
    EXPECT_EQ(LastMessage(), "您要取出的位置是个空位！");
    Stored(2, kWoodSword);
    for (int32_t slot = kBagFirst; slot <= kBagLast; ++slot) Put(slot, kHpPotionSmall);
    Hero.Heavy = 0;  // too heavy as well: the room is told first
    Click("Command6");
    EXPECT_EQ(LastMessage(), "您的道具栏中没有位置了！");
    // One free slot settles the room, which leaves the weight as the reason.
    Hero.ItemSlots[40] = ItemRec{};
    Click("Command6");
    EXPECT_EQ(LastMessage(), "您的负重力不足！");
    EXPECT_EQ(Hero.ItemSlots[kBankFirst + 2].Name, kWoodSword);
    EXPECT_EQ(Messages().size(), 4u);
}

TEST_F(BankTest, TakingOutMovesTheSelectionToTheNextStoredEntry) {
    Stored(2, kWoodSword);
    Stored(9, kHpPotionSmall);
    // With slot 21 taken, the sword must go to the next free one, 22, and the potion after it to
    // 23.
    Put(21, kRobe);
    Pick(2);
    Click("Command6");
    EXPECT_EQ(Hero.ItemSlots[22].Name, kWoodSword);
    EXPECT_TRUE(Hero.ItemSlots[kBankFirst + 2].Empty());
    EXPECT_EQ(List().List[2], "空位");
    // The selection skips the empty entries 3 to 8. That is why the second click takes out the
    // potion without a new pick.
    EXPECT_EQ(List().ListIndex(), 9);
    EXPECT_EQ(Get("ItemInf", 1).Caption, "金创药小『 』重量：1");
    EXPECT_NE(Get("Iitem", 22).Picture, nullptr);
    Click("Command6");
    EXPECT_EQ(Hero.ItemSlots[23].Name, kHpPotionSmall);
    EXPECT_EQ(Get("Ibank").Picture, nullptr);  // nothing stored after it
}

TEST_F(BankTest, StoredItemsAreSavedInTheirBankRows) {
    MakeSaveFile();
    Put(25, kWoodSword).dzlevel = 3;
    Hold(25);
    Pick(5);
    Click("Command5");
    SaveGame();
    WithSaveDatabase(SaveOf(kHeroName), SaveAccess::kRead, [](Connection& db) {
        Recordset rs = db.Query("SELECT No, Name, dzlevel FROM Save2 ORDER BY rowid");
        for (int32_t no = 1; !rs.Eof(); rs.MoveNext(), ++no) {
            ASSERT_EQ(rs.Field("No").AsInt(), no);
            // Entry 5 is saved in row 66, so the bank's rows start at 61. The item's dzlevel must
            // travel with it, and the bag row it left is saved with a single blank as its name.
            if (no == 66) {
                EXPECT_EQ(rs.Field("Name").AsText(), kWoodSword);
                EXPECT_EQ(rs.Field("dzlevel").AsInt(), 3);
            } else if (no == 25) {
                EXPECT_EQ(rs.Field("Name").AsText(), " ");
            }
        }
    });
}

struct GoldCase {
    const char* name;
    std::optional<std::string> answer;
    int32_t money, bank;  // afterwards, from 100 and 50
};

// Leading digits count, and halves round to the even number: 2.5 moves 2, 3.5 moves 4. Amounts
// below 1 or above the gold carried move nothing. 4294967396 is 2^32 + 100, which cut to 32 bits
// would pass as 100, so the range is checked before narrowing.
const GoldCase kDeposits[] = {
    {"whole_number", "30", 70, 80},
    {"all_of_it", "100", 0, 150},
    {"leading_digits", "12abc", 88, 62},
    {"two_and_a_half_to_two", "2.5", 98, 52},
    {"three_and_a_half_to_four", "3.5", 96, 54},
    {"more_than_carried", "101", 100, 50},
    {"negative", "-5", 100, 50},
    {"zero", "0", 100, 50},
    {"no_number", "abc", 100, 50},
    {"cancelled", std::nullopt, 100, 50},
    {"huge", "99999999999999999999", 100, 50},
    {"beyond_32_bits", "4294967396", 100, 50},
};

class DepositTable : public BankTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(DepositTable, MovesTheAnswersAmountIntoTheBank) {
    const GoldCase& c = GetParam();
    Hero.Money = 100;
    Hero.Bank = 50;
    answer = c.answer;
    Click("Command7");
    EXPECT_EQ(prompts, std::vector<std::string>{"请输入要存储的金币数：|金币存储"});
    EXPECT_EQ(Hero.Money, c.money);
    EXPECT_EQ(Hero.Bank, c.bank);
    const bool moved = c.money != 100;
    // The sound marks a real transfer; a refused or cancelled amount is passed over in silence,
    // without a message either.
    EXPECT_EQ(sounds, moved ? std::vector<std::string>{"钱"} : std::vector<std::string>{});
    if (moved) {
        EXPECT_EQ(Get("Bmoney").Caption, Str(c.bank));
        EXPECT_EQ(Get("Lmoney").Caption, Str(c.money));
    }
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Deposits, DepositTable, ::testing::ValuesIn(kDeposits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankTest, WithdrawingTakesUpToWhatTheBankHoldsAndStaysWithin32Bits) {
    struct Step {
        int32_t money, bank;
        const char* answer;
        int32_t money_after, bank_after;
    };
    // 41 of 40 is refused. 2147483600 + 100 would pass the 32-bit limit of 2147483647, so the
    // whole request is refused, not cut down; 47 reaches the limit exactly and is allowed.
    for (const Step& s : {Step{10, 40, "41", 10, 40}, Step{10, 40, "40", 50, 0},
                          Step{2147483600, 100, "100", 2147483600, 100},
                          Step{2147483600, 100, "47", 2147483647, 53}}) {
        Hero.Money = s.money;
        Hero.Bank = s.bank;
        answer = s.answer;
        Click("Command8");
        EXPECT_EQ(std::pair(Hero.Money, Hero.Bank), std::pair(s.money_after, s.bank_after))
            << s.money << " " << s.answer;
    }
    EXPECT_EQ(prompts.back(), "请输入要取出的金币数：|金币取出");
}

}  // namespace
}  // namespace kz::test

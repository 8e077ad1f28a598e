/*
 * Checks how the monster table is read into MonKinds. SplitDropList turns a row's drop text into
 * the Items slots, and LoadMonKinds fills the whole list for one difficulty from a table written
 * into a temporary folder. MonKinds and MonKindCount are global, so each load replaces what the
 * one before left, and a failed load leaves the count at 0.
 */
#include "world/monster_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mkdata/writers/monsters.h"
#include "platform/files/paths.h"
#include "test_folder.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

TEST(MonsterTable, SplitsTheDropList) {
    struct Case {
        const char* items;
        const char* count;
        std::vector<std::pair<std::string, std::string>> drops;  // name, chance
    };
    // A token counts only when a blank ends it and a slash splits it. One without a slash is
    // skipped and leaves no gap, so the name after it moves up to the next slot.
    const Case cases[] = {
        {"10/金创药小 5/木剑 ", "2", {{"金创药小", "10"}, {"木剑", "5"}}},
        {"10/金创药小 5/木剑", "1", {{"金创药小", "10"}}},  // no blank after the last token
        {"", "0", {}},
        {"3/金币100 木剑 4/布衣(男) ", "2", {{"金币100", "3"}, {"布衣(男)", "4"}}},
    };
    for (const Case& c : cases) {
        MonKindRec k;
        // A leftover from an earlier row, which the split must clear.
        k.Items[5] = "stale";
        SplitDropList(c.items, k);
        EXPECT_EQ(k.Items[0], c.count) << c.items;
        for (size_t j = 0; j < c.drops.size(); ++j) {
            EXPECT_EQ(k.Items[static_cast<long>(j + 1)], c.drops[j].first) << c.items;
            EXPECT_EQ(k.Items[static_cast<long>(j + 32)], c.drops[j].second) << c.items;
        }
        EXPECT_EQ(k.Items[31], "");
        if (c.drops.size() < 5) {
            EXPECT_EQ(k.Items[5], "");
        }
    }
    std::string many;
    for (int i = 1; i <= 35; ++i) many += std::to_string(i) + "/药" + std::to_string(i) + " ";
    MonKindRec k;
    SplitDropList(many, k);
    EXPECT_EQ(k.Items[0], "30");
    EXPECT_EQ(k.Items[30], "药30");
    // Only 30 of the 35 tokens are kept. Drop j has its chance in slot j + 31, so the thirtieth is
    // in 61.
    EXPECT_EQ(k.Items[61], "30");
}

class MonsterTableLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldState();
        // Records the text in place of a dialog. The hook holds this fixture, so TearDown must
        // drop it before the object goes.
        hooks().MessageBox = [this](const std::string& text, int) {
            boxes_.push_back(text);
            return 1;
        };
    }
    void TearDown() override {
        hooks() = Hooks{};
    }
    TestGameFolder folder_{"kz-montable"};
    // Initialised from folder_, which must therefore stay declared above it.
    const std::filesystem::path root_ = folder_.path();
    std::vector<std::string> boxes_;
};

TEST_F(MonsterTableLoad, ReadsTheDifficultysTableInItsOwnOrder) {
    std::vector<SampleMonster> rows(3);
    rows[0].MonName = "狼";
    rows[0].Pic = 5;
    rows[0].mf = 7;
    rows[0].Items = "2/金创药小 ";
    rows[1].MonName = "鸡";
    rows[1].Hp = 33;
    rows[2].MonName = "狼";
    rows[2].Pic = 6;
    const auto file = root_ / "Date" / "Mon" / "76.dat";
    WriteMonsterTable(file, 2, rows);
    // Goes into the same file and must leave the table of difficulty 2 in place, which is loaded
    // next.
    WriteMonsterTable(file, 1, {rows[1]});
    ASSERT_TRUE(LoadMonKinds(2));
    EXPECT_EQ(MonKindCount, 3);
    EXPECT_EQ(MonKinds.Upper(), 3);
    EXPECT_EQ(MonKinds[0].MonName, "");
    EXPECT_EQ(MonKinds[1].Mf, 7);
    EXPECT_EQ(MonKinds[1].Items[1], "金创药小");
    EXPECT_EQ(MonKinds[2].Hp, 33);
    // Two rows bear this name and the first wins. Kinds count from 1, which leaves 0 free to mean
    // not found.
    EXPECT_EQ(FindMonKind("狼"), 1);
    EXPECT_EQ(FindMonKind("鸡"), 2);
    EXPECT_EQ(FindMonKind("虎"), 0);
    ASSERT_TRUE(LoadMonKinds(1));
    EXPECT_EQ(MonKindCount, 1);
    EXPECT_FALSE(LoadMonKinds(3));  // no such table
    EXPECT_EQ(MonKindCount, 0);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(LoadMonKinds(4));  // no such difficulty
}

}  // namespace
}  // namespace kz

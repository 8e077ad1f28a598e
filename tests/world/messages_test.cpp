/*
 * Pins down how the message list fills, ages and closes up: AddMessage writes below the last line
 * in use, AgeMessages pulls the later lines up over an expired one, and the line pulled into its
 * place skips its aging in that pass.
 */
#include "world/messages.h"

#include <gtest/gtest.h>

#include "world/state.h"

namespace kz {
namespace {

int LinesInUse() {
    int n = 0;
    // Place 21 is counted too, so that a twenty-first line taken by mistake would show.
    for (int i = 1; i <= 21; ++i) n += MessageLines[i].Life != 0;
    return n;
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorldState(); }
};

TEST_F(MessagesTest, TwentyLinesAtOnceVanishInACascadeAndATwentyFirstIsDropped) {
    for (int i = 1; i <= 21; ++i) AddMessage("m" + std::to_string(i), i, 0, 0);
    EXPECT_EQ(LinesInUse(), 20);
    EXPECT_EQ(MessageLines[20].Text, "m20");
    for (int i = 0; i < 128; ++i) AgeMessages();
    EXPECT_EQ(LinesInUse(), 20);
    // Every line is now due, but each removal pulls the next line past the scan, so every second
    // one survives: of 5, the first, third and fifth go and 2 stay.
    const int expected[] = {10, 5, 2, 1, 0};
    for (int left : expected) {
        AgeMessages();
        EXPECT_EQ(LinesInUse(), left);
    }
}

TEST_F(MessagesTest, AnExpiredLineClosesUpTheLinesBelowInOrder) {
    for (int i = 1; i <= 5; ++i) AddMessage("m" + std::to_string(i), 0, i, 0);
    MessageLines[3].Life = 2;
    MessageLines[4].Life = 50;
    MessageLines[5].Life = 60;
    AgeMessages();
    EXPECT_EQ(MessageLines[3].Text, "m4");
    EXPECT_EQ(MessageLines[3].Life, 50);  // moved into place 3, not aged again this pass
    EXPECT_EQ(MessageLines[3].G, 4);
    EXPECT_EQ(MessageLines[4].Text, "m5");
    EXPECT_EQ(MessageLines[4].Life, 59);
    EXPECT_EQ(MessageLines[5].Life, 0);
    AddMessage("new", 9, 9, 9);
    EXPECT_EQ(MessageLines[5].Text, "new");  // right below the others
}

}  // namespace
}  // namespace kz

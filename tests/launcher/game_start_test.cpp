// Starting the chosen game from the working folder and opening the help page.
#include "launcher/game_start.h"

#include <gtest/gtest.h>

#include "launcher_test_folder.h"
#include "mkdata/writers/help.h"
#include "platform/files/paths.h"
#include "platform/shell/shell.h"
#include "platform/text/text.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

class GameStartTest : public LauncherFolderTest {
protected:
    void SetUp() override {
        LauncherFolderTest::SetUp();
        // Lookups cached by an earlier test are dropped, so names are resolved against what this
        // test puts in its folder.
        ClearPathCache();
    }
    void TearDown() override {
        SetDocumentOpener("xdg-open");
        LauncherFolderTest::TearDown();
    }
};

TEST_F(GameStartTest, StartsTheSorvoGameWithNoArgumentsInTheWorkingFolder) {
    fs::path record = dir_ / "record.txt";
    WriteStandIn(dir_ / "sorvo.dll", record);
    WriteStandIn(dir_ / "KELM.DLL", dir_ / "kelm-record.txt");

    EXPECT_EQ(StartGame(dir_, LaunchMode::Sorvo), LaunchResult::EndNow);
    EXPECT_EQ(ReadRecord(record), (std::vector<std::string>{"0", dir_.string()}));
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), "\"0\"\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "kelm-record.txt"));
}

TEST_F(GameStartTest, StartsTheKelmGameOfAnySpelling) {
    fs::path record = dir_ / "record.txt";
    WriteStandIn(dir_ / "Kelm.Dll", record);
    EXPECT_EQ(StartGame(dir_, LaunchMode::Kelm), LaunchResult::EndNow);
    EXPECT_EQ(ReadRecord(record), (std::vector<std::string>{"0", dir_.string()}));
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), "\"1\"\r\n");
}

TEST_F(GameStartTest, MissingGameStaysOpenWithTheChoiceWritten) {
    // The file starts with the opposite choice, so finding 0 afterwards proves it was rewritten
    // although no game could start.
    WriteFile(dir_ / "Mode.dat", "\"1\"\r\n");
    EXPECT_EQ(StartGame(dir_, LaunchMode::Sorvo), LaunchResult::StayOpen);
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), "\"0\"\r\n");
}

TEST_F(GameStartTest, GameThatCannotRunStaysOpen) {
    // Plain text without execute permission exists but can't be run. The folder named KELM.DLL
    // below covers a name that is no file at all.
    WriteFile(dir_ / "SORVO.DLL", "not a program");
    EXPECT_EQ(StartGame(dir_, LaunchMode::Sorvo), LaunchResult::StayOpen);
    fs::create_directories(dir_ / "KELM.DLL");
    EXPECT_EQ(StartGame(dir_, LaunchMode::Kelm), LaunchResult::StayOpen);
}

TEST_F(GameStartTest, UnwritableModeFileStartsNothing) {
    fs::path record = dir_ / "record.txt";
    WriteStandIn(dir_ / "SORVO.DLL", record);
    fs::create_directories(dir_ / "Mode.dat");
    EXPECT_EQ(StartGame(dir_, LaunchMode::Sorvo), LaunchResult::StayOpen);
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(GameStartTest, HelpPageDeclaresItsCharacterSet) {
    ASSERT_TRUE(WriteHelpPage(dir_));
    std::string html = ReadFile(dir_ / "Help" / "help.htm");
    EXPECT_TRUE(IsValidUtf8(html));
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* word : {"战士", "道士", "法师", "F9", "F12", "ESC", "Home", "1 ～ 6"}) {
        EXPECT_NE(html.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace kz

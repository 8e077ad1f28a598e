// The mode file: what the window shows at load, and the exact bytes it writes.
#include "launcher/mode_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "launcher_test_folder.h"
#include "platform/files/paths.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

// One content of the mode file and the mode the window must show for it. The name labels a
// failure, as the cases share one test.
struct ModeCase {
    const char* name;
    const char* file_name;  // nullptr: no mode file
    std::string bytes;
    LaunchMode shown;
};

class ModeFileTest : public LauncherFolderTest {};

TEST_F(ModeFileTest, ModeShownAtLoad) {
    // The first item counts, without its quotes and surrounding blanks. Nothing there, or exactly
    // 1, gives Kelm; other text gives Sorvo. So "1","0" is Kelm, while 11 is Sorvo because the
    // whole item is compared, not its first digit.
    const ModeCase cases[] = {
        {"missing", nullptr, "", LaunchMode::Kelm},
        {"empty", "Mode.dat", "", LaunchMode::Kelm},
        {"only a line end", "Mode.dat", "\r\n", LaunchMode::Kelm},
        {"quoted 0", "Mode.dat", "\"0\"\r\n", LaunchMode::Sorvo},
        {"unquoted 1", "Mode.dat", "1", LaunchMode::Kelm},
        {"unquoted 1 and line end", "Mode.dat", "1\r\n", LaunchMode::Kelm},
        {"quoted 1", "Mode.dat", "\"1\"\r\n", LaunchMode::Kelm},
        {"quoted 1, blanks around", "Mode.dat", "  \"1\"  \r\n", LaunchMode::Kelm},
        {"quoted 1 as first item", "Mode.dat", "\"1\",\"0\"\r\n", LaunchMode::Kelm},
        {"other digit", "Mode.dat", "\"2\"\r\n", LaunchMode::Sorvo},
        {"11", "Mode.dat", "\"11\"\r\n", LaunchMode::Sorvo},
        {"other text", "Mode.dat", "Kelm\r\n", LaunchMode::Sorvo},
        {"GBK text", "Mode.dat", "\xD6\xD0\r\n", LaunchMode::Sorvo},
        {"other spelling", "MODE.DAT", "\"0\"\r\n", LaunchMode::Sorvo},
    };
    for (const ModeCase& c : cases) {
        // The folder is emptied between cases, or the MODE.DAT of one could answer for another.
        // The cache goes too, since it may still hold names of removed files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ClearPathCache();
        if (c.file_name != nullptr) WriteFile(dir_ / c.file_name, c.bytes);
        EXPECT_EQ(ModeAtLoad(dir_), c.shown) << c.name;
    }
}

// A Mode.dat that is no regular file is unreadable; a FIFO is not waited on.
TEST_F(ModeFileTest, UnreadableModeFileKeepsTheWindowsSelection) {
    fs::create_directories(dir_ / "Mode.dat");
    EXPECT_EQ(ReadModeFile(dir_), std::nullopt);
    EXPECT_EQ(ModeAtLoad(dir_), LaunchMode::Kelm);
    fs::remove(dir_ / "Mode.dat");
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // this test. The folder of that name has to be removed first, as mkfifo fails on an existing
    // name.
    ASSERT_EQ(mkfifo((dir_ / "Mode.dat").c_str(), 0644), 0);
    ClearPathCache();
    EXPECT_EQ(ReadModeFile(dir_), std::nullopt);
    EXPECT_EQ(ModeAtLoad(dir_), LaunchMode::Kelm);
}

TEST_F(ModeFileTest, WritesTheQuotedDigitAndCrLf) {
    ASSERT_TRUE(WriteModeFile(dir_, LaunchMode::Sorvo));
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), std::string("\x22\x30\x22\x0D\x0A"));
    EXPECT_EQ(ModeAtLoad(dir_), LaunchMode::Sorvo);

    // The second write must replace the first: five bytes again, not a line added after the old
    // one.
    ASSERT_TRUE(WriteModeFile(dir_, LaunchMode::Kelm));
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), "\"1\"\r\n");
    EXPECT_EQ(ModeAtLoad(dir_), LaunchMode::Kelm);
}

TEST_F(ModeFileTest, ReplacesTheFileOfAnotherSpelling) {
    // The existing file is found whatever its letter case and rewritten under its own name. A
    // second file, Mode.dat, would leave two answers on a case-sensitive file system.
    WriteFile(dir_ / "MODE.DAT", "\"1\"\r\n");
    ClearPathCache();
    ASSERT_TRUE(WriteModeFile(dir_, LaunchMode::Sorvo));
    EXPECT_EQ(ReadFile(dir_ / "MODE.DAT"), "\"0\"\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "Mode.dat"));
}

TEST_F(ModeFileTest, UnwritableFolderFails) {
    // A missing folder is not created for the mode file, and an empty folder path is refused as
    // well; both are reported by the result.
    EXPECT_FALSE(WriteModeFile(dir_ / "no such folder", LaunchMode::Sorvo));
    EXPECT_FALSE(WriteModeFile("", LaunchMode::Sorvo));
}

}  // namespace
}  // namespace kz

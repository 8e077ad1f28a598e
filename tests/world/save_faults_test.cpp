// Save files under faults: a read-only or full save folder, a write the system refuses,
// what interrupted saves leave behind, databases in write-ahead-log form and files far too
// large to be saves.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "platform/files/binary.h"
#include "platform/ui/controls.h"
#include "world/hero_list.h"
#include "world/level_up.h"
#include "world/messages.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int kChildSkipped = 77;

// Runs `body` in a forked child, so that a fault it makes (a mount, a limit) ends with it.
// The child's failed expectations fail this test (their messages are in the child's
// output); a child that skips skips this test.
void InChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : ::testing::Test::IsSkipped() ? kChildSkipped : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kChildSkipped) GTEST_SKIP() << "this machine cannot make the fault";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child failed (see its output above)";
}

bool WriteText(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// Gives this process a mount table of its own, where it may mount over folders without
// touching the machine's: as root directly, otherwise inside a user namespace of its own
// (where it is root over its own files). False where the system allows neither.
bool OwnMounts() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// One fault of the save folder: how it is made (false: not on this machine) and lifted,
// and the reason the player is told.
struct SaveFolderFault {
    const char* name;
    std::function<bool(const std::filesystem::path& save)> make;
    std::function<void(const std::filesystem::path& save)> lift;
    const char* reason;
};

std::ostream& operator<<(std::ostream& out, const SaveFolderFault& f) {
    return out << f.name;
}

const SaveFolderFault kFaults[] = {
    {"read_only_folder",
     [](const std::filesystem::path& save) {
         return OwnMounts() && mount(save.c_str(), save.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                mount(nullptr, save.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) ==
                    0;
     },
     [](const std::filesystem::path& save) { umount2(save.c_str(), MNT_DETACH); },
     "存档文件夹 Save 不能写入"},
    // A small folder of its own, filled up but for less than a save.
    {"full_disk",
     [](const std::filesystem::path& save) {
         const std::filesystem::path file = save / "张三.kzs";
         const std::optional<std::string> bytes = ReadWholeFile(file);
         if (!bytes || !OwnMounts() || mount("tmpfs", save.c_str(), "tmpfs", 0, "size=256k") != 0 ||
             !WriteFileAtomic(file, *bytes)) {
             return false;
         }
         std::FILE* filler = std::fopen((save / "filler").c_str(), "wb");
         if (!filler) return false;
         const std::string block(1024, 'x');
         while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
             if (std::fflush(filler) != 0) break;
         }
         std::fclose(filler);
         // A kilobyte freed: room for a few bytes, never for a whole save.
         std::filesystem::resize_file(save / "filler",
                                      std::filesystem::file_size(save / "filler") - 1024);
         return true;
     },
     [](const std::filesystem::path& save) { std::filesystem::remove(save / "filler"); },
     "磁盘空间不足"},
    // The system refuses the write past a few kilobytes, wherever the folder is.
    {"write_refused",
     [](const std::filesystem::path&) {
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 4096;
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     [](const std::filesystem::path&) {
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         setrlimit(RLIMIT_FSIZE, &limit);
     },
     "磁盘空间不足"},
};

class SaveFaultTest : public ItemsTest, public ::testing::WithParamInterface<SaveFolderFault> {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        hooks().MessageBox = [this](const std::string& text, int) {
            told_.push_back(text);
            return 1;
        };
        hooks().CloseDisplay = [this](ExitStatus status) {
            ++closed_;
            EXPECT_EQ(status, ExitStatus::Fatal);
        };
    }

    std::vector<std::string> told_;
    int closed_ = 0;
};

// The hero list and the load still work; a save made in play says that it failed and why,
// keeps the old file, and play goes on; once the fault is gone the next save is made.
TEST_P(SaveFaultTest, ReadingWorksAndAFailedSaveIsToldAndPlayGoesOn) {
    const SaveFolderFault& fault = GetParam();
    const std::filesystem::path file = MakeSavedHero(3);
    const std::filesystem::path save = file.parent_path();
    InChild([&] {
        if (!fault.make(save)) GTEST_SKIP() << fault.name;
        const std::string before = *ReadWholeFile(file);
        const std::set<std::filesystem::path> files_before = [&] {
            std::set<std::filesystem::path> names;
            for (const auto& f : std::filesystem::directory_iterator(save)) names.insert(f.path());
            return names;
        }();

        ASSERT_TRUE(ListSaves());
        ASSERT_EQ(SaveEntries.size(), 1u);
        EXPECT_EQ(SaveEntries[0].id, kHeroName);
        const SavedHero saved = LoadSaveFile(file, kHeroName);
        EXPECT_EQ(saved.hero.Level, 3);

        // Two levels in one kill: two saves, each refused and told.
        Hero.Level = 3;
        Hero.HP = 10;
        EXPECT_EQ(GainExperience(LevelUpExperience(3) + LevelUpExperience(4)), 2);
        EXPECT_EQ(Hero.Level, 5);
        ASSERT_EQ(told_.size(), 2u);
        EXPECT_EQ(told_[0], "游戏未能存档（" + std::string(fault.reason) +
                                "）！\r\n原来的存档保持不变，游戏继续，下次存档时再试。");
        EXPECT_EQ(closed_, 0);
        for (const MessageRec& line : MessageLines) EXPECT_NE(line.Text, "游戏已存档");
        EXPECT_EQ(*ReadWholeFile(file), before);
        std::set<std::filesystem::path> files_after;
        for (const auto& f : std::filesystem::directory_iterator(save))
            files_after.insert(f.path());
        EXPECT_EQ(files_after, files_before) << "a failed save leaves nothing behind";

        fault.lift(save);
        told_.clear();
        EXPECT_TRUE(SaveGame());
        EXPECT_TRUE(told_.empty());
        EXPECT_EQ(LoadSaveFile(file, kHeroName).hero.Level, 5);
    });
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

class SaveFolderTest : public ItemsTest {};

// The pid of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(SaveFolderTest, LeftoversOfInterruptedSavesAreRemovedAndNothingElse) {
    MakeSavedHero();
    const std::filesystem::path save = dir_ / "Save";
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getppid());
    const std::vector<std::string> ours = {
        "张三.kzs.tmp" + dead + "-3",            // an atomic write killed before its rename
        ".张三.kzs." + dead + ".7.tmp",          // an old bracket copy
        ".张三.kzs." + dead + ".7.tmp-journal",  // and what SQLite kept beside it
        ".张三.kzs." + dead + ".8.tmp-wal",
        ".张三.kzs." + dead + ".8.tmp-shm",
        ".李四." + dead + ".new",  // a creation killed before its link
    };
    const std::vector<std::string> kept = {
        "张三.kzs",
        "notes.tmp",
        "张三.kzs.tmpx-1",
        "张三.kzs.tmp12-",
        ".张三.kzs.12.tmp.bak",
        ".张三.kzs.12.tmp-old",
        "李四.new",
        "张三.kzs.tmp" + alive + "-1",  // still being written by a running process
        ".张三.kzs." + alive + ".1.tmp",
    };
    for (const std::string& name : ours) std::ofstream(save / name) << "left over";
    for (const std::string& name : kept) {
        if (!std::filesystem::exists(save / name)) std::ofstream(save / name) << "keep";
    }
    std::filesystem::create_directories(save / ".张三.kzs.1.1.tmp");  // a folder is never ours

    EXPECT_EQ(RemoveStaleSaveCopies(), static_cast<int32_t>(ours.size()));
    for (const std::string& name : ours) EXPECT_FALSE(std::filesystem::exists(save / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(save / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(save / ".张三.kzs.1.1.tmp"));
    EXPECT_EQ(LoadSaveFile(save / "张三.kzs").hero.ID, kHeroName);
}

// A save whose database keeps a write-ahead log is listed, loaded and saved without a log
// or shared-memory file appearing, and is written back in the rollback journal form.
TEST_F(SaveFolderTest, AWriteAheadLogSaveLeavesNoLogFiles) {
    const std::filesystem::path file = MakeSavedHero();
    ASSERT_TRUE(StripSaveHeader(file));
    {
        Connection db;
        db.Open(file);
        db.Execute("PRAGMA journal_mode = WAL");
        db.Execute("UPDATE Save1 SET Money = 77");
    }
    for (const char* tail : {"-wal", "-shm"}) std::filesystem::remove(file.string() + tail);
    ASSERT_TRUE(AddSaveHeader(file));
    ASSERT_EQ(ReadWholeFile(file)->at(20 + 18), 2) << "the file is in write-ahead-log form";

    ASSERT_TRUE(ListSaves());
    EXPECT_EQ(LoadSaveFile(file).hero.Money, 77);
    Hero.Money = 88;
    EXPECT_TRUE(SaveGame());
    EXPECT_EQ(LoadSaveFile(file).hero.Money, 88);
    const std::string bytes = *ReadWholeFile(file);
    EXPECT_EQ(bytes[20 + 18], 1);
    EXPECT_EQ(bytes[20 + 19], 1);
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(file.parent_path()))
        names.push_back(f.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"张三.kzs"});
}

// A file larger than any save is refused as unreadable before it is read.
TEST_F(SaveFolderTest, AFileFarLargerThanASaveIsUnreadable) {
    const std::filesystem::path file = MakeSavedHero();
    std::filesystem::resize_file(file, kMaxSaveFileSize + 1);  // sparse: nothing is written
    EXPECT_THROW(LoadSaveFile(file), SaveError);
    std::string told;
    int closed = 0;
    hooks().MessageBox = [&](const std::string& text, int) {
        told = text;
        return 1;
    };
    hooks().CloseDisplay = [&](ExitStatus status) {
        ++closed;
        EXPECT_EQ(status, ExitStatus::Fatal);
    };
    EXPECT_FALSE(ListSaves());
    EXPECT_EQ(told, kUnreadableSaveText);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace kz

// Starting programs and documents, the help page, and the one-instance lock.
#include "platform/shell/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "mkdata/writers/help.h"
#include "platform/shell/help_page.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique ending over the six X characters, so the name has to be a
        // writable array and not a pointer to a literal.
        char name[] = "/tmp/kz-shell-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        SetDocumentOpener("xdg-open");
        fs::remove_all(dir_);
    }

    // A stand-in program that writes its argument count, its arguments, its folder and its
    // session to `record`, then lingers for `linger` seconds.
    fs::path WriteStandIn(const std::string& name, const fs::path& record, int linger = 0) {
        fs::path file = dir_ / name;
        std::ofstream out(file);
        // The script prints one item per line: the argument count, each argument, the folder, and
        // field 6 of its stat entry, which is the session id. That makes three lines without
        // arguments and four with one. The text goes to a ".part" file that is renamed at the end,
        // so a reader waiting for the record cannot see half of it.
        out << "#!/bin/sh\n"
            << "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; "
            << "cut -d' ' -f6 /proc/$$/stat; } > '" << record.string() << ".part'\n"
            << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
        // The sleep follows the rename, so the record can be read while the program is still
        // running.
        if (linger > 0) out << "sleep " << linger << "\n";
        // Closing flushes the script and gives up the write handle; Linux refuses to execute a
        // file that is open for writing.
        out.close();
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }

    // The lines of a record, waiting for the stand-in to write it.
    static std::vector<std::string> ReadRecord(const fs::path& record) {
        // At most 100 rounds of 50 ms, about five seconds. If the record never appears the list
        // comes back empty, and the caller's check of its size fails instead of the test hanging.
        for (int i = 0; i < 100 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
};

TEST_F(ShellTest, StartsProgramWithNoArgumentsInItsFolderAndOwnSession) {
    fs::path record = dir_ / "record.txt";
    fs::path game = WriteStandIn("sorvo.dll", record);
    fs::path folder = dir_ / "game folder";
    fs::create_directory(folder);

    ASSERT_TRUE(StartProgram(game, folder));
    std::vector<std::string> lines = ReadRecord(record);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(fs::path(lines[1]), folder);
    // A session id other than the test's own shows that the program was started in a session of
    // its own.
    EXPECT_NE(std::stol(lines[2]), static_cast<long>(getsid(0)));
}

TEST_F(ShellTest, NameIsNeverHandedToAShell) {
    fs::path record = dir_ / "record.txt";
    // A shell given this name would split it at the semicolon and run "touch hacked". Three lines
    // in the record mean the whole name was started as one program, without arguments.
    fs::path game = WriteStandIn("a game; touch hacked", record);
    ASSERT_TRUE(StartProgram(game));
    EXPECT_EQ(ReadRecord(record).size(), 3u);
    // A shell's touch would act in whichever folder it ran, so both the test's current folder and
    // the temporary one are looked at.
    EXPECT_FALSE(fs::exists("hacked"));
    EXPECT_FALSE(fs::exists(dir_ / "hacked"));
}

TEST_F(ShellTest, RefusesWhatIsNoExecutableAtAFullPath) {
    fs::path plain = dir_ / "plain.dll";
    std::ofstream(plain) << "not a program";
    EXPECT_FALSE(StartProgram(plain));                 // not executable
    EXPECT_FALSE(StartProgram(dir_ / "missing.dll"));  // missing
    EXPECT_FALSE(StartProgram(dir_));                  // a folder
    EXPECT_FALSE(StartProgram("true"));                // never the search path
    fs::path record = dir_ / "record.txt";
    fs::path game = WriteStandIn("game", record);
    // The program itself is good here, so the refusal can only come from the missing start folder.
    EXPECT_FALSE(StartProgram(game, dir_ / "no such folder"));
}

TEST_F(ShellTest, OpensDocumentWithThePathAsOneArgument) {
    fs::path record = dir_ / "record.txt";
    SetDocumentOpener(WriteStandIn("opener", record).string());
    // Blanks, both kinds of quotes and a dollar sign would each be split or changed on the way
    // through a shell. A count of 1 and the exact path in the record show that nothing touched
    // them.
    fs::path page = dir_ / "Help it's \"a\" $page.htm";
    std::ofstream(page) << "<html></html>";

    ASSERT_TRUE(OpenDocument(page));
    std::vector<std::string> lines = ReadRecord(record);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], page.string());
}

TEST_F(ShellTest, MissingDocumentOrOpenerFails) {
    fs::path record = dir_ / "record.txt";
    // A working opener is in place, so the next two failures are due to the document alone.
    SetDocumentOpener(WriteStandIn("opener", record).string());
    EXPECT_FALSE(OpenDocument(dir_ / "missing.htm"));
    EXPECT_FALSE(OpenDocument(""));

    fs::path page = dir_ / "help.htm";
    std::ofstream(page) << "<html></html>";
    SetDocumentOpener((dir_ / "no-opener").string());
    EXPECT_FALSE(OpenDocument(page));
    SetDocumentOpener("kz-no-such-opener-anywhere");
    EXPECT_FALSE(OpenDocument(page));
    EXPECT_FALSE(fs::exists(record));
    // An opener that finds no program for the page ends at once with a failure, as
    // "xdg-open" does without a browser.
    fs::path no_browser = dir_ / "no-browser";
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is run. It does start, so its failure shows only in the exit status.
    std::ofstream(no_browser) << "#!/bin/sh\nexit 3\n";
    fs::permissions(no_browser, fs::perms::owner_all);
    SetDocumentOpener(no_browser.string());
    EXPECT_FALSE(OpenDocument(page));
}

TEST_F(ShellTest, OpensTheHelpPageOfTheProgramFolderInAnySpelling) {
    fs::path record = dir_ / "record.txt";
    SetDocumentOpener(WriteStandIn("opener", record).string());
    // Without a page on disk opening fails, while the path still comes back in its default
    // spelling.
    EXPECT_FALSE(OpenHelpPage(dir_));
    EXPECT_EQ(HelpPagePath(dir_), dir_ / "Help" / "help.htm");
    ASSERT_TRUE(WriteHelpPage(dir_));
    // Folder and file are both renamed, so the lookup has to ignore case at each level and return
    // the spelling found on disk.
    fs::rename(dir_ / "Help", dir_ / "HELP");
    fs::rename(dir_ / "HELP" / "help.htm", dir_ / "HELP" / "Help.htm");
    const fs::path page = dir_ / "HELP" / "Help.htm";
    EXPECT_EQ(HelpPagePath(dir_), page);

    EXPECT_TRUE(OpenHelpPage(dir_));
    std::vector<std::string> lines = ReadRecord(record);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], page.string());
}

TEST_F(ShellTest, OneInstanceOfEachProgramName) {
    InstanceLock sorvo, sorvo_again, kelm;
    ASSERT_TRUE(sorvo.Acquire("Sorvo", dir_));
    EXPECT_TRUE(fs::exists(dir_ / "kzvelden-Sorvo.lock"));
    // Both locks live in one process, so a second holder must be refused there too. A POSIX record
    // lock would not do that, since it never conflicts within its own process.
    EXPECT_FALSE(sorvo_again.Acquire("Sorvo", dir_));
    EXPECT_TRUE(kelm.Acquire("Kelm", dir_));

    sorvo.Release();
    EXPECT_TRUE(sorvo_again.Acquire("Sorvo", dir_));
}

TEST_F(ShellTest, LockEndsWithItsHolder) {
    {
        InstanceLock lock;
        ASSERT_TRUE(lock.Acquire("Sorvo", dir_));
    }
    InstanceLock next;
    EXPECT_TRUE(next.Acquire("Sorvo", dir_));
}

// A holder in another process: refused while it runs, with its process id told; once it is
// gone (killed, nothing released by hand) its lock file refuses nobody.
TEST_F(ShellTest, ALockWhoseHolderIsGoneRefusesNobody) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        InstanceLock lock;
        const char held = lock.Acquire("Sorvo", dir_) ? 'y' : 'n';
        [[maybe_unused]] const ssize_t told = write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(held, 'y');

    InstanceLock second;
    EXPECT_FALSE(second.Acquire("Sorvo", dir_));
    EXPECT_EQ(second.holder(), holder);
    EXPECT_EQ(second.path(), dir_ / "kzvelden-Sorvo.lock");

    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(fs::exists(dir_ / "kzvelden-Sorvo.lock")) << "the file stays behind";
    InstanceLock next;
    EXPECT_TRUE(next.Acquire("Sorvo", dir_));
    InstanceLock after;
    EXPECT_FALSE(after.Acquire("Sorvo", dir_));
    EXPECT_EQ(after.holder(), getpid()) << "the new holder's id replaced the old one";
}

TEST_F(ShellTest, StartedProgramDoesNotInheritTheLock) {
    InstanceLock lock;
    ASSERT_TRUE(lock.Acquire("Sorvo", dir_));
    fs::path record = dir_ / "record.txt";
    ASSERT_TRUE(StartProgram(WriteStandIn("lingering", record, 3)));
    // Waiting for the record makes sure the program is running, with its three seconds of sleep
    // ahead, when the lock is released. If it had inherited the lock, the next Acquire would fail.
    ReadRecord(record);
    lock.Release();
    InstanceLock next;
    EXPECT_TRUE(next.Acquire("Sorvo", dir_));
}

TEST_F(ShellTest, LockNamesArePlainWords) {
    InstanceLock lock;
    for (const char* name : {"", "../Sorvo", "a/b", "Sorvo.lock", "x y"}) {
        EXPECT_FALSE(lock.Acquire(name, dir_)) << name;
    }
    // The folder is still empty, so a refused name leaves no lock file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

TEST_F(ShellTest, SharedTmpLockNamesCarryTheUser) {
    InstanceLock lock;
    ASSERT_TRUE(lock.Acquire("KzShellTestProgram", "/tmp"));
    // In the shared folder the user id stands between prefix and program name; in a private folder
    // the name is just "kzvelden-Sorvo.lock".
    fs::path file = "/tmp/kzvelden-" + std::to_string(getuid()) + "-KzShellTestProgram.lock";
    EXPECT_TRUE(fs::exists(file));
    lock.Release();
    // TearDown clears only the test's own folder, so the file in /tmp is removed here.
    fs::remove(file);
}

}  // namespace
}  // namespace kz

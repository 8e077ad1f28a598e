// The launcher window driven headless: its load, its options and its two buttons.
#include "launcher/launcher_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher_test_folder.h"
#include "mkdata/writers/help.h"
#include "platform/draw2d/font.h"
#include "platform/files/paths.h"
#include "platform/shell/shell.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_fit.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

class LauncherFormTest : public LauncherFolderTest {
protected:
    void SetUp() override {
        LauncherFolderTest::SetUp();
        ClearPathCache();
    }
    // Forms, events, fonts and the document opener outlive a single test, so they are reset here,
    // forms first, before the base class finishes.
    void TearDown() override {
        DestroyAllForms();
        ResetEvents();
        ResetFonts();
        SetDocumentOpener("xdg-open");
        LauncherFolderTest::TearDown();
    }

    Form& Open() {
        // Both folders handed to the form are the temporary one, so the mode file, the games and
        // the help page are looked for there. The returned reference is good until
        // DestroyAllForms.
        Form& form = BuildLauncherForm({dir_, dir_});
        form.Show();
        return form;
    }
};

// With no Mode.dat the window selects O1, the Kelm choice; a stored 0 selects O2. The inner block
// keeps the first form's reference from being used after DestroyAllForms.
TEST_F(LauncherFormTest, LoadShowsTheStoredChoice) {
    {
        Form& form = Open();
        EXPECT_TRUE(form.Visible);
        EXPECT_EQ(form.Get("O1").Value(), 1);
        EXPECT_EQ(form.Get("O2").Value(), 0);
        DestroyAllForms();
    }
    WriteFile(dir_ / "Mode.dat", "\"0\"\r\n");
    Form& form = Open();
    EXPECT_EQ(form.Get("O1").Value(), 0);
    EXPECT_EQ(form.Get("O2").Value(), 1);
    EXPECT_EQ(form.focus(), &form.Get("C"));
}

TEST_F(LauncherFormTest, CaptionsAreWholeAtTheFontInUse) {
    Form& form = Open();
    for (const char* name : {"O1", "O2"}) {
        const Control& option = form.Get(name);
        EXPECT_GE(option.ClientRect().h, LineHeight(CaptionStyle(option))) << name;
    }
    // Each grew about the middle of its place (top 104 or 184, 12 high).
    EXPECT_NEAR(form.Get("O1").Top + form.Get("O1").Height / 2.0, 110, 1);
    EXPECT_NEAR(form.Get("O2").Top + form.Get("O2").Height / 2.0, 190, 1);
    EXPECT_LT(form.Get("O1").rect().bottom(), form.Get("Label1", 2).Top);
    for (int32_t index : {2, 3}) {
        const Control& label = form.Get("Label1", index);
        EXPECT_LE(CaptionHeight(label), label.ClientRect().h) << index;
    }
    // The names of the modes and of the hardware stand whole on one line of the
    // descriptions, which wrap between Chinese characters.
    const struct {
        int32_t index;
        const char* word;
    } kWords[] = {{2, "SORVO模式"}, {2, "3D"}, {3, "CPU"}};
    for (const auto& w : kWords) {
        const Control& label = form.Get("Label1", w.index);
        const std::vector<std::string>& lines =
            WrapCaption(label.Caption, label.ClientRect().w, CaptionStyle(label));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(w.word) != std::string::npos;
        })) << w.word;
    }
}

TEST_F(LauncherFormTest, OptionsAndHelpLeaveTheFocusOnTheHiddenButton) {
    fs::path record = dir_ / "record.txt";
    SetDocumentOpener(WriteStandIn(dir_ / "opener", record).string());
    ASSERT_TRUE(WriteHelpPage(dir_));
    Form& form = Open();

    ClickControl(form.Get("O2"));
    EXPECT_EQ(form.Get("O2").Value(), 1);
    EXPECT_EQ(form.Get("O1").Value(), 0);
    EXPECT_EQ(form.focus(), &form.Get("C"));

    ClickControl(form.Get("Command2"));
    EXPECT_EQ(form.focus(), &form.Get("C"));
    std::vector<std::string> lines = ReadRecord(record);
    // One argument gives three lines: the count 1, the page's path and the folder the opener ran
    // in.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(fs::path(lines[1]), dir_ / "Help" / "help.htm");
    EXPECT_TRUE(form.loaded());
}

TEST_F(LauncherFormTest, HelpThatCannotBeOpenedNamesThePage) {
    std::vector<std::string> boxes;
    // Message boxes are answered with OK at once and their texts kept. The hook refers to the
    // local list, so it is removed at the end of the test.
    SetMessageBoxHook([&boxes](const MsgBoxRequest& box) {
        boxes.push_back(box.text);
        return kMsgOk;
    });
    // This opener does run but exits with 3, so the failure has to be noticed from its exit
    // status.
    WriteFile(dir_ / "no-browser", "#!/bin/sh\nexit 3\n");
    fs::permissions(dir_ / "no-browser", fs::perms::owner_all);
    SetDocumentOpener((dir_ / "no-browser").string());
    Form& form = Open();

    ClickControl(form.Get("Command2"));  // no page yet
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("找不到帮助页"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find((dir_ / "Help" / "help.htm").string()), std::string::npos);

    ASSERT_TRUE(WriteHelpPage(dir_));
    ClickControl(form.Get("Command2"));  // a page, but nothing to show it with
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("请用浏览器打开"), std::string::npos) << boxes[1];
    EXPECT_NE(boxes[1].find((dir_ / "Help" / "help.htm").string()), std::string::npos);
    EXPECT_EQ(form.focus(), &form.Get("C"));
    EXPECT_TRUE(form.loaded());
    SetMessageBoxHook({});
}

TEST_F(LauncherFormTest, StartingTheSorvoGameWritesTheChoiceAndEndsTheLauncher) {
    fs::path record = dir_ / "record.txt";
    WriteStandIn(dir_ / "sorvo.dll", record);
    Form& form = Open();
    // The window loads with Kelm selected, so a 0 in the file can only come from this click.
    ClickControl(form.Get("O2"));
    ClickControl(form.Get("Command1"));

    // The bytes are a quote, the digit 0, a quote, a carriage return and a line feed.
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), std::string("\x22\x30\x22\x0D\x0A"));
    EXPECT_EQ(ReadRecord(record), (std::vector<std::string>{"0", dir_.string()}));
    // Ending the launcher unloads and hides the form, but the object stays until DestroyAllForms
    // in TearDown, so it can still be asked.
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(form.Visible);
}

TEST_F(LauncherFormTest, MissingGameLeavesTheLauncherOpenWithTheChoiceWritten) {
    Form& form = Open();
    // There is no game in the folder. The default choice, 1, is written all the same, and the
    // window stays for another try.
    ClickControl(form.Get("Command1"));
    EXPECT_EQ(ReadFile(dir_ / "Mode.dat"), "\"1\"\r\n");
    EXPECT_TRUE(form.loaded());
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(form.Get("O1").Value(), 1);
}

TEST_F(LauncherFormTest, ClosingTheWindowWritesNothing) {
    Form& form = Open();
    // Selecting an option changes just the window; the choice reaches Mode.dat when Command1 is
    // clicked, so closing first leaves no file.
    ClickControl(form.Get("O2"));
    InputCloseRequest(form);
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(fs::exists(dir_ / "Mode.dat"));
}

}  // namespace
}  // namespace kz

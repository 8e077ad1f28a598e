#include "mainwindow/hero_roster.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "main_window_fixture.h"
#include "mainwindow/start_menu.h"
#include "platform/files/binary.h"
#include "platform/shell/shell.h"
#include "platform/text/text.h"
#include "platform/ui/text_fit.h"

namespace kz::test {
namespace {

class HeroRosterTest : public MainWindowTest {
protected:
    // The profession is written as plain text instead of being picked, and a refusal does not come
    // back to the caller: it shows in boxes.
    void Create(const std::string& name, const std::string& zhiye) {
        Get("ID").SetText(name);
        Get("Cb").Text = zhiye;
        Click("Command1");
    }
    void Select(int32_t i) { Get("IdList").SetListIndex(i); }
};

// One number stands for both the current and the full value of HP and of Mp, since a new hero
// starts with both full.
struct ProfessionCase {
    const char* zhiye;
    int32_t hp, mp, dc, dc_max, mc, mc_max, df, df_max, mf, mf_max, heavy;
};

class StartingValuesTest : public HeroRosterTest,
                           public ::testing::WithParamInterface<ProfessionCase> {};

TEST_P(StartingValuesTest, NewSaveHoldsTheProfessionsValuesAndTheRobe) {
    const ProfessionCase& p = GetParam();
    Create("张三", p.zhiye);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    const SavedHero saved = LoadSaveFile(SaveOf("张三"));
    const HeroRec& h = saved.hero;
    EXPECT_EQ(h.ZhiYe, p.zhiye);
    EXPECT_EQ(h.HP, p.hp);
    EXPECT_EQ(h.HpMax, p.hp);
    EXPECT_EQ(h.Mp, p.mp);
    EXPECT_EQ(h.MpMax, p.mp);
    EXPECT_EQ(std::pair(h.Dc, h.DcMax), std::pair(p.dc, p.dc_max));
    EXPECT_EQ(std::pair(h.Mc, h.McMax), std::pair(p.mc, p.mc_max));
    EXPECT_EQ(std::pair(h.Df, h.DfMax), std::pair(p.df, p.df_max));
    EXPECT_EQ(std::pair(h.Mf, h.MfMax), std::pair(p.mf, p.mf_max));
    EXPECT_EQ(h.Heavy, p.heavy);
    EXPECT_EQ(h.Acc, 5);
    EXPECT_EQ(h.DcSpeed, 5);
    EXPECT_EQ(h.Level, 1);
    EXPECT_EQ(h.Ex, 1);
    EXPECT_EQ(h.LevelPoint, 1);
    EXPECT_EQ(h.SpPoint, 1);
    EXPECT_EQ(h.Direction, 3);
    EXPECT_EQ(h.Money, 50);
    EXPECT_EQ(std::pair(h.X, h.Y), std::pair(13, 13));
    EXPECT_EQ(std::pair(saved.main_map, saved.sub_map), std::pair(1, 1));
    EXPECT_EQ(saved.go_point.GoMain, 1);
    EXPECT_EQ(saved.go_point.GoSub, 1);
    EXPECT_EQ(std::pair(saved.go_point.GoX, saved.go_point.GoY), std::pair(13, 13));
    for (int32_t i = 1; i <= 40; ++i) EXPECT_EQ(saved.et[i], 0);
    // Slot 5 holds the robe and is skipped; each of the other 119 slots must be empty.
    for (int32_t slot = 1; slot <= 120; ++slot) {
        if (slot == 5) continue;
        EXPECT_TRUE(h.ItemSlots[slot].Empty()) << slot;
    }
    const ItemRec& robe = h.ItemSlots[5];
    EXPECT_EQ(robe.Name, "布衣");
    EXPECT_EQ(robe.Type, 12);
    EXPECT_EQ(robe.Type2, "衣");
    EXPECT_EQ(robe.Pic1, 32);
    EXPECT_EQ(robe.Pic2, 1);
    EXPECT_EQ(robe.DfMax, 1);
    EXPECT_EQ(robe.Weight, 3);
    EXPECT_EQ(robe.Money, 65);

    // Listed with level 1, the name padded to eight bytes before " 职业："; the boxes keep
    // their texts.
    ASSERT_EQ(Get("IdList").ListCount(), 1);
    // The name's width is counted at two bytes a character: 张三 takes four and gets four blanks to
    // reach eight. With the blank before 职业 that makes five.
    EXPECT_EQ(
        Get("IdList").List[0].rfind(std::string("张三     职业：") + p.zhiye + " 等级：1   ", 0),
        0u)
        << Get("IdList").List[0];
    EXPECT_EQ(Get("ID").Text, "张三");
    EXPECT_EQ(Get("Cb").Text, p.zhiye);
}

// The values are positional and must follow the order of ProfessionCase. For 战士 they read HP 30,
// Mp 30, Dc 1 to 3, Mc 0 to 1, Df 1 to 2, Mf 0 to 1 and Heavy 35.
INSTANTIATE_TEST_SUITE_P(
    Professions, StartingValuesTest,
    ::testing::Values(ProfessionCase{"战士", 30, 30, 1, 3, 0, 1, 1, 2, 0, 1, 35},
                      ProfessionCase{"道士", 28, 35, 1, 2, 1, 2, 1, 1, 1, 1, 30},
                      ProfessionCase{"法师", 25, 40, 0, 1, 1, 3, 0, 1, 1, 3, 25}));

// Several cases have two faults, and the expected answer shows which check comes first: empty
// name, then Chinese characters, then an existing hero, then the profession. 李四 with no profession
// is therefore reported as existing. Four characters are the most a name may have, and the
// profession must match exactly, so a blank after 战士 is refused.
TEST_F(HeroRosterTest, NameAndProfessionChecksRunInOrder) {
    WriteNewSaveFile(SaveOf("李四"), "李四", "道士");
    ListSaves();
    struct Case {
        const char* name;
        const char* zhiye;
        CreateCheck expected;
    } cases[] = {
        {"", "选择", CreateCheck::kEmptyName},
        {"a", "选择", CreateCheck::kNotChinese},
        {"ab", "战士", CreateCheck::kNotChinese},  // two bytes, but not Chinese
        {"张a", "战士", CreateCheck::kNotChinese},
        {"张三四五六", "战士", CreateCheck::kNotChinese},  // five characters
        {"李四", "选择", CreateCheck::kExists},            // the listed entry has blanks after it
        {"张三", "选择", CreateCheck::kNoProfession},
        {"张三", "战士 ", CreateCheck::kNoProfession},
        {"张三四五", "法师", CreateCheck::kOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckNewHero(c.name, c.zhiye), c.expected) << c.name << "/" << c.zhiye;
    }
    boxes.clear();
    // The same refusal through the button: the player gets the text and no file is made.
    Create("a", "战士");
    EXPECT_EQ(boxes, std::vector<std::string>{"角色名只能用中文"});
    EXPECT_FALSE(std::filesystem::exists(SaveOf("a")));
}

TEST_F(HeroRosterTest, AnExistingFileIsNeverReplacedWhateverItsLetterCase) {
    const std::filesystem::path other = root_ / "Save" / "王五.KZS";
    // The content is no save at all, so the file's name alone must be enough to block the new
    // hero.
    ASSERT_TRUE(WriteFileAtomic(other, "keep me"));
    Create("王五", "战士");
    EXPECT_EQ(boxes, std::vector<std::string>{"这个角色已经存在"});
    EXPECT_EQ(*ReadWholeFile(other), "keep me");
    EXPECT_FALSE(std::filesystem::exists(SaveOf("王五")));
}

TEST_F(HeroRosterTest, AFailedBuildLeavesNoSaveAndNoTemporaryFile) {
    // The failure comes after the save has been opened, when a partly built file could be left
    // behind.
    SetSaveStepHook([](SaveStep step) {
        if (step == SaveStep::kOpened) throw std::runtime_error("disk full");
    });
    Create("张三", "战士");
    // Removed before the first ASSERT, which leaves the test when it fails; the hook would
    // otherwise stay in place for later tests.
    SetSaveStepHook({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("disk full"), std::string::npos);
    // An empty folder rules out both the save and a temporary file, whatever that one is called.
    EXPECT_TRUE(std::filesystem::is_empty(root_ / "Save"));
    EXPECT_EQ(Get("IdList").ListCount(), 0);
}

TEST_F(HeroRosterTest, DeleteAsksCancelKeepsOkRemovesAndAGoneFileLosesItsEntry) {
    WriteNewSaveFile(SaveOf("李四"), "李四", "道士");
    WriteNewSaveFile(SaveOf("赵六"), "赵六", "法师");
    ListSaves();
    Click("Command3");  // nothing selected: no question
    EXPECT_TRUE(boxes.empty());

    Select(0);
    // Holds for one question only. The next click on Command3 sets no answer and gets OK.
    answers = {kMsgCancel};
    Click("Command3");
    EXPECT_EQ(boxes, std::vector<std::string>{"确实要费掉 [李四] 这位大侠的武功吗？（删除存档）"});
    EXPECT_TRUE(std::filesystem::exists(SaveOf("李四")));
    EXPECT_EQ(Get("IdList").ListCount(), 2);

    Click("Command3");
    EXPECT_FALSE(std::filesystem::exists(SaveOf("李四")));
    ASSERT_EQ(Get("IdList").ListCount(), 1);
    // 赵六 has moved up to the first place, so SaveEntries and the list on screen still agree by
    // index.
    EXPECT_EQ(SaveEntries.at(0).id, "赵六");

    // The file disappears behind the menu's back. Deleting the hero must still remove his entry,
    // or it could never be cleared from the list.
    std::filesystem::remove(SaveOf("赵六"));
    Select(0);
    Click("Command3");
    EXPECT_EQ(Get("IdList").ListCount(), 0);
    EXPECT_TRUE(SaveEntries.empty());
}

TEST_F(HeroRosterTest, ProfessionHelpAndQuitQuestion) {
    // Every description is whole in its box at the font in use, the last line included.
    for (int32_t i = 0; i < 3; ++i) {
        Get("Cb").SetListIndex(i);
        const Control& text = Get("HelpText");
        EXPECT_LE(CaptionHeight(text), text.ClientRect().h) << text.Caption;
        EXPECT_GE(text.FontSize, 9.0);
    }
    EXPECT_TRUE(Get("Phelp").Visible);
    EXPECT_EQ(Left(Get("HelpText").Caption, 4), "　　法师");
    Get("IdList").MouseDown(1, 0, 1, 1);
    EXPECT_FALSE(Get("Phelp").Visible);

    answers = {kMsgCancel};
    EXPECT_FALSE(form_->Close());
    EXPECT_EQ(boxes.back(), "确实要退出游戏吗？");
    EXPECT_TRUE(form_->loaded());
    EXPECT_THROW(form_->Close(), ProgramEnded);
    EXPECT_EQ(ended, ExitStatus::Quit);
}

// The lock folder set to a test's own for the life of the guard.
class LockFolderGuard {
public:
    explicit LockFolderGuard(const std::filesystem::path& folder) {
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) kept_ = runtime;
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~LockFolderGuard() {
        if (kept_) {
            setenv("XDG_RUNTIME_DIR", kept_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

private:
    std::optional<std::string> kept_;
};

// A second start of the game, while the first holds the lock, says so on standard error
// (the holder and the lock file named) and in a message box, then ends with a status of
// its own.
TEST_F(HeroRosterTest, ASecondStartSaysTheGameRunsAndEnds) {
    const std::string program = "KzRefusedStartTest";
    InstanceLock first;
    ASSERT_TRUE(first.Acquire(program, root_));
    const LockFolderGuard folder(root_);
    Program.instance_name = program;
    boxes.clear();
    Get("IdList").Visible = false;
    testing::internal::CaptureStderr();
    EXPECT_THROW(StartUp(*form_), ProgramEnded);
    const std::string said = testing::internal::GetCapturedStderr();
    Program.instance_name.clear();
    EXPECT_EQ(boxes, std::vector<std::string>{kAlreadyRunning});
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_NE(said.find("process " + std::to_string(getpid())), std::string::npos) << said;
    EXPECT_NE(said.find(first.path().string()), std::string::npos) << said;
    EXPECT_FALSE(Get("IdList").Visible) << "nothing more of the start-up ran";
    EXPECT_EQ(ended, ExitStatus::Refused);
}

}  // namespace
}  // namespace kz::test

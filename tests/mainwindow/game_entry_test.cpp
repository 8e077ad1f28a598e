#include "mainwindow/game_entry.h"

#include "display/map_loader.h"
#include "main_window_fixture.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npcs.h"
#include "platform/db/db.h"
#include "platform/files/binary.h"
#include "platform/ui/text_fit.h"
#include "world/hero_move.h"

namespace kz::test {
namespace {

class GameEntryTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(WriteMonsters(root_));
        ASSERT_TRUE(WriteMaps(root_));
        std::vector<SampleSubMap> subs(5);
        for (SampleSubMap& s : subs) {
            s.name = "荒原";
            s.width = s.height = 40;
            s.cells.resize(40 * 40);
        }
        ASSERT_TRUE(WriteMainMap(root_, 3, subs));
        hooks().LoadMainMap = [this](int32_t m) {
            loaded_maps.push_back(m);
            ReadMainMap(m);
        };
        Program.display.ShowIntroPicture = [this] { ++intros; };
        Running = 0;  // the main loop returns at once
    }

    // A stored hero whose `Save1` row is then changed by `sql`.
    HeroListEntry StoredHero(const std::string& zhiye, const std::string& sql) {
        // The order matters: the file must exist before its row can be changed, and the list is
        // read last so that the entry reflects the change. at(0) expects this hero to be first in
        // the list and throws if the list is empty.
        WriteNewSaveFile(SaveOf("张三"), "张三", zhiye);
        WithSaveDatabase(SaveOf("张三"), SaveAccess::kWrite,
                         [&](Connection& db) { db.Execute(sql); });
        ListSaves();
        return SaveEntries.at(0);
    }

    std::vector<int32_t> loaded_maps;
    int intros = 0;
};

TEST_F(GameEntryTest, TheHeroResumesAtHisReturnPointWithHisProfessionsSkillTree) {
    const HeroListEntry entry =
        StoredHero("法师",
                   "UPDATE Save1 SET MainMap = 3, SubMap = 5, X = 9, Y = 9, GoMain = 1, GoSub = 2, "
                   "GoX = 30, GoY = 40, Et19 = 1, M6 = 'F22'");
    Get("IdList").SetListIndex(0);
    Click("Command2");
    EXPECT_FALSE(Get("MainMeun").Visible);
    EXPECT_TRUE(Get("PLevel").Visible);
    EXPECT_EQ(Hero.ID, "张三");
    EXPECT_TRUE(Hero.ActState == kActIdle);
    EXPECT_EQ(HeroSaveFile, entry.file);

    Get("I_Nm").MouseUp(1, 0, 5, 5);
    EXPECT_EQ(GameLevel, 1);
    EXPECT_FALSE(Get("PLevel").Visible);
    EXPECT_EQ(loaded_maps, (std::vector<int32_t>{3, 1}))
        << "the saved map, then the return point's";
    EXPECT_EQ(MainMap, 1);
    EXPECT_EQ(SubMap, 2);
    EXPECT_EQ(std::pair(HeroCellX(), HeroCellY()), std::pair(30, 40));
    EXPECT_EQ(RecoverTime, 5000);
    EXPECT_EQ(intros, 0);
    EXPECT_GT(MonKindCount, 0);
    for (int n : {2, 3, 4, 7, 8, 9, 10}) EXPECT_FALSE(Get("McI", n).Visible) << n;
    for (int n : {1, 5, 6, 11, 12, 13, 14, 15}) EXPECT_TRUE(Get("McI", n).Visible) << n;
    EXPECT_FALSE(Get("Line11").Visible);
    EXPECT_FALSE(Get("Line25").Visible);
    EXPECT_TRUE(Get("Line31").Visible);
    EXPECT_TRUE(Get("Line21").Visible);
    // The settings came from the sample file, the minimap box tucked away.
    EXPECT_EQ(GameMusic, 1);
    EXPECT_EQ(ActNumber, 1);
    EXPECT_EQ(Get("Pminimap").TopTwips(), -1155);
}

// Et19 is the mark that the intro has been seen. Here it is 0, so the intro runs once and sets it
// to 1; the hero of the test before was stored with 1 and saw none.
TEST_F(GameEntryTest, TheIntroShowsOnTheFirstEntryOfAPlaythrough) {
    StoredHero("战士", "UPDATE Save1 SET Et19 = 0, GoMain = 1, GoSub = 1, GoX = 13, GoY = 13");
    Get("IdList").SetListIndex(0);
    Click("Command2");
    Get("I_Nm").MouseDown(1, 0, 5, 5);
    Get("I_Nm").MouseUp(1, 0, 5, 5);
    EXPECT_EQ(intros, 1);
    EXPECT_EQ(Et[19], 1);
    EXPECT_EQ(std::pair(HeroCellX(), HeroCellY()), std::pair(13, 13));
}

TEST_F(GameEntryTest, LockedDifficultiesKeepTheirPicturesAndIgnoreTheMouse) {
    StoredHero("道士", "UPDATE Save1 SET Et20 = 1");
    // Both pictures are taken before Command2, because that click changes the picture of an
    // unlocked difficulty. With Et20 at 1, hard changes and very hard does not.
    const auto very_hard = Get("I_vHd").Picture;
    const auto hard = Get("I_Hd").Picture;
    Get("IdList").SetListIndex(0);
    Click("Command2");
    EXPECT_NE(Get("I_Hd").Picture, hard);
    EXPECT_EQ(Get("I_vHd").Picture, very_hard);
    Get("I_vHd").MouseDown(1, 0, 5, 5);
    Get("I_vHd").MouseUp(1, 0, 5, 5);
    EXPECT_EQ(Get("I_vHd").Picture, very_hard);
    EXPECT_EQ(GameLevel, 0);
    EXPECT_TRUE(Get("PLevel").Visible);
}

TEST_F(GameEntryTest, ABrokenSaveEndsTheProgramAndKeepsTheFile) {
    const std::string bytes = SaveHeader() + "this is no database";
    ASSERT_TRUE(WriteFileAtomic(SaveOf("张三"), bytes));
    const HeroListEntry entry{"张三", "张三", SaveOf("张三")};
    EXPECT_THROW(LoadHero(entry), ProgramEnded);
    EXPECT_EQ(ended, ExitStatus::Fatal);
    EXPECT_EQ(boxes, std::vector<std::string>{std::string(kBrokenSaveText)});
    EXPECT_EQ(*ReadWholeFile(SaveOf("张三")), bytes);
}

TEST_F(GameEntryTest, AMissingMonsterTableEndsTheProgramWithTheFatalStatus) {
    StoredHero("战士", "UPDATE Save1 SET Et19 = 1");
    std::filesystem::remove(root_ / "date" / "Mon" / "76.dat");
    ClearPathCache();
    Get("IdList").SetListIndex(0);
    Click("Command2");
    EXPECT_THROW(Get("I_Nm").MouseUp(1, 0, 5, 5), ProgramEnded);
    EXPECT_EQ(ended, ExitStatus::Fatal);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("怪物数据读取失败：Mon1", 0), 0u) << boxes[0];
    EXPECT_TRUE(loaded_maps.empty());
}

// The sample minimaps, bitmaps and GIFs, are shown; a minimap that is no picture of its
// place, or whose stated size is absurd, shows no minimap, as a missing one does.
TEST_F(GameEntryTest, MinimapsOfEveryFormatAndBrokenOnesAsMissing) {
    for (int32_t sub = 1; sub <= 3; ++sub) {
        ShowMinimapPicture(1, sub);
        const auto& picture = Get("Iminimap").Picture;
        ASSERT_NE(picture, nullptr) << sub;
        // A minimap has five pixels to a cell, so a place 40 cells wide needs a picture of 200.
        // The sample list counts from 0 and the places from 1.
        EXPECT_EQ(picture->width(), SampleMainMap(1)[static_cast<size_t>(sub - 1)].width * 5);
    }
    // The lengths are given because the data holds zero bytes, at which a plain C string would
    // end.
    const std::string hostile[] = {
        std::string("GIF89a\x02\0\x02\0\0\0\0\x2C\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x02\x44\x01\0\x3B",
                    29),
        std::string("\0\0\2\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\x20\x20", 18),
        std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\xFF\xFF\0\0\xFF\xFF", 24),
    };
    for (const std::string& bytes : hostile) {
        ASSERT_TRUE(WriteFileAtomic(root_ / "map" / "0102.dat", bytes));
        ShowMinimapPicture(1, 2);
        // The loop above left a picture on show, so null also proves that the old minimap is taken
        // down when the new one cannot be used.
        EXPECT_EQ(Get("Iminimap").Picture, nullptr);
    }
}

// The third character carries the level: 0 to 3 give 8000, 6000, 5000 and 3500 ms. An empty
// string, or one with no digit there, counts as level 0.
TEST(RecoverTime, FollowsTheLevelOfSkillSixAndADamagedStringGivesTheSlowest) {
    const std::pair<const char*, int32_t> cases[] = {
        {"??0", 8000}, {"??1", 6000}, {"F22", 5000}, {"??3", 3500}, {"", 8000}, {"??x", 8000},
    };
    for (const auto& [m6, ms] : cases) EXPECT_EQ(RecoverTimeOf(m6), ms) << m6;
    // Map and place are each written with two digits and joined, so 1 and 2 become 0102, as in the
    // minimap's file name.
    EXPECT_EQ(ReturnMoveLine(GoPointRec{1, 2, 30, 40}), "#move 0102 30 40");
}

}  // namespace
}  // namespace kz::test

namespace kz::test {
namespace {

// The clicks go in at the window, so they also test that the right control lies under the mouse.
TEST_F(GameEntryTest, AClickOnTheVillageHeadOpensHisDialogueWhoseLinksAndCloseWork) {
    ASSERT_TRUE(WriteNpcs(root_));
    ASSERT_TRUE(WriteItems(root_));
    StoredHero("战士",
               "UPDATE Save1 SET HP = 30, HpMax = 30, Et19 = 1, GoMain = 1, GoSub = 1, "
               "GoX = 13, GoY = 13");
    Get("IdList").SetListIndex(0);
    Click("Command2");
    Get("I_Nm").MouseUp(1, 0, 5, 5);
    ASSERT_EQ(std::pair(HeroCellX(), HeroCellY()), std::pair(13, 13));
    InputMouseMove(*form_, 0, 217, 150);
    InputMouseDown(*form_, 1, 0, 217, 150);
    // Checked before the release: the press alone opens the dialogue.
    EXPECT_TRUE(Get("Pspt").Visible);
    EXPECT_EQ(Get("LSay").Caption.rfind("年轻人", 0), 0u) << Get("LSay").Caption;
    InputMouseUp(*form_, 1, 0, 217, 150);

    // The first link, "我愿意", where the player sees it: the script goes on at its label.
    const auto click = [this](int32_t x, int32_t y) {
        InputMouseMove(*form_, 0, x, y);
        InputMouseDown(*form_, 1, 0, x, y);
        InputMouseUp(*form_, 1, 0, x, y);
    };
    ASSERT_EQ(Get("Lb", 1).Caption, "我愿意");
    // The place is read before the click, which replaces the links with those of the next text.
    const Rect link = Get("Lb", 1).FormRect();
    click(link.x + 5, link.y + 5);
    EXPECT_EQ(Et[1], 1);
    EXPECT_EQ(Get("LSay").Caption.rfind("太好了", 0), 0u) << Get("LSay").Caption;
    EXPECT_EQ(Get("Lb", 1).Caption, "出发");

    // "关闭" lies whole inside the box's border, as wide as it is drawn.
    const Control& lquit = Get("Lquit");
    EXPECT_LE(lquit.rect().right(), Get("Pspt").ClientRect().w);
    EXPECT_GE(lquit.Width, TextWidth("关闭", CaptionStyle(lquit)));
    EXPECT_GE(lquit.Height, LineHeight(CaptionStyle(lquit)));
    // It closes the box and lets a paused game run; the hero may walk again.
    GamePause = 1;
    const Rect quit = Get("Lquit").FormRect();
    click(quit.x + 5, quit.y + 5);
    EXPECT_FALSE(Get("Pspt").Visible);
    EXPECT_EQ(GamePause, 0);
}

}  // namespace
}  // namespace kz::test

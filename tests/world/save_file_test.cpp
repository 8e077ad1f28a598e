#include "world/save_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "platform/files/binary.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "world/hero_list.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

class SaveFileTest : public ItemsTest {
protected:
    // A hero with something in every part of his record.
    void FillHero() {
        // The hero's position is not set directly but follows from the view's corner: his cell is
        // corner plus 8, and the save keeps one less, so 20 and 30 must come back as X 27 and Y
        // 37.
        ViewLeft = 20;
        ViewTop = 30;
        MainMap = 3;
        SubMap = 5;
        GoPoint = {1, 2, 30, 40};
        Hero.HP = 17;
        Hero.HpMax = 40;
        Hero.DcMax = 6;
        Hero.Money = 1234;
        Hero.Bank = 99;
        Hero.Ex = 7;
        Hero.MapS = 200;
        Hero.SP = 4;
        Hero.NowMc = 3;
        Hero.Direction = 5;
        // Two entries with a gap between them, so that a flag stored at the wrong index shows up;
        // Et[2] is later expected to be 0.
        Et[1] = 1;
        Et[40] = 1;
        Hero.M[3] = "F12";
        Hero.ItemSlots[1] = Item("木剑");
        // Must follow the assignment above, which replaces the whole slot and would wipe out these
        // two values.
        Hero.ItemSlots[1].Ex = 2001;
        Hero.ItemSlots[1].JP = 3;
        Hero.ItemSlots[21] = Item("金创药小");
        // Slot 120 is the last one, so a loop that stops one short loses this item. Slot 2 stays
        // empty on purpose: the check for the blank name relies on it.
        Hero.ItemSlots[120] = Item("神秘信件");
    }
};

TEST_F(SaveFileTest, HeaderIsBytesOneToTwentyAndTheRoutinesAreIdempotent) {
    const std::string header = SaveHeader();
    ASSERT_EQ(header.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<uint8_t>(header[i]), i + 1);
    EXPECT_TRUE(HasSaveHeader(header));
    // Nineteen correct bytes are still no header, so the length has to be checked as well as the
    // contents.
    EXPECT_FALSE(HasSaveHeader(header.substr(0, 19)));

    const std::filesystem::path file = MakeSavedHero();
    const std::string saved = *ReadWholeFile(file);
    ASSERT_TRUE(HasSaveHeader(saved));
    EXPECT_TRUE(AddSaveHeader(file));
    EXPECT_EQ(*ReadWholeFile(file), saved);
    EXPECT_TRUE(StripSaveHeader(file));
    EXPECT_EQ(*ReadWholeFile(file), saved.substr(20));
    // A second strip must not cut another 20 bytes, which would now be the start of the database
    // itself.
    EXPECT_TRUE(StripSaveHeader(file));
    EXPECT_EQ(*ReadWholeFile(file), saved.substr(20));
    EXPECT_TRUE(AddSaveHeader(file));
    EXPECT_EQ(*ReadWholeFile(file), saved);

    const std::filesystem::path missing = dir_ / "Save" / "李四.kzs";
    EXPECT_FALSE(StripSaveHeader(missing));
    EXPECT_FALSE(AddSaveHeader(missing));
    // SQLite by default creates a database that it is asked to open and cannot find. A write to a
    // missing save must throw instead and leave no new file behind.
    EXPECT_THROW(WithSaveDatabase(missing, SaveAccess::kWrite, [](Connection&) {}), SaveError);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SaveFileTest, SavedHeroReadsBackFieldForField) {
    // Comes before FillHero because SaveGame does nothing while there is no hero.
    const std::filesystem::path file = MakeSavedHero();
    FillHero();
    SaveGame();
    EXPECT_EQ(MessageLines[1].Text, "游戏已存档");
    EXPECT_EQ(MessageLines[1].R, 255);

    // Taken before the load and the query below, so that the last comparison covers both kinds of
    // reading.
    const std::string bytes = *ReadWholeFile(file);
    EXPECT_TRUE(HasSaveHeader(bytes));
    SavedHero back = LoadSaveFile(file, kHeroName);
    EXPECT_EQ(back.hero.X, 27);  // the hero's cell less one
    EXPECT_EQ(back.hero.Y, 37);
    EXPECT_EQ(back.main_map, 3);
    EXPECT_EQ(back.sub_map, 5);
    EXPECT_EQ(back.go_point.GoX, 30);
    EXPECT_EQ(back.go_point.GoY, 40);
    EXPECT_EQ(back.hero.HP, 17);
    EXPECT_EQ(back.hero.Money, 1234);
    EXPECT_EQ(back.hero.Bank, 99);
    EXPECT_EQ(back.hero.MapS, 200);
    EXPECT_EQ(back.hero.SP, 4);
    EXPECT_EQ(back.hero.NowMc, 3);
    EXPECT_EQ(back.hero.Direction, 5);
    EXPECT_EQ(back.et[1], 1);
    EXPECT_EQ(back.et[2], 0);
    EXPECT_EQ(back.et[40], 1);
    EXPECT_EQ(back.hero.M[3], "F12");
    EXPECT_EQ(back.hero.M[20], Hero.M[20]);
    // Slots count from 1. The empty ones are compared too, which shows that a blank row reads back
    // as an empty slot and not as an item with a blank name.
    for (int i = 1; i <= kItemSlotCount; ++i) {
        const ItemRec& a = Hero.ItemSlots[i];
        const ItemRec& b = back.hero.ItemSlots[i];
        EXPECT_EQ(a.Name, b.Name) << i;
        EXPECT_EQ(a.Type2, b.Type2) << i;
        EXPECT_EQ(a.Ex, b.Ex) << i;
        EXPECT_EQ(a.JP, b.JP) << i;
        EXPECT_EQ(a.Money, b.Money) << i;
        EXPECT_EQ(a.MfMax, b.MfMax) << i;
        EXPECT_EQ(a.Luck, b.Luck) << i;
    }

    // 120 rows, numbered by position, a single blank for an empty slot.
    WithSaveDatabase(file, SaveAccess::kRead, [](Connection& db) {
        Recordset rs = db.Query("SELECT No, Name FROM Save2 ORDER BY rowid");
        // Has to be an assertion: with an empty result the loop below would run zero times and
        // pass.
        ASSERT_EQ(rs.RecordCount(), 120);
        for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
            EXPECT_EQ(rs.Field("No").AsInt(), i);
            if (i == 2) {
                EXPECT_EQ(rs.Field("Name").AsText(), " ");
            }
        }
    });
    EXPECT_EQ(*ReadWholeFile(file), bytes);  // a read leaves the file as it was
}

TEST_F(SaveFileTest, SaveGameDoesNothingWithoutAHero) {
    SaveGame();
    SaveItems();
    // A Life of 0 shows that no message was put on the line, so a save that did not happen is not
    // announced either.
    EXPECT_EQ(MessageLines[1].Life, 0);
}

TEST_F(SaveFileTest, SaveItemsWritesOnlyTheSlots) {
    const std::filesystem::path file = MakeSavedHero();
    // Changed in memory only. The file must still give 0 afterwards, which proves that SaveItems
    // leaves the hero's own row alone.
    Hero.Money = 555;
    Hero.ItemSlots[30] = Item("铁剑");
    SaveItems();
    SavedHero back = LoadSaveFile(file);
    EXPECT_EQ(back.hero.Money, 0);
    EXPECT_EQ(back.hero.ItemSlots[30].Name, "铁剑");
    EXPECT_EQ(back.hero.ItemSlots[30].Type2, Hero.ItemSlots[30].Type2);
    EXPECT_EQ(MessageLines[1].Life, 0);
}

TEST_F(SaveFileTest, ShieldAndTransformationEndBeforeTheSave) {
    const std::filesystem::path file = MakeSavedHero();
    Hero.DfMax = 10;
    Hero.MfMax = 5;
    // The copy has to be made before the shield's bonus is added below, since it stands for the
    // hero as he was before both effects.
    BaseHero = Hero;  // the transformation began before the shield
    BaseHero.Dc = 3;
    SpellSlots[2].Kind = 7;
    // DfMax goes from 10 to 16 and must be saved as 10. BaseHero already holds 10, so restoring it
    // and then taking off the 6 would give 4; the bonus may come off only once.
    SpellSlots[2].AddedDfMax = 6;
    SpellSlots[2].AddedMfMax = 2;
    Hero.DfMax += 6;
    Hero.MfMax += 2;
    Hero.Dc = 40;
    BodyLook = 104;
    EffectSlots[4].Kind = 8;
    EffectSlots[4].Tick = 30;
    EffectSlots[4].Extra = 4;

    SaveGame();

    SavedHero back = LoadSaveFile(file);
    EXPECT_EQ(back.hero.DfMax, 10);
    EXPECT_EQ(back.hero.MfMax, 5);
    EXPECT_EQ(back.hero.Dc, 3);
    // The effects end in the running game too, not just in the file. Otherwise a later end of the
    // shield would take its bonus off a second time.
    EXPECT_EQ(SpellSlots[2].Kind, 0);
    EXPECT_EQ(EffectSlots[4].Tick, 0);
    EXPECT_EQ(BodyLook, 0);
}

// A save stopped at every step, by a throw and by the end of the writing process, leaves a
// file that loads as the hero saved before.
TEST_F(SaveFileTest, InterruptedSaveLeavesTheOldSaveLoadable) {
    const std::filesystem::path file = MakeSavedHero();
    Hero.Money = 100;
    SaveGame();
    Hero.Money = 999;
    // Walks the steps by number, so it relies on the values between kCopied and kClosed being
    // consecutive.
    for (int k = static_cast<int>(SaveStep::kCopied); k <= static_cast<int>(SaveStep::kClosed);
         ++k) {
        SetSaveStepHook([k](SaveStep s) {
            if (static_cast<int>(s) == k) throw std::runtime_error("stopped");
        });
        EXPECT_THROW(SaveGame(), std::runtime_error) << k;
        // The hook outlives the save that it stopped, and left in place it would also stop the
        // final save after the loop.
        SetSaveStepHook({});
        EXPECT_EQ(LoadSaveFile(file).hero.Money, 100) << "thrown at step " << k;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetSaveStepHook([k](SaveStep s) {
                // _exit runs no destructors, so the child leaves its files just as they stand at
                // that step, as a killed process would. Code 7 proves that the step was reached; a
                // save that runs through ends with 0 and fails the check below.
                if (static_cast<int>(s) == k) _exit(7);
            });
            SaveGame();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7) << k;
        EXPECT_TRUE(HasSaveHeader(*ReadWholeFile(file))) << k;
        EXPECT_EQ(LoadSaveFile(file).hero.Money, 100) << "killed at step " << k;
        EXPECT_TRUE(ListSaves()) << "a left-over copy is no save, step " << k;
    }
    SaveGame();
    EXPECT_EQ(LoadSaveFile(file).hero.Money, 999);
}

TEST_F(SaveFileTest, ASaveWithMissingItemRowsIsNotWritten) {
    const std::filesystem::path file = MakeSavedHero();
    WithSaveDatabase(file, SaveAccess::kWrite,
                     [](Connection& db) { db.Execute("DELETE FROM Save2 WHERE No > 100"); });
    // Read after the rows are deleted: the refused save must leave even this damaged file byte for
    // byte as it was.
    const std::string before = *ReadWholeFile(file);
    std::string told;
    hooks().MessageBox = [&](const std::string& text, int) {
        told = text;
        return 1;
    };
    Hero.Money = 5;
    EXPECT_FALSE(SaveGame());
    EXPECT_EQ(told,
              "游戏未能存档（存档文件无法读取或已损坏）！\r\n原来的存档保持不变，游戏继续，下次存档"
              "时再试。");
    EXPECT_TRUE(MessageLines[1].Text.empty()) << "no word that the game was saved";
    EXPECT_EQ(*ReadWholeFile(file), before);
}

// Saves changed behind the game's back: each is refused by the reader, never half read.
TEST_F(SaveFileTest, BrokenSaveContentsAreRefused) {
    struct Broken {
        const char* name;
        std::vector<std::string> sql;
    };
    // In SQLite a table made by CREATE TABLE AS SELECT does not take over constraints such as NOT
    // NULL. Swapping Save1 for such a copy lets the cases below store NULL.
    const std::string loose_save1 =
        "CREATE TABLE s AS SELECT * FROM Save1; DROP TABLE Save1; ALTER TABLE s RENAME TO Save1";
    // The range cases sit just past a limit, such as 31 for a highest SubMap of 30. Moving row 5
    // to No 121 keeps the count at 120, so counting rows does not find it. Level 4294967296 is 2
    // to the 32nd and would turn into 0 if cut to 32 bits.
    const Broken broken[] = {
        {"sub_map_past_30", {"UPDATE Save1 SET SubMap = 31"}},
        {"return_sub_map_negative", {"UPDATE Save1 SET GoSub = -1"}},
        {"maps_past_255", {"UPDATE Save1 SET MapS = 256"}},
        {"direction_past_7", {"UPDATE Save1 SET Direction = 8"}},
        {"hero_column_off_the_map", {"UPDATE Save1 SET X = 200"}},
        {"hero_row_off_the_map", {"UPDATE Save1 SET Y = -2147483648"}},
        {"item_row_number", {"UPDATE Save2 SET No = 121 WHERE rowid = 5"}},
        {"item_row_missing", {"DELETE FROM Save2 WHERE No = 120"}},
        {"column_missing", {"ALTER TABLE Save1 DROP COLUMN Luck"}},
        {"text_for_number", {"UPDATE Save1 SET HP = 'lots'"}},
        {"number_past_32_bits", {"UPDATE Save1 SET Level = 4294967296"}},
        {"null_text", {loose_save1, "UPDATE Save1 SET Date = NULL"}},
        {"null_number", {loose_save1, "UPDATE Save1 SET Money = NULL"}},
        {"table_missing", {"DROP TABLE Save2"}},
    };
    for (const Broken& b : broken) {
        // Made anew for each case, so that one kind of damage cannot hide behind an earlier one.
        const std::filesystem::path file = MakeSavedHero();
        WithSaveDatabase(file, SaveAccess::kWrite, [&](Connection& db) {
            for (const std::string& sql : b.sql) {
                for (const std::string& one : Split(sql, "; ")) db.Execute(one);
            }
        });
        EXPECT_THROW(LoadSaveFile(file), std::runtime_error) << b.name;
    }
}

// One hero-list entry: name, profession and level, and the text it must give.
struct EntryCase {
    const char* id;
    int32_t level;
    const char* text;
};

TEST_F(SaveFileTest, HeroListEntryTextAndPadding) {
    // The name fills nine columns, a Chinese character counting as two: 张三 takes 4 and gets 5
    // blanks, 王 takes 2 and gets 7. The level fills four, so 1234 leaves no blank before the date.
    const EntryCase cases[] = {
        {"张三", 9, "张三     职业：战士 等级：9   2026/5/3 14:05:09"},
        {"张三丰李", 10, "张三丰李 职业：战士 等级：10  2026/5/3 14:05:09"},
        {"王", 1234, "王       职业：战士 等级：12342026/5/3 14:05:09"},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(HeroEntryText(c.id, "战士", c.level, GeneralDateText("2026-05-03 14:05:09")),
                  c.text);
        // The list text doubles as the source of the name. Names have at most four characters, so
        // the first four hold the name and perhaps some padding; Left must count characters, not
        // bytes.
        EXPECT_EQ(Trim(Left(c.text, 4)), c.id);
    }
    EXPECT_EQ(Spaces(0), "");
    EXPECT_EQ(Spaces(-2), "");
}

TEST_F(SaveFileTest, HeroNames) {
    EXPECT_TRUE(IsHeroName("张三"));
    EXPECT_TRUE(IsHeroName("张三丰李"));
    EXPECT_FALSE(IsHeroName(""));
    EXPECT_FALSE(IsHeroName("张三丰李王"));
    EXPECT_FALSE(IsHeroName("ab"));
    EXPECT_FALSE(IsHeroName("张/"));
    EXPECT_FALSE(IsHeroName(".."));
    // A name that is refused gives an empty path, not one that leads out of the save folder.
    EXPECT_TRUE(SaveFilePath("../x").empty());
}

TEST_F(SaveFileTest, ListSavesKeepsRealPathsAndSkipsOtherFiles) {
    MakeSavedHero(9);
    // The extension in capitals must be accepted, and the entry must keep that spelling: where
    // file names are case-sensitive, a path rebuilt with .kzs would not exist.
    WriteNewSaveFile(dir_ / "Save" / "李四.KZS", "李四", "法师", 12);
    std::filesystem::create_directories(dir_ / "Save");
    { std::ofstream(dir_ / "Save" / "notes.txt") << "junk"; }
    CreateForm("Form1", "", 800, 600).Add(ControlType::ListBox, "IdList", {0, 0, 100, 100});
    ASSERT_TRUE(ListSaves());
    ASSERT_EQ(SaveEntries.size(), 2u);
    EXPECT_EQ(FindForm("Form1")->Get("IdList").ListCount(), 2);
    for (const HeroListEntry& e : SaveEntries) {
        EXPECT_TRUE(std::filesystem::exists(e.file)) << e.file;
        EXPECT_EQ(Trim(Left(e.text, 4)), e.id);
        EXPECT_TRUE(HasSaveHeader(*ReadWholeFile(e.file)));
    }
    EXPECT_EQ(*ReadWholeFile(dir_ / "Save" / "notes.txt"), "junk");
    DestroyAllForms();
}

// Files the hero list must refuse, with the game's message and the end of the program.
TEST_F(SaveFileTest, UnreadableSavesEndTheProgramWithTheMessage) {
    struct Bad {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    };
    const Bad bad[] = {
        {"junk", [](const auto& f) { std::ofstream(f) << "this is no database at all"; }},
        {"empty", [](const auto& f) { std::ofstream(f) << ""; }},
        {"header_only", [](const auto& f) { std::ofstream(f) << SaveHeader(); }},
        {"name_not_the_file", [](const auto& f) { WriteNewSaveFile(f, "李四", "道士"); }},
        {"latin_name",
         [&](const auto& f) { WriteNewSaveFile(f.parent_path() / "ab.kzs", "ab", "道士"); }},
    };
    for (const Bad& b : bad) {
        std::filesystem::remove_all(dir_ / "Save");
        std::filesystem::create_directories(dir_ / "Save");
        const std::filesystem::path file = dir_ / "Save" / "王五.kzs";
        b.write(file);
        ClearPathCache();
        std::string shown;
        int closed = 0;
        hooks().MessageBox = [&](const std::string& text, int) {
            shown = text;
            return 1;
        };
        hooks().CloseDisplay = [&](ExitStatus status) {
            ++closed;
            EXPECT_EQ(status, ExitStatus::Fatal);
        };
        EXPECT_FALSE(ListSaves()) << b.name;
        EXPECT_EQ(shown, "无法识别的存档文件！请将它移出存档文件夹！") << b.name;
        EXPECT_EQ(closed, 1) << b.name;
    }
}

}  // namespace
}  // namespace kz

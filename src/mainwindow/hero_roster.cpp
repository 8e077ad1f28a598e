/*
 * Creates and deletes heroes as save files. Creation checks the name and profession, fills a
 * temporary copy of the template in one transaction and then links it to the final name; a failure
 * comes back as the message to show, an empty string means success. Deletion removes the file
 * first and the list entry after it. `SaveEntries` and the rows of the list control run in
 * parallel and are matched by index, so both must change together.
 */
#include "mainwindow/hero_roster.h"

#include <unistd.h>

#include <system_error>

#include "mainwindow/main_window.h"
#include "mainwindow/start_menu.h"
#include "platform/db/db.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "world/hero_list.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

// The numbers follow the fields of `StartingValues`: hp, mp, then the low and high ends of dc, mc,
// df and mf, and heavy last. The first row thus means 30 HP, 30 MP, dc 1-3, mc 0-1, df 1-2, mf 0-1
// and heavy 35.
constexpr StartingValues kStartingValues[] = {
    {"战士", 30, 30, 1, 3, 0, 1, 1, 2, 0, 1, 35},
    {"道士", 28, 35, 1, 2, 1, 2, 1, 1, 1, 1, 30},
    {"法师", 25, 40, 0, 1, 1, 3, 0, 1, 1, 3, 25},
};
constexpr int32_t kRobeSlot = 5;
constexpr const char* kSaveTemplate = "date\\Sk.dat";

// True when the save folder holds a file of this hero's name, letter case ignored.
bool SaveFileExists(std::string_view name) {
    return FileExists(ProgramPath("Save\\" + std::string(name) + ".kzs"));
}

// Adds the hero's single `Save1` row. HP and its maximum come from the same value, as do Mp and
// its maximum, so a new hero starts full.
void WriteNewHeroRow(Connection& db, std::string_view name, const StartingValues& v) {
    Recordset rs = db.Query("SELECT * FROM Save1");
    rs.AddNew();
    const std::pair<const char*, DbValue> columns[] = {
        {"ID", std::string(name)},
        {"ZhiYe", std::string(v.zhiye)},
        {"MainMap", 1},
        {"SubMap", 1},
        {"X", 13},
        {"Y", 13},
        {"GoMain", 1},
        {"GoSub", 1},
        {"GoX", 13},
        {"GoY", 13},
        {"HP", v.hp},
        {"HpMax", v.hp},
        {"Mp", v.mp},
        {"MpMax", v.mp},
        {"Dc", v.dc},
        {"DcMax", v.dc_max},
        {"Mc", v.mc},
        {"McMax", v.mc_max},
        {"Df", v.df},
        {"DfMax", v.df_max},
        {"Mf", v.mf},
        {"MfMax", v.mf_max},
        {"Heavy", v.heavy},
        {"Acc", 5},
        {"Nb", 0},
        {"DcSpeed", 5},
        {"Level", 1},
        {"Ex", 1},
        {"LevelPoint", 1},
        {"SpPoint", 1},
        {"Direction", 3},
        {"Money", 50},
    };
    for (const auto& [column, value] : columns) rs.Set(column, value);
    // The story flag columns are numbered from 1 (Et1, Et2 and so on) and set to 0 one by one, so
    // that none depends on what the template gives a new row.
    for (int32_t i = 1; i <= kStoryFlagCount; ++i) rs.Set("Et" + Str(i), 0);
    rs.Update();
    rs.Close();
}

// Adds one `Save2` row per item slot, numbered from 1. An empty slot still gets its row, with only
// ID and No set; row 5 also carries the robe.
void WriteNewItemRows(Connection& db, std::string_view name) {
    Recordset rs = db.Query("SELECT * FROM Save2");
    for (int32_t no = 1; no <= kSaveItemRows; ++no) {
        rs.AddNew();
        rs.Set("ID", std::string(name));
        rs.Set("No", no);
        if (no == kRobeSlot) {
            rs.Set("Name", "布衣");
            rs.Set("Type", 12);
            rs.Set("Type2", "衣");
            rs.Set("Pic1", 32);
            rs.Set("Pic2", 1);
            rs.Set("DfMax", 1);
            rs.Set("Weight", 3);
            rs.Set("Money", 65);
        }
        rs.Update();
    }
    rs.Close();
}

void Tell(std::string_view text) {
    MsgBox(text, MsgBoxButtons::Ok);
}

}  // namespace

const StartingValues* StartingValuesOf(std::string_view zhiye) {
    for (const StartingValues& v : kStartingValues) {
        if (v.zhiye == zhiye) return &v;
    }
    return nullptr;
}

std::string_view CreateCheckText(CreateCheck check) {
    switch (check) {
        case CreateCheck::kEmptyName:
            return "角色名称不能为空！";
        case CreateCheck::kNotChinese:
            return "角色名只能用中文";
        case CreateCheck::kExists:
            return "这个角色已经存在";
        case CreateCheck::kNoProfession:
            return "请选择一个职业";
        case CreateCheck::kOk:
            break;
    }
    return "";
}

CreateCheck CheckNewHero(std::string_view name, std::string_view zhiye) {
    if (name.empty()) return CreateCheck::kEmptyName;
    // A name becomes a file name: one to four Chinese characters and nothing else.
    if (!IsHeroName(name)) return CreateCheck::kNotChinese;
    // A name has at most four characters, so the first four of the entry's text, less trailing
    // blanks, are compared with it; the entry's whole id is compared too.
    for (const HeroListEntry& entry : SaveEntries) {
        if (RTrim(Left(entry.text, 4)) == name || entry.id == name) return CreateCheck::kExists;
    }
    // Catches a save that lies in the folder but is not in the list.
    if (SaveFileExists(name)) return CreateCheck::kExists;
    if (!StartingValuesOf(zhiye)) return CreateCheck::kNoProfession;
    return CreateCheck::kOk;
}

std::string WriteNewHero(std::string_view name, std::string_view zhiye) {
    const StartingValues* values = StartingValuesOf(zhiye);
    // Tested here again because the name becomes part of a path and `values` is dereferenced
    // below, whatever the caller checked before.
    if (!values || !IsHeroName(name)) return "这个角色不能登记";
    const std::optional<std::string> bytes = ReadWholeFile(ProgramPath(kSaveTemplate));
    if (!bytes) return "找不到存档模板文件 date\\Sk.dat";
    std::error_code ec;
    const std::filesystem::path folder = SaveFolder();
    // This overload reports through `ec` instead of throwing, and a folder that already exists is
    // no error.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path final_file = folder / (std::string(name) + ".kzs");
    // Built under a name no listing takes for a save, renamed only once complete.
    const std::filesystem::path temp = NewHeroTempPath(name);
    // Removes the temporary name on each way out after this point. Once the link has succeeded,
    // the data lives on under the final name, so removing this one loses nothing. The destructor
    // uses the overload with an error code because it must not throw.
    struct Remove {
        std::filesystem::path path;
        ~Remove() {
            std::error_code e;
            std::filesystem::remove(path, e);
        }
    } cleanup{temp};
    if (!WriteFileAtomic(temp, *bytes)) return "不能写入存档文件夹 Save";
    try {
        // Both tables are filled in one transaction. If a step throws, the commit is not reached,
        // the exception's text becomes the returned reason and `cleanup` removes the half-made
        // file, so no save appears under the hero's name.
        WithSaveDatabase(temp, SaveAccess::kWrite, [&](Connection& db) {
            db.BeginTrans();
            WriteNewHeroRow(db, name, *values);
            WriteNewItemRows(db, name);
            db.CommitTrans();
        });
    } catch (const std::exception& e) {
        return std::string("存档文件不能写入：") + e.what();
    }
    // This lookup ignores letter case, while a link on a case-sensitive file system is refused
    // only for exactly the same name.
    if (SaveFileExists(name)) return std::string(CreateCheckText(CreateCheck::kExists));
    // A hard link never replaces a file that appeared in the meantime.
    if (::link(temp.c_str(), final_file.c_str()) != 0) {
        return std::string(CreateCheckText(CreateCheck::kExists));
    }
    // The folder has a new file, so path lookups remembered from before must not be used any more.
    ClearPathCache();
    return "";
}

void CreateHeroClick() {
    Form* form = MainWindow();
    if (!form) return;
    if (Control* screen = form->Find("GameScreen")) screen->SetFocus();
    PlayMenuSound();
    const std::string name = form->Get("ID").Text;
    const std::string zhiye = form->Get("Cb").Text;
    const CreateCheck check = CheckNewHero(name, zhiye);
    if (check != CreateCheck::kOk) {
        Tell(CreateCheckText(check));
        return;
    }
    const std::string failure = WriteNewHero(name, zhiye);
    if (!failure.empty()) {
        Tell(failure);
        return;
    }
    ListSaves();
}

std::string DeleteQuestion(std::string_view name) {
    return "确实要费掉 [" + std::string(name) + "] 这位大侠的武功吗？（删除存档）";
}

void DeleteHeroClick() {
    Form* form = MainWindow();
    if (!form) return;
    if (Control* screen = form->Find("GameScreen")) screen->SetFocus();
    PlayMenuSound();
    Control& list = form->Get("IdList");
    const HeroListEntry* entry = SelectedSaveEntry();
    // Needs both a selected row in the control and its entry; with nothing selected the click ends
    // without a question.
    if (list.SelectedText().empty() || !entry) return;
    if (MsgBox(DeleteQuestion(entry->id), MsgBoxButtons::OkCancel) != kMsgOk) return;
    // The file the entry was read from; one already gone only loses its entry.
    std::error_code ec;
    std::filesystem::remove(entry->file, ec);
    // An error counts only while the file is still there. In that case the entry stays in the
    // list, so that list and folder keep agreeing.
    if (ec && FileExists(entry->file)) {
        Tell("存档文件不能删除：" + ec.message());
        return;
    }
    ClearPathCache();
    // The index is read once, before the removals change the list, and then serves both.
    const int32_t i = list.ListIndex();
    SaveEntries.erase(SaveEntries.begin() + i);
    list.RemoveItem(i);
}

}  // namespace kz

#include "world/save_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/hero_list.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {

std::filesystem::path HeroSaveFile;  // the file the loaded hero was read from

namespace {

// The test seam of the writers.
std::function<void(SaveStep)> g_step_hook;

void Step(SaveStep step) {
    if (g_step_hook) g_step_hook(step);
}

// A process id written in a temporary name: 1 to 18 digits.
bool ProcessId(std::string_view digits, int64_t& pid) {
    // Eighteen digits always fit an int64_t, so the stoll below cannot overflow and throw.
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    pid = std::stoll(std::string(digits));
    return true;
}

// An old bracket copy ".<file>.<pid>.<n>.tmp", or the journal, log or shared-memory file
// SQLite kept beside one: earlier versions of the game worked on such copies in the save
// folder, and a kill left them there.
bool IsOldBracketCopy(std::string_view name, int64_t& pid) {
    // At most one of these tails is cut, after which the companion file is judged by the same
    // pattern as the copy itself.
    for (std::string_view tail : {"-journal", "-wal", "-shm"}) {
        if (name.ends_with(tail)) {
            name.remove_suffix(tail.size());
            break;
        }
    }
    if (!name.starts_with('.') || !name.ends_with(".tmp")) return false;
    name.remove_suffix(4);
    // The name is taken apart from its end, since the file part may hold dots too.
    // ".a.kzs.123.4.tmp" loses ".tmp", then yields serial 4 and pid 123. A dot found at position 0
    // means there is no file part, so ".123.4.tmp" is refused.
    const size_t serial = name.rfind('.');
    if (serial == std::string_view::npos || serial == 0) return false;
    const size_t dot = name.rfind('.', serial - 1);
    if (dot == std::string_view::npos || dot == 0) return false;
    int64_t n = 0;
    return ProcessId(name.substr(serial + 1), n) &&
           ProcessId(name.substr(dot + 1, serial - dot - 1), pid);
}

// A creation's file in the making: ".<id>.<pid>.new".
bool IsNewHeroTemp(std::string_view name, int64_t& pid) {
    // ".Bob.77.new" yields pid 77; a name with nothing between the leading dot and the pid's dot
    // would have dot at 0 and is refused.
    if (!name.starts_with('.') || !name.ends_with(".new")) return false;
    name.remove_suffix(4);
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot != 0 && ProcessId(name.substr(dot + 1), pid);
}

// True while another running process has that id: its file may still be in the making.
bool OtherProcessRuns(int64_t pid) {
    // This process's own id counts as not running elsewhere, so a leftover bearing a reused id can
    // still be removed. Ids above INT32_MAX are turned away before the cast to pid_t could change
    // them.
    if (pid <= 0 || pid == getpid() || pid > INT32_MAX) return false;
    // Signal 0 delivers nothing and just tests for the process. EPERM also means that it exists,
    // under another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The player's words for the system's reason of a failed write.
std::string WriteReason(const std::error_code& why) {
    switch (why.value()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "磁盘空间不足";
        case EROFS:
        case EACCES:
        case EPERM:
            return "存档文件夹 Save 不能写入";
        default:
            return why ? "写入存档文件失败：" + why.message() : "写入存档文件失败";
    }
}

// The 15 number fields of `Save1` that mirror the hero's attributes, in table order.
struct HeroColumn {
    const char* column;
    int32_t HeroRec::*field;
};
// WriteHeroRow and ReadSavedHero both loop over this table, so an entry added here is stored and
// also demanded of every save that is loaded.
constexpr HeroColumn kHeroColumns[] = {
    {"HP", &HeroRec::HP},
    {"HpMax", &HeroRec::HpMax},
    {"Mp", &HeroRec::Mp},
    {"MpMax", &HeroRec::MpMax},
    {"Dc", &HeroRec::Dc},
    {"DcMax", &HeroRec::DcMax},
    {"Mc", &HeroRec::Mc},
    {"McMax", &HeroRec::McMax},
    {"Df", &HeroRec::Df},
    {"DfMax", &HeroRec::DfMax},
    {"Mf", &HeroRec::Mf},
    {"MfMax", &HeroRec::MfMax},
    {"Nb", &HeroRec::Nb},
    {"Acc", &HeroRec::Acc},
    {"DcSpeed", &HeroRec::DcSpeed},
    {"XiHP", &HeroRec::XiHP},
    {"MaBi", &HeroRec::MaBi},
    {"zd", &HeroRec::zd},
    {"Luck", &HeroRec::Luck},
    {"Heavy", &HeroRec::Heavy},
    {"Level", &HeroRec::Level},
    {"Ex", &HeroRec::Ex},
    {"LevelPoint", &HeroRec::LevelPoint},
    {"SpPoint", &HeroRec::SpPoint},
    {"Direction", &HeroRec::Direction},
    {"Money", &HeroRec::Money},
    {"Bank", &HeroRec::Bank},
};

// The number columns of `Save2`, spelled as the table spells them.
struct ItemColumn {
    const char* column;
    int32_t ItemRec::*field;
};
// The order here fixes the order of names and marks in ItemRowsUpdate and of the values in
// AddSlotValues. The 29 entries and the four leading values make 33 bound values a row, or 3960
// for 120 rows.
constexpr ItemColumn kItemColumns[] = {
    {"Type", &ItemRec::Type},       {"Pic1", &ItemRec::Pic1},       {"Pic2", &ItemRec::Pic2},
    {"Hp", &ItemRec::Hp},           {"Mp", &ItemRec::Mp},           {"Dc", &ItemRec::Dc},
    {"DcMax", &ItemRec::DcMax},     {"DcSpeed", &ItemRec::DcSpeed}, {"Mc", &ItemRec::Mc},
    {"McMax", &ItemRec::McMax},     {"Df", &ItemRec::Df},           {"DfMax", &ItemRec::DfMax},
    {"mf", &ItemRec::Mf},           {"mfMax", &ItemRec::MfMax},     {"Nb", &ItemRec::Nb},
    {"xihp", &ItemRec::XiHP},       {"mabi", &ItemRec::MaBi},       {"zd", &ItemRec::zd},
    {"dzlevel", &ItemRec::dzlevel}, {"luck", &ItemRec::Luck},       {"Acc", &ItemRec::Acc},
    {"Weight", &ItemRec::Weight},   {"Money", &ItemRec::Money},     {"NdDc", &ItemRec::NdDc},
    {"NdMc", &ItemRec::NdMc},       {"NdLevel", &ItemRec::NdLevel}, {"JP", &ItemRec::JP},
    {"SP", &ItemRec::SP},           {"Ex", &ItemRec::Ex},
};

std::string Numbered(const char* stem, int32_t n) {
    return stem + Str(n);
}

// One statement rewrites every item row by its position: the rows' ids and their values
// come in as one bound table, so the statement is parsed once per save.
const std::string& ItemRowsUpdate() {
    // Built on the first call and kept for the life of the program; the static's initialiser runs
    // once.
    static const std::string sql = [] {
        std::string names = "r, \"No\", \"Name\", \"Type2\"";
        std::string sets = "\"No\" = v.\"No\", \"Name\" = v.\"Name\", \"Type2\" = v.\"Type2\"";
        std::string marks = "?, ?, ?, ?";
        for (const ItemColumn& c : kItemColumns) {
            names += ", " + QuoteIdentifier(c.column);
            sets += ", " + QuoteIdentifier(c.column) + " = v." + QuoteIdentifier(c.column);
            marks += ", ?";
        }
        std::string values;
        for (int32_t i = 0; i < kSaveItemRows; ++i) values += (i ? ", (" : "(") + marks + ")";
        // Rows are matched by the rowid passed as r, not by No, so No itself can be rewritten
        // along with the rest.
        return "WITH v(" + names + ") AS (VALUES " + values + ") UPDATE Save2 SET " + sets +
               " FROM v WHERE Save2.rowid = v.r";
    }();
    return sql;
}

// Appends one row in the order the statement names its columns: r, No, Name, Type2, then
// kItemColumns. An empty slot is stored with a single blank as its name, which the Trim in
// ReadSavedHero turns back into an empty one.
void AddSlotValues(std::vector<DbValue>& values, int64_t rowid, int32_t no, const ItemRec& item) {
    values.emplace_back(rowid);
    values.emplace_back(no);
    values.emplace_back(item.Empty() ? std::string(" ") : item.Name);
    values.emplace_back(item.Type2.str());
    for (const ItemColumn& c : kItemColumns) values.emplace_back(item.*c.field);
}

}  // namespace

std::string SaveHeader() {
    std::string header(kSaveHeaderSize, '\0');
    // The header is the run of byte values 1, 2, 3 and so on up to kSaveHeaderSize.
    for (size_t i = 0; i < kSaveHeaderSize; ++i) header[i] = static_cast<char>(i + 1);
    return header;
}

bool HasSaveHeader(std::string_view bytes) {
    if (bytes.size() < kSaveHeaderSize) return false;
    int32_t sum = 0;
    // The sum alone decides, not the order of the bytes. The cast keeps values above 127 from
    // being added as negative numbers where char is signed.
    for (size_t i = 0; i < kSaveHeaderSize; ++i) sum += static_cast<uint8_t>(bytes[i]);
    return sum == kSaveHeaderSum;
}

// Returns true when the file ends up without a header, including when it had none and nothing was
// written. False means it is missing, cannot be read or could not be replaced.
bool StripSaveHeader(const std::filesystem::path& file) {
    if (!FileExists(file)) return false;
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return false;
    if (!HasSaveHeader(*bytes)) return true;
    return WriteFileAtomic(file, std::string_view(*bytes).substr(kSaveHeaderSize));
}

// The mirror of StripSaveHeader: a file that already has the header is left alone, so repeated
// calls do not stack headers.
bool AddSaveHeader(const std::filesystem::path& file) {
    if (!FileExists(file)) return false;
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return false;
    if (HasSaveHeader(*bytes)) return true;
    return WriteFileAtomic(file, SaveHeader() + *bytes);
}

std::filesystem::path SaveFolder() {
    return ProgramPath("Save");
}

std::filesystem::path SaveFilePath(std::string_view id) {
    // A refused name gives an empty path, which WithSaveDatabase reports as a missing save file.
    if (!IsHeroName(id)) return {};
    return ProgramPath("Save\\" + std::string(id) + ".kzs");
}

// An exception from work leaves before the file is written, so the old save stays as it was.
// Failures here are thrown as SaveError, while database errors pass through as they are.
void WithSaveDatabase(const std::filesystem::path& file, SaveAccess access,
                      const std::function<void(Connection& db)>& work) {
    if (file.empty() || !FileExists(file)) throw SaveError("no save file: " + file.string());
    // The size is checked before anything is loaded; the same limit goes to the read, which covers
    // a size that could not be obtained.
    const std::optional<uint64_t> size = FileSize(file);
    if (size && *size > kMaxSaveFileSize) {
        throw SaveError("the save file " + file.string() + " is larger than any save");
    }
    std::optional<std::string> bytes = ReadWholeFile(file, kMaxSaveFileSize);
    if (!bytes) throw SaveError("cannot read the save file " + file.string());
    std::string_view body(*bytes);
    // The header is optional on reading, yet a write puts one in front. The view points into
    // bytes, which therefore must outlive the connection below.
    if (HasSaveHeader(body)) body.remove_prefix(kSaveHeaderSize);

    const bool writing = access == SaveAccess::kWrite;
    std::string written;
    {
        Connection db;
        db.OpenImage(body, writing ? DbOpenMode::kExisting : DbOpenMode::kReadOnly);
        if (writing) {
            Step(SaveStep::kCopied);
            Step(SaveStep::kOpened);
        }
        work(db);
        // The new image is taken after work has returned and while the connection is still open.
        // It is kept outside the block because the file is replaced after the connection is gone.
        if (writing) written = SaveHeader() + db.Image();
        db.Close();
    }
    if (!writing) return;
    Step(SaveStep::kClosed);
    std::error_code why;
    // The fault kind and error code travel with the exception so that SaveFailedText can tell the
    // player why the write failed.
    if (!WriteFileAtomic(file, written, &why)) {
        throw SaveError("cannot replace the save file " + file.string() + ": " + why.message(),
                        SaveFault::kWrite, why);
    }
    Step(SaveStep::kReplaced);
}

// Returns how many leftovers were deleted. A folder that cannot be opened gives an empty loop and
// 0, and a file that cannot be deleted is passed over without being counted.
int32_t RemoveStaleSaveCopies() {
    int32_t removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        int64_t pid = 0;
        // Each test fills pid when its pattern fits; a name fitting none, such as a real save, is
        // skipped before the removal.
        if (!IsAtomicWriteTemp(name, &pid) && !IsOldBracketCopy(name, pid) &&
            !IsNewHeroTemp(name, pid)) {
            continue;
        }
        if (OtherProcessRuns(pid)) continue;
        std::error_code gone;
        if (std::filesystem::remove(entry.path(), gone)) ++removed;
    }
    return removed;
}

// Must keep the form that IsNewHeroTemp recognises, or a file left by a broken-off creation would
// not be found by RemoveStaleSaveCopies.
std::filesystem::path NewHeroTempPath(std::string_view id) {
    return SaveFolder() / ("." + std::string(id) + "." + std::to_string(getpid()) + ".new");
}

std::string SaveFailedText(const std::exception& failure) {
    // The cast gives null for an exception that is not a SaveError, such as a DbError, which then
    // gets the general text about an unreadable or damaged save.
    const auto* save = dynamic_cast<const SaveError*>(&failure);
    const std::string reason = save && save->fault() == SaveFault::kWrite
                                   ? WriteReason(save->why())
                                   : "存档文件无法读取或已损坏";
    return "游戏未能存档（" + reason + "）！\r\n原来的存档保持不变，游戏继续，下次存档时再试。";
}

void SetSaveStepHook(std::function<void(SaveStep)> hook) {
    g_step_hook = std::move(hook);
}

// SaveGame runs this before writing, because the hero's attributes are stored as they stand and a
// transformation's values would otherwise become his own.
void EndTimedEffects() {
    for (SpellSlotRec& slot : SpellSlots) {
        if (slot.Kind == kSkillShield) EndShield(slot);
    }
    for (EffectSlotRec& slot : EffectSlots) {
        if (slot.Kind != kEffectTransform) continue;
        slot.Tick = 0;
        slot.Extra = 0;
        // Asked again for each slot, so that the base attributes are put back just while a
        // transformation is in force.
        if (IsTransformed()) {
            RestoreBaseStats();
            ShowStats();
            LoadLookOffsets();
        }
    }
}

// Updates the row whose ID is the hero's and never adds one; a missing row is an error. It expects
// the caller to have opened the transaction.
void WriteHeroRow(Connection& db) {
    Recordset rs = db.Query("SELECT * FROM Save1 WHERE ID = ?", {Hero.ID});
    if (rs.Eof()) throw SaveError("the save holds no row of " + Hero.ID);
    rs.Set("MainMap", MainMap);
    rs.Set("SubMap", SubMap);
    // The position comes from the view's corner, not from Hero.X and Hero.Y, which hold what was
    // loaded: ViewLeft 10 is saved as X 17.
    rs.Set("X", ViewLeft + 7);
    rs.Set("Y", ViewTop + 7);
    rs.Set("GoMain", GoPoint.GoMain);
    rs.Set("GoSub", GoPoint.GoSub);
    rs.Set("GoX", GoPoint.GoX);
    rs.Set("GoY", GoPoint.GoY);
    for (const HeroColumn& c : kHeroColumns) rs.Set(c.column, Hero.*c.field);
    rs.Set("NowMc", Hero.NowMc);
    rs.Set("Date", SaveDateText(Now()));
    rs.Set("MapS", Hero.MapS);
    rs.Set("SP", Hero.SP);
    for (int32_t i = 1; i <= kStoryFlagCount; ++i) rs.Set(Numbered("Et", i), Et[i]);
    for (int32_t i = 1; i <= kSkillTextCount; ++i) rs.Set(Numbered("M", i), Hero.M[i]);
    rs.Update();
    rs.Close();
}

// Pairs slot i with the i-th row in rowid order and gives that row No = i. The row count is
// checked before anything changes, since a missing row would lose its slot's item.
void WriteItemRows(Connection& db) {
    Recordset rows = db.Query("SELECT rowid FROM Save2 ORDER BY rowid LIMIT ?", {kSaveItemRows});
    if (rows.RecordCount() < kSaveItemRows) {
        throw SaveError("the save holds " + Str(rows.RecordCount()) + " item rows, not 120");
    }
    std::vector<DbValue> values;
    // The 4 stands for rowid, No, Name and Type2, which precede the table's columns.
    values.reserve(static_cast<size_t>(kSaveItemRows) * (std::size(kItemColumns) + 4));
    for (int32_t i = 1; i <= kSaveItemRows; ++i, rows.MoveNext()) {
        AddSlotValues(values, rows.Field("rowid").AsInt64(), i, Hero.ItemSlots[i]);
        if (i == kSaveItemRows / 2) Step(SaveStep::kItemsHalf);
    }
    // One statement carries all the rows, so no row is changed until the values of every slot have
    // been gathered.
    db.Execute(ItemRowsUpdate(), values);
}

namespace {

void TellSaveFailed(const std::exception& failure) {
    std::fprintf(stderr, "save failed: %s\n", failure.what());
    CallHook(hooks().MessageBox, SaveFailedText(failure), 0);
}

// The file of the loaded hero.
std::filesystem::path HeroFile() {
    // The file the hero was loaded from comes first; the path built from his name is used when
    // none is recorded.
    return HeroSaveFile.empty() ? SaveFilePath(Hero.ID) : HeroSaveFile;
}

}  // namespace

// With no hero loaded there is nothing to save, which counts as success. Effects are ended before
// the attempt and stay ended even if it fails.
bool SaveGame() {
    if (Hero.ID.empty()) return true;
    EndTimedEffects();
    // A failure of the file or its database keeps the old file, is told in a message box
    // and lets play go on.
    try {
        // Hero row and item rows share one transaction. If either throws, the commit is not
        // reached and the changed image is dropped with its connection, so the file never gets one
        // without the other.
        WithSaveDatabase(HeroFile(), SaveAccess::kWrite, [](Connection& db) {
            db.BeginTrans();
            WriteHeroRow(db);
            Step(SaveStep::kHeroWritten);
            WriteItemRows(db);
            Step(SaveStep::kItemsWritten);
            db.CommitTrans();
            Step(SaveStep::kCommitted);
        });
    } catch (const SaveError& e) {
        TellSaveFailed(e);
        return false;
    } catch (const DbError& e) {
        TellSaveFailed(e);
        return false;
    }
    // Reached after the file has been replaced, so the player is not told of a save that failed.
    AddMessage("游戏已存档", 255, 0, 0);
    return true;
}

bool SaveBeforeFatalEnd() {
    const bool in_game = MapWidth[1] > 0 && !Hero.ID.empty();
    return in_game && SaveGame();
}

// Writes the item rows alone: the hero row in the file keeps its last saved values and running
// effects go on. Unlike SaveGame it catches nothing, so the caller must handle SaveError and
// DbError.
void SaveItems() {
    if (Hero.ID.empty()) return;
    WithSaveDatabase(HeroFile(), SaveAccess::kWrite, [](Connection& db) {
        db.BeginTrans();
        WriteItemRows(db);
        Step(SaveStep::kItemsWritten);
        db.CommitTrans();
        Step(SaveStep::kCommitted);
    });
}

// Fills a local record and throws at the first value out of range, so a caller gets a complete
// hero or none. An empty id takes the first row the query returns.
SavedHero ReadSavedHero(Connection& db, std::string_view id) {
    Recordset rs = id.empty() ? db.Query("SELECT * FROM Save1")
                              : db.Query("SELECT * FROM Save1 WHERE ID = ?", {std::string(id)});
    if (rs.Eof()) throw SaveError("the save holds no hero row");
    SavedHero saved;
    HeroRec& hero = saved.hero;
    hero.ID = rs.Field("ID").AsText();
    hero.ZhiYe = rs.Field("ZhiYe").AsText();
    saved.main_map = rs.Field("MainMap").AsInt();
    saved.sub_map = rs.Field("SubMap").AsInt();
    saved.go_point = {rs.Field("GoMain").AsInt(), rs.Field("GoSub").AsInt(),
                      rs.Field("GoX").AsInt(), rs.Field("GoY").AsInt()};
    // Sub-map numbers index the map tables; the game never saves one outside them.
    for (int32_t sub : {saved.sub_map, saved.go_point.GoSub}) {
        // Zero is accepted here along with 1..kSubMapCount.
        if (sub < 0 || sub > kSubMapCount) throw SaveError("sub-map " + Str(sub) + " out of range");
    }
    hero.X = rs.Field("X").AsInt();
    hero.Y = rs.Field("Y").AsInt();
    // The hero's cell (X + 1, Y + 1) lies on the grid: the view and the scans around him are
    // reckoned from it.
    for (int32_t xy : {hero.X, hero.Y}) {
        // Values from 0 to kMapSize - 1 put the cell, one higher, in 1..kMapSize.
        if (xy < 0 || xy >= kMapSize) throw SaveError("hero cell " + Str(xy) + " off the map");
    }
    const int32_t maps = rs.Field("MapS").AsInt();
    // Checked while still an int32_t, because the cast to uint8_t would wrap 256 to 0.
    if (maps < 0 || maps > 255) throw SaveError("MapS out of range");
    hero.MapS = static_cast<uint8_t>(maps);
    for (const HeroColumn& c : kHeroColumns) hero.*c.field = rs.Field(c.column).AsInt();
    // The direction numbers the hero's pictures; the game never saves one outside 0..7.
    if (hero.Direction < 0 || hero.Direction > 7) throw SaveError("direction out of range");
    hero.NowMc = rs.Field("NowMc").AsInt();
    hero.SP = rs.Field("SP").AsInt();
    // The action state is not stored, so a loaded hero starts out standing still.
    hero.ActState = "停";
    saved.date = rs.Field("Date").AsText();
    for (int32_t i = 1; i <= kStoryFlagCount; ++i)
        saved.et[i] = rs.Field(Numbered("Et", i)).AsInt();
    for (int32_t i = 1; i <= kSkillTextCount; ++i) hero.M[i] = rs.Field(Numbered("M", i)).AsText();
    rs.Close();

    // Uses the ID read from the hero row, as the id argument may be empty.
    Recordset items = db.Query("SELECT * FROM Save2 WHERE ID = ? ORDER BY rowid", {hero.ID});
    int32_t rows = 0;
    for (; !items.Eof(); items.MoveNext(), ++rows) {
        // No picks the slot, not the row's place in the result, and must be a valid index before
        // ItemSlots is touched.
        const int32_t no = items.Field("No").AsInt();
        if (no < 1 || no > kItemSlotCount) throw SaveError("item row number " + Str(no));
        ItemRec& item = hero.ItemSlots[no];
        item = ItemRec{};
        item.Name = Trim(items.Field("Name").AsText());
        // Cut to one character to fit the FixedText<1> that holds it.
        item.Type2 = Left(items.Field("Type2").AsText(), 1);
        for (const ItemColumn& c : kItemColumns) item.*c.field = items.Field(c.column).AsInt();
    }
    // Too few rows would leave slots empty without notice, so any other count refuses the whole
    // save.
    if (rows != kSaveItemRows) throw SaveError("the save holds " + Str(rows) + " item rows");
    return saved;
}

SavedHero LoadSaveFile(const std::filesystem::path& file, std::string_view id) {
    SavedHero saved;
    // Read access means the file is not written back. An exception passes to the caller and the
    // half-filled record is discarded.
    WithSaveDatabase(file, SaveAccess::kRead,
                     [&](Connection& db) { saved = ReadSavedHero(db, id); });
    return saved;
}

std::string SaveDateText(const LocalDateTime& t) {
    // Zero padding gives the parts a fixed width, month 3 becoming "03", so such texts sort in
    // order of time for four-digit years.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

}  // namespace kz

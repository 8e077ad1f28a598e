// The hero's save file: its 20-byte header, the bracket that opens the database on a
// temporary copy and replaces the file only after a successful write, the writers
// `SaveGame` and `SaveItems`, and the reader of a saved hero.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "world/records.h"

namespace kz {

constexpr size_t kSaveHeaderSize = 20;   // bytes 01..14 in front of the database
constexpr int32_t kSaveHeaderSum = 210;  // what the header's bytes add up to
constexpr int32_t kSaveItemRows = 120;   // `Save2` rows, one per slot

// The 20 header bytes.
std::string SaveHeader();
// True when the bytes start with the header (at least 20 bytes adding up to 210).
bool HasSaveHeader(std::string_view bytes);

// Removes the header from the file, or puts it in front, in place and atomically; a file
// already in that state is left alone. False when the file is missing or cannot be
// rewritten (a missing file is never created).
bool StripSaveHeader(const std::filesystem::path& file);
bool AddSaveHeader(const std::filesystem::path& file);

// The folder of the save files, "Save" under the program folder.
std::filesystem::path SaveFolder();
// The save file of a hero, "Save\<id>.kzs" under the program folder; empty for a text
// that is not a hero name.
std::filesystem::path SaveFilePath(std::string_view id);

// The save file the loaded hero came from (set by the load and the creation); when empty,
// the file of his `ID`.
extern std::filesystem::path HeroSaveFile;

// Every failure of a save file: missing, unreadable, not a save, or a failed write.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the bracket treats the file after the work.
enum class SaveAccess {
    kRead,   // the file is left exactly as it was
    kWrite,  // the file is replaced by the worked copy once the work and its close succeeded
};

// The bracket of every use of a save file: the database bytes (without the header) go to a
// temporary copy beside the file, the work runs on a connection to that copy, and for
// kWrite the copy with the header is renamed over the file. Any failure (SaveError,
// DbError, or anything the work throws) leaves the file as it was and is passed on; the
// copy is always removed. A missing file is never created.
void WithSaveDatabase(const std::filesystem::path& file, SaveAccess access,
                      const std::function<void(Connection& db)>& work);

// The points of a write where a test may stop the writer (throw, or end the process).
enum class SaveStep {
    kCopied = 1,    // the temporary copy is written
    kOpened,        // its database is open
    kHeroWritten,   // the `Save1` row is written
    kItemsHalf,     // 60 `Save2` rows are written
    kItemsWritten,  // all 120 rows are written, not yet committed
    kCommitted,     // the transaction is committed
    kClosed,        // the copy is closed and has its header
    kReplaced,      // the file is replaced
};
// Called at each step of every save write; empty for none (tests install it).
void SetSaveStepHook(std::function<void(SaveStep)> hook);

// Ends the shields and transformations that change the hero's attributes for a while, so
// that his own values are saved.
void EndTimedEffects();

// Writes the whole hero (`Save1`) and his 120 slots (`Save2`) in one transaction, then
// "游戏已存档". Nothing while no hero is loaded.
void SaveGame();

// Writes only the 120 slots (after a trade); no message. Nothing while no hero is loaded.
void SaveItems();

// The same writers on an open save database (inside the bracket): the `Save1` row of the
// hero's `ID` from `Hero`, `GoPoint`, the map, the view and `Et`; the first 120 `Save2`
// rows from his slots. SaveError when the row or the rows are not there.
void WriteHeroRow(Connection& db);
void WriteItemRows(Connection& db);

// Everything a save file holds about its hero.
struct SavedHero {
    HeroRec hero;          // ID .. M, the items by `No`
    GoPointRec go_point;   // the return point
    int32_t main_map = 0;  // where he was saved
    int32_t sub_map = 0;
    CheckedArray<int32_t, 1, 40> et;  // story flags 1..40
    std::string date;                 // `Date` of the last save
};

// Reads a save database (inside the bracket): the `Save1` row of `id` (the first row when
// `id` is empty) and its 120 `Save2` rows. DbError or SaveError when anything is missing,
// Null or not a number, or a sub-map, `MapS` or item row number lies outside its range.
SavedHero ReadSavedHero(Connection& db, std::string_view id = {});

// Reads a save file through the bracket.
SavedHero LoadSaveFile(const std::filesystem::path& file, std::string_view id = {});

// The `Date` text of a moment: "YYYY-MM-DD HH:MM:SS".
std::string SaveDateText(const LocalDateTime& t);

}  // namespace kz

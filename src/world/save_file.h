// The hero's save file: its 20-byte header, the bracket that opens the database in memory
// and replaces the file only after a successful write, the writers `SaveGame` and
// `SaveItems`, the reader of a saved hero and the clean-up of what interrupted saves left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "world/records.h"

namespace kz {

constexpr size_t kSaveHeaderSize = 20;   // bytes 01..14 in front of the database
constexpr int32_t kSaveHeaderSum = 210;  // what the header's bytes add up to
constexpr int32_t kSaveItemRows = 120;   // `Save2` rows, one per slot
// No real save comes near this (a hero's file is some 20 KB); a larger file is refused as
// unreadable before it is read into memory.
constexpr uint64_t kMaxSaveFileSize = 10u << 20;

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

// Which side of a save file failed: reading it (missing, unreadable, too large, not a
// save) or writing the finished save back (no space, a read-only folder).
enum class SaveFault { kRead, kWrite };

// Every failure of a save file, with its side and, for a failed write, the system's reason.
class SaveError : public std::runtime_error {
public:
    explicit SaveError(const std::string& what, SaveFault fault = SaveFault::kRead,
                       std::error_code why = {})
        : std::runtime_error(what), fault_(fault), why_(why) {}
    SaveFault fault() const { return fault_; }
    const std::error_code& why() const { return why_; }

private:
    SaveFault fault_;
    std::error_code why_;
};

// How the bracket treats the file after the work.
enum class SaveAccess {
    kRead,   // the file is only read: nothing is written anywhere, so a read-only or full
             // save folder still lists and loads its heroes
    kWrite,  // the file is replaced by the worked database once the work succeeded
};

// The bracket of every use of a save file: the file is read whole (up to
// kMaxSaveFileSize), its database bytes (without the header) are opened in memory, the work
// runs on that connection, and for kWrite the worked database with the header replaces the
// file by one atomic write (a temporary file beside it, flushed, renamed, the folder
// flushed). Any failure (SaveError, DbError, or anything the work throws) leaves the file as
// it was and is passed on. A missing file is never created.
void WithSaveDatabase(const std::filesystem::path& file, SaveAccess access,
                      const std::function<void(Connection& db)>& work);

// Removes from the save folder what interrupted saves and creations left behind: only
// files of our own temporary names, and none that a running process is still writing.
// The number of files removed.
int32_t RemoveStaleSaveCopies();

// The name under which the creation builds a new hero's file before it takes the name of
// the hero (a file no listing takes for a save, removed by RemoveStaleSaveCopies when a
// creation was interrupted).
std::filesystem::path NewHeroTempPath(std::string_view id);

// What the player is told when a save fails during play: the game was not saved, why, and
// that the old save is kept and play goes on.
std::string SaveFailedText(const std::exception& failure);

// The points of a write where a test may stop the writer (throw, or end the process).
enum class SaveStep {
    kCopied = 1,    // the file is read and its database copied into memory
    kOpened,        // that database is open
    kHeroWritten,   // the `Save1` row is written
    kItemsHalf,     // 60 `Save2` rows are written
    kItemsWritten,  // all 120 rows are written, not yet committed
    kCommitted,     // the transaction is committed
    kClosed,        // the database is closed and its bytes have their header
    kReplaced,      // the file is replaced
};
// Called at each step of every save write; empty for none (tests install it).
void SetSaveStepHook(std::function<void(SaveStep)> hook);

// Ends the shields and transformations that change the hero's attributes for a while, so
// that his own values are saved.
void EndTimedEffects();

// Writes the whole hero (`Save1`) and his 120 slots (`Save2`) in one transaction, then
// "游戏已存档". When the save fails (a full disk, a read-only folder, a broken file) the old
// file stays as it was, a message box tells the player why (SaveFailedText) and play goes
// on; false then. True, and nothing done, while no hero is loaded.
bool SaveGame();

// Before the process ends on a fatal error: SaveGame while a game is loaded (its first
// sub-map has a size and a hero is named); before that there is no progress to keep. True
// when the hero was saved.
bool SaveBeforeFatalEnd();

// Writes only the 120 slots (after a trade); no message. A failure (SaveError, DbError)
// leaves the file as it was and is passed on: the trade tells it in its own words. Nothing
// while no hero is loaded.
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

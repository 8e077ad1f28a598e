/*
 * Turns lists of column names into the SQL tables Save1 and Save2 and writes them to disk, either
 * as a bare database or as a filled save file. Small functions for each table give a column its
 * type and default, and ColumnDefs joins them for CREATE TABLE. WriteSaveFile starts from the same
 * bare database, made beside the target, fills it, and copies its bytes behind a 20-byte header.
 * That working database must be closed before its bytes are read.
 */
#include "mkdata/writers/save_template.h"

#include "mkdata/writers/folder.h"
#include "mkdata/writers/sqlite_writer.h"
#include "platform/db/db.h"
#include "platform/files/binary.h"

namespace kz {

namespace {

// Text columns of the two tables and their defaults; every other column is a number whose
// default is 0.
bool IsSave1Text(const std::string& c) {
    // The digit test accepts M1 to M20 but not MapS, Mp or Money, whose second character is a
    // letter, so those stay numbers.
    return c == "ID" || c == "ZhiYe" || c == "Date" ||
           (c.size() >= 2 && c[0] == 'M' && c[1] >= '1' && c[1] <= '9');
}

std::string Save1Default(const std::string& c) {
    // SQLite takes an expression as a default only in parentheses and evaluates it at each insert,
    // so a row gets the local time it was added.
    if (c == "Date") return "(strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))";
    // Must come before the IsSave1Text test, which is true for these two as well and would give
    // them the default of M1 to M20.
    if (c == "ID" || c == "ZhiYe") return "''";
    if (IsSave1Text(c)) return "'??0'";
    return "0";
}

// The default goes into the SQL as it stands, so default_of must return text already in single
// quotes: Name of Save2 ends in TEXT NOT NULL DEFAULT ' '.
std::string ColumnDefs(const std::vector<std::string>& columns,
                       std::string (*type_of)(const std::string&),
                       std::string (*default_of)(const std::string&)) {
    std::string defs;
    for (const std::string& c : columns) {
        if (!defs.empty()) defs += ", ";
        defs += QuoteIdentifier(c) + " " + type_of(c) + " NOT NULL DEFAULT " + default_of(c);
    }
    return defs;
}

std::string Save1Type(const std::string& c) {
    return IsSave1Text(c) ? "TEXT" : "INTEGER";
}
std::string Save2Type(const std::string& c) {
    return c == "ID" || c == "Name" || c == "Type2" ? "TEXT" : "INTEGER";
}
std::string Save2Default(const std::string& c) {
    if (c == "ID") return "''";
    if (c == "Name" || c == "Type2") return "' '";
    return "0";
}

}  // namespace

std::vector<std::string> Save1Columns() {
    std::vector<std::string> c = {"ID",      "ZhiYe", "MainMap",    "SubMap",  "X",         "Y",
                                  "GoMain",  "GoSub", "GoX",        "GoY",     "HP",        "HpMax",
                                  "Mp",      "MpMax", "Dc",         "DcMax",   "Mc",        "McMax",
                                  "Df",      "DfMax", "Mf",         "MfMax",   "Nb",        "Acc",
                                  "DcSpeed", "XiHP",  "MaBi",       "zd",      "Luck",      "Heavy",
                                  "Level",   "Ex",    "LevelPoint", "SpPoint", "Direction", "Money",
                                  "Bank",    "NowMc", "Date",       "MapS",    "SP"};
    // With the 41 names above, this makes 101 columns.
    for (int i = 1; i <= 40; ++i) c.push_back("Et" + std::to_string(i));
    for (int i = 1; i <= 20; ++i) c.push_back("M" + std::to_string(i));
    return c;
}

std::vector<std::string> Save2Columns() {
    return {"ID",   "No",    "Name",    "Type", "Type2",   "Pic1", "Pic2",  "Hp",     "Mp",
            "Dc",   "DcMax", "DcSpeed", "Mc",   "McMax",   "Df",   "DfMax", "mf",     "mfMax",
            "Nb",   "xihp",  "mabi",    "zd",   "dzlevel", "luck", "Acc",   "Weight", "Money",
            "NdDc", "NdMc",  "NdLevel", "JP",   "SP",      "Ex"};
}

void CreateSaveTables(Connection& db) {
    db.Execute("CREATE TABLE Save1 (" + ColumnDefs(Save1Columns(), Save1Type, Save1Default) + ")");
    db.Execute("CREATE TABLE Save2 (" + ColumnDefs(Save2Columns(), Save2Type, Save2Default) + ")");
}

void WriteSaveTemplateFile(const std::filesystem::path& file) {
    // CREATE TABLE fails when the table exists, so the tables need an empty database.
    CreateEmptyDatabase(file);
    Connection db;
    db.Open(file, DbOpenMode::kExisting);
    CreateSaveTables(db);
}

bool WriteSaveTemplate(const std::filesystem::path& root) {
    WriteSaveTemplateFile(root / "date" / "Sk.dat");
    return true;
}

void WriteSaveFile(const std::filesystem::path& file, const DbFields& hero,
                   const std::vector<DbFields>& items) {
    if (file.has_parent_path() && !MakeFolders(file.parent_path())) {
        throw DbError("cannot make the folder of " + file.string());
    }
    // Names and marks grow together, so the nth value binds to the nth column; ID and No give two
    // names and "?, ?".
    auto insert = [](Connection& db, const char* table, const DbFields& fields) {
        std::string names, marks;
        std::vector<DbValue> values;
        for (const auto& [column, value] : fields) {
            names += (names.empty() ? "" : ", ") + QuoteIdentifier(column);
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        db.Execute(std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")",
                   values);
    };
    const std::filesystem::path bare = file.string() + ".new";
    WriteSaveTemplateFile(bare);
    {
        // The inner block ends the connection before the file is read back as plain bytes.
        Connection db;
        db.Open(bare, DbOpenMode::kExisting);
        // One transaction spares SQLite a separate commit for each of the 121 rows.
        db.BeginTrans();
        insert(db, "Save1", hero);
        // Every slot repeats the hero's first value, which is why ID has to lead the list.
        const DbValue id = hero.empty() ? DbValue(std::string()) : hero.front().second;
        for (int no = 1; no <= 120; ++no) {
            DbFields row = {{"ID", id}, {"No", no}};
            // Items past the 120th are not written; slots past the end of the list get only ID and
            // No.
            if (no <= static_cast<int>(items.size())) {
                const DbFields& item = items[static_cast<size_t>(no - 1)];
                row.insert(row.end(), item.begin(), item.end());
            }
            insert(db, "Save2", row);
        }
        db.CommitTrans();
    }
    std::optional<std::string> bytes = ReadWholeFile(bare);
    std::error_code ec;
    std::filesystem::remove(bare, ec);
    std::string header(20, '\0');
    // The header bytes count up from 1 to 20.
    for (int i = 0; i < 20; ++i) header[static_cast<size_t>(i)] = static_cast<char>(i + 1);
    if (!bytes || !WriteFileAtomic(file, header + *bytes)) {
        throw DbError("cannot write the save file " + file.string());
    }
}

void WriteNewSaveFile(const std::filesystem::path& file, const std::string& id,
                      const std::string& zhiye, int level) {
    WriteSaveFile(file, {{"ID", id}, {"ZhiYe", zhiye}, {"Level", level}}, {});
}

}  // namespace kz

/*
 * Builds SQLite files table by table. The overload taking a path makes the folder, opens the file
 * and passes the open connection to the other overload, which runs the SQL. CreateEmptyDatabase
 * prepares a fresh file without any table. A folder that cannot be made ends in a DbError.
 */
#include "mkdata/writers/sqlite_writer.h"

#include "mkdata/writers/folder.h"

namespace kz {

void WriteTable(Connection& db, const std::string& table, const std::vector<DbColumn>& columns,
                const std::vector<DbRow>& rows) {
    std::string defs, names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) {
            defs += ", ";
            names += ", ";
            marks += ", ";
        }
        // The name is quoted but the type goes into the SQL as it stands, so it must be valid
        // there.
        defs += QuoteIdentifier(columns[i].name) + " " + columns[i].type;
        names += QuoteIdentifier(columns[i].name);
        marks += "?";
    }
    db.BeginTrans();
    try {
        // SQLite rolls back schema changes too, so when a later row fails the old table and its
        // rows come back.
        db.Execute("DROP TABLE IF EXISTS " + QuoteIdentifier(table));
        db.Execute("CREATE TABLE " + QuoteIdentifier(table) + " (" + defs + ")");
        std::string insert =
            "INSERT INTO " + QuoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")";
        for (const DbRow& row : rows) {
            // Checked before binding, as the statement has exactly one mark per column. Throwing
            // here also takes the rollback path below.
            if (row.size() != columns.size()) {
                throw DbError("a row of " + table + " has " + std::to_string(row.size()) +
                              " values for " + std::to_string(columns.size()) + " columns");
            }
            db.Execute(insert, row);
        }
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

void WriteTable(const std::filesystem::path& file, const std::string& table,
                const std::vector<DbColumn>& columns, const std::vector<DbRow>& rows) {
    if (file.has_parent_path() && !MakeFolders(file.parent_path())) {
        throw DbError("cannot make the folder of " + file.string());
    }
    Connection db;
    db.Open(file, DbOpenMode::kCreate);
    WriteTable(db, table, columns, rows);
}

void CreateEmptyDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (file.has_parent_path() && !MakeFolders(file.parent_path())) {
        throw DbError("cannot make the folder of " + file.string());
    }
    Connection db;
    db.Open(file, DbOpenMode::kCreate);
    // SQLite writes nothing to a new file until something is stored; make it a real database.
    db.Execute("PRAGMA user_version = 1");
}

}  // namespace kz

// Database files of the sample game folder: tables of given columns filled with rows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/db.h"

namespace kz {

// One column: its name as the game spells it and its SQLite type ("INTEGER", "REAL",
// "TEXT").
struct DbColumn {
    std::string name;
    std::string type;
};

using DbRow = std::vector<DbValue>;

// Creates the table (replacing one of the same name) and inserts the rows in one
// transaction, every value bound. DbError on failure.
void WriteTable(Connection& db, const std::string& table, const std::vector<DbColumn>& columns,
                const std::vector<DbRow>& rows);

// Opens (creating the file and its folder when missing) and writes one table.
void WriteTable(const std::filesystem::path& file, const std::string& table,
                const std::vector<DbColumn>& columns, const std::vector<DbRow>& rows);

// Starts a database file afresh: removes an old file of that name, then creates it empty.
void CreateEmptyDatabase(const std::filesystem::path& file);

}  // namespace kz

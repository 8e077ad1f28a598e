// The save template "date\Sk.dat": the empty tables `Save1` and `Save2` whose column
// defaults leave no value Null in a new hero, and small save files for tests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"

namespace kz {

// The columns of `Save1` and `Save2`, in table order.
std::vector<std::string> Save1Columns();
std::vector<std::string> Save2Columns();

// Creates the two tables with their defaults on an open database.
void CreateSaveTables(Connection& db);

// Writes the template (a bare database without the save header).
void WriteSaveTemplateFile(const std::filesystem::path& file);

// Writes "date/Sk.dat" under the game folder.
bool WriteSaveTemplate(const std::filesystem::path& root);

// Columns of one row and their values.
using DbFields = std::vector<std::pair<std::string, DbValue>>;

// A save file behind the save header: the template's tables with one `Save1` row of the
// given columns (`ID` first; every other column its default) and 120 `Save2` rows, slot n
// holding the columns of items[n - 1] when there is one.
void WriteSaveFile(const std::filesystem::path& file, const DbFields& hero,
                   const std::vector<DbFields>& items);

// A save file of a new hero for tests and the sample folder: the template's tables with one
// `Save1` row (the hero's name, profession and level, every other column its default) and
// 120 empty `Save2` rows, behind the save header.
void WriteNewSaveFile(const std::filesystem::path& file, const std::string& id,
                      const std::string& zhiye, int level = 1);

}  // namespace kz

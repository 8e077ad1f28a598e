// The save template "date\Sk.dat": the empty tables `Save1` and `Save2` whose column
// defaults leave no value Null in a new hero, and small save files for tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kz {

class Connection;

// The columns of `Save1` and `Save2`, in table order.
std::vector<std::string> Save1Columns();
std::vector<std::string> Save2Columns();

// Creates the two tables with their defaults on an open database.
void CreateSaveTables(Connection& db);

// Writes the template (a bare database without the save header).
void WriteSaveTemplateFile(const std::filesystem::path& file);

// Writes "date/Sk.dat" under the game folder.
bool WriteSaveTemplate(const std::filesystem::path& root);

// A save file of a new hero for tests and the sample folder: the template's tables with one
// `Save1` row (the hero's name, profession and level, every other column its default) and
// 120 empty `Save2` rows, behind the save header.
void WriteNewSaveFile(const std::filesystem::path& file, const std::string& id,
                      const std::string& zhiye, int level = 1);

}  // namespace kz

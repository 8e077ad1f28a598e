// The sample monster database "Date\Mon\76.dat": the tables Mon1, Mon2 and Mon3, one row per
// monster kind, with drop lists that name items of the sample item table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// One row of a monster table, with the table's columns.
struct SampleMonster {
    std::string MonName;
    int32_t Pic = 1;
    std::string Wav;
    int32_t Hp = 10, Dc = 1, DcMax = 2, Df = 0, DfMax = 0, mf = 0, MfMax = 0, Nb = 0, Ex = 10;
    int32_t Eye = 5, Type = 1, ActType = 0, XiHP = 0, MaBi = 0, zd = 0;
    int32_t DcSpeed = 8, StepSpeed = 4, DcSleep = 20;
    int32_t R = 255, G = 255, B = 255, A = 255, Event = 0;
    std::string Items;  // "chance/name " tokens
};

// The kinds of one difficulty (1..3): the same names on every difficulty, stronger later.
std::vector<SampleMonster> SampleMonsters(int32_t level);
// The picture sets the sample kinds use (each has a monster pack), and the spirit's set 83.
std::vector<int32_t> SampleMonsterSets();
// The sound stems of the sample kinds.
std::vector<std::string> SampleMonsterSounds();

// Writes one monster table (replacing it) into the database file.
void WriteMonsterTable(const std::filesystem::path& file, int32_t level,
                       const std::vector<SampleMonster>& rows);

// Writes "date/Mon/76.dat" with Mon1..Mon3 under the game folder.
bool WriteMonsters(const std::filesystem::path& root);

}  // namespace kz

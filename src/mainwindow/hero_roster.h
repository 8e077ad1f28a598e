// The hero roster of the start menu: creating a hero in a new save file with his starting
// values and robe, and deleting a hero's save file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kz {

// The starting attributes of a profession, as written into the new `Save1` row.
struct StartingValues {
    std::string_view zhiye;
    int32_t hp, mp, dc, dc_max, mc, mc_max, df, df_max, mf, mf_max, heavy;
};
// The row of a profession; nullptr for any other text.
const StartingValues* StartingValuesOf(std::string_view zhiye);

// Why a hero could not be created, in the order the checks run.
enum class CreateCheck {
    kOk,
    kEmptyName,    // "角色名称不能为空！"
    kNotChinese,   // "角色名只能用中文"
    kExists,       // "这个角色已经存在"
    kNoProfession  // "请选择一个职业"
};
// The message of a refused check ("" for kOk).
std::string_view CreateCheckText(CreateCheck check);

// The checks of a new hero's name and profession against the hero list and the save
// folder (an existing file of the name, letter case ignored, counts as an existing hero).
CreateCheck CheckNewHero(std::string_view name, std::string_view zhiye);

// Writes the save file of a new hero: the template "date\Sk.dat" is copied under a
// temporary name in the save folder, filled and renamed to "Save\<name>.kzs" only when
// complete; an existing file of that name is never replaced. Returns "" or the reason.
std::string WriteNewHero(std::string_view name, std::string_view zhiye);

// The Click of `Command1`: checks, creates and lists the hero, or tells why not.
void CreateHeroClick();

// The Click of `Command3`: asks, then deletes the selected hero's file and list entry.
void DeleteHeroClick();

// The question asked before a hero is deleted.
std::string DeleteQuestion(std::string_view name);

}  // namespace kz

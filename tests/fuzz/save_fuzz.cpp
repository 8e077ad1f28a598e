// Save files: the hero list and the load of one file, and a save of the hero it gave.
#include "fuzz_support.h"
#include "platform/db/db.h"
#include "world/hero_list.h"
#include "world/save_file.h"
#include "world/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    fuzz::PutFile("Save/张三.kzs", fuzz::Text(data, size));
    const std::filesystem::path file = fuzz::GameFolder() / "Save" / "张三.kzs";
    ResetWorldState();
    ListSaves();
    SavedHero saved;
    try {
        saved = LoadSaveFile(file, "张三");
    } catch (const SaveError&) {
        return 0;
    } catch (const DbError&) {
        return 0;
    }
    Hero = saved.hero;
    GoPoint = saved.go_point;
    MainMap = saved.main_map;
    SubMap = saved.sub_map;
    HeroSaveFile = file;
    if (!SaveGame()) return 0;
    // What a save wrote is read again.
    try {
        const SavedHero again = LoadSaveFile(file, "张三");
        if (again.hero.Money != Hero.Money ||
            again.hero.ItemSlots[120].Name != Hero.ItemSlots[120].Name)
            fuzz::Broken("a saved hero reads back otherwise");
    } catch (const std::exception& e) {
        fuzz::Broken(std::string("a saved hero cannot be read again: ") + e.what());
    }
    return 0;
}

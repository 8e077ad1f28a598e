// SaveGame of a full hero (one Save1 row, 120 Save2 rows) with the whole bracket, the read
// of that hero through the bracket, beside the cost of copying the save file once.
#include <stdlib.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "mkdata/writers/items.h"
#include "mkdata/writers/save_template.h"
#include "platform/files/paths.h"
#include "world/item_creation.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

// A game folder with the item table and a hero whose every slot holds an item.
struct SaveBenchFolder {
    SaveBenchFolder() {
        char name[] = "/tmp/kz-savebench-XXXXXX";
        dir = mkdtemp(name);
        SetProgramFolder(dir);
        WriteItemTable(dir / "date" / "Mon" / "74.dat", SampleItems());
        file = dir / "Save" / "张三.kzs";
        WriteNewSaveFile(file, "张三", "战士", 12);
        ClearPathCache();
        ResetWorldState();
        Hero.ID = "张三";
        HeroSaveFile = file;  // not the file of a hero another benchmark loaded
        const ItemRec sword = *ReadItemRow("铁剑");
        for (int i = 1; i <= kItemSlotCount; ++i) Hero.ItemSlots[i] = sword;
        for (int i = 1; i <= kSkillTextCount; ++i) Hero.M[i] = "F12";
    }
    ~SaveBenchFolder() {
        SetProgramFolder({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, file;
};

void BM_SaveGame(benchmark::State& state) {
    SaveBenchFolder folder;
    for (auto _ : state) {
        MessageLines[1].Life = 0;
        SaveGame();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.file));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadSaveFile(benchmark::State& state) {
    SaveBenchFolder folder;
    SaveGame();
    for (auto _ : state) benchmark::DoNotOptimize(LoadSaveFile(folder.file, "张三"));
}
BENCHMARK(BM_LoadSaveFile)->Unit(benchmark::kMillisecond);

void BM_CopySaveFile(benchmark::State& state) {
    SaveBenchFolder folder;
    SaveGame();
    const std::filesystem::path copy = folder.dir / "copy.kzs";
    for (auto _ : state) {
        std::filesystem::copy_file(folder.file, copy,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_CopySaveFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kz

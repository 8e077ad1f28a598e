// LoadMainMap's reading of a full main map (30 sub-maps of 200 by 200 cells), against the
// time to read the same bytes from disk alone.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/map_items.h"
#include "display/map_loader.h"
#include "mkdata/writers/gbk_text.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

#include "guard.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMain = 9;

// A main map of 30 full sub-maps in a temporary folder of this run's own (another run at
// the same time has its own), made once and removed when the run ends.
struct MapBenchFolder {
    MapBenchFolder() {
        std::string name = (fs::temp_directory_path() / "kz-mapbench-XXXXXX").string();
        dir = mkdtemp(name.data());
        kz::WriteGbkText(dir / "map" / "9.Mxx", "30\r\n");
        for (int s = 1; s <= 30; ++s) {
            std::string text = "\"荒野" + std::to_string(s) + "\",200,200\r\n";
            for (int x = 1; x <= 200; ++x) {
                for (int y = 1; y <= 200; ++y) {
                    const int n = (x * 7 + y * 3) % 12 + 1;
                    text += std::to_string(n);
                    if ((x + y) % 9 == 0) {
                        text += ",10002,2,\r\n";
                    } else if (x == 1 || y == 1 || x == 200 || y == 200) {
                        text += ",10001,0,\r\n";
                    } else if ((x * y) % 97 == 0) {
                        text += ",,M鸡,\r\n";
                    } else {
                        text += ",,,\r\n";
                    }
                }
            }
            text += "#END\r\n";
            kz::WriteGbkText(dir / "map" / kz::SubMapFileName(kMain, s), text);
        }
    }
    ~MapBenchFolder() { fs::remove_all(dir); }
    fs::path dir;
};

const fs::path& BenchFolder() {
    static const MapBenchFolder folder;
    return folder.dir;
}

void SetUpWorld() {
    kz::SetProgramFolder(BenchFolder());
    kz::MonKinds.Redim(1);
    kz::MonKindCount = 1;
    kz::MonKinds[1].MonName = "鸡";
    kz::MonKinds[1].Hp = 10;
}

void BM_ReadMainMap(benchmark::State& state) {
    SetUpWorld();
    // The sub-maps hold more spawn markers than a sub-map keeps, which the loader tells in a
    // box each time; answered at once.
    kz::SetMessageBoxHook([](const kz::MsgBoxRequest&) { return kz::kMsgOk; });
    for (auto _ : state) {
        kz::ReadMainMap(kMain);
        benchmark::DoNotOptimize(kz::MapWidth[30]);
    }
    kz::bench::GuardRun();
}
BENCHMARK(BM_ReadMainMap)->Unit(benchmark::kMillisecond);

// The same 31 files read into memory and nothing more.
void BM_ReadMainMapBytes(benchmark::State& state) {
    SetUpWorld();
    for (auto _ : state) {
        size_t total = kz::ReadWholeFile(kz::ProgramPath("map\\9.Mxx"))->size();
        for (int s = 1; s <= 30; ++s) {
            total +=
                kz::ReadWholeFile(kz::ProgramPath("map\\" + kz::SubMapFileName(kMain, s)))->size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadMainMapBytes)->Unit(benchmark::kMillisecond);

// The same files split into cells, read from memory, without storing them.
void BM_SplitMainMap(benchmark::State& state) {
    SetUpWorld();
    // Filled before the timed loop, so disk time does not count in the splitting.
    std::vector<std::string> files;
    for (int s = 1; s <= 30; ++s) {
        files.push_back(
            *kz::ReadWholeFile(kz::ProgramPath("map\\" + kz::SubMapFileName(kMain, s))));
    }
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& bytes : files) {
            kz::MapItems items(bytes);
            for (int i = 0; i < 3; ++i) items.Next();
            // The files are written with x outside and y inside, so each call of ReadCells takes
            // the 200 cells of one x. The #END line is not reached.
            for (int x = 0; x < 200; ++x) {
                items.ReadCells(
                    200, [&](std::string_view floor) { total += floor.size(); },
                    [&](const std::string_view layer[4]) {
                        total += layer[0].size() + layer[2].size();
                    });
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SplitMainMap)->Unit(benchmark::kMillisecond);

}  // namespace

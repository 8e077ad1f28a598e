// The monster table: the kinds of every difficulty read from the monster database, then the
// sample town played with the kinds of difficulty 1 (the sample maps spawn them by name).
#include "fuzz_support.h"
#include "fuzz_world.h"
#include "world/monster_table.h"
#include "world/state.h"
#include "world/submap_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    fuzz::PrepareWorld();
    fuzz::PutFile("date/Mon/76.dat", fuzz::Text(data, size));
    for (int32_t level = 1; level <= 3; ++level) {
        if (!LoadMonKinds(level)) continue;
        for (int32_t i = 1; i <= MonKindCount; ++i) {
            if (FindMonKind(MonKinds[i].MonName) < 1) fuzz::Broken("a kind not found by its name");
        }
    }
    // The woods of main map 1 hold the sample's monsters.
    fuzz::UntilTheGameEnds([&] {
        fuzz::EnterWorld(static_cast<uint32_t>(size));
        EnterSubMap(2);
        fuzz::PlayFrames(40);
    });
    return 0;
}

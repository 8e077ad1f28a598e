// The NPC table: every sample NPC talked to on its sub-map, its script run from the table
// the input holds, its links clicked, a few frames played.
#include "fuzz_support.h"
#include "fuzz_world.h"
#include "mkdata/writers/npcs.h"
#include "script/script_runner.h"
#include "world/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    fuzz::PrepareWorld();
    fuzz::PutFile("date/Mon/75.dat", fuzz::Text(data, size));
    fuzz::UntilTheGameEnds([&] {
        fuzz::EnterWorld(static_cast<uint32_t>(size));
        for (const SampleNpc& npc : SampleNpcs()) {
            if (MapNames.InRange(SubMap)) MapNames[SubMap] = npc.map;
            RunNpcScript(npc.NpcCode);
            fuzz::ClickLinks();
        }
        fuzz::PlayFrames(4);
    });
    return 0;
}

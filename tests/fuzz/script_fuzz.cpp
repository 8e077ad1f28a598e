// The script runner: a script text run from its first line in the sample town (as an NPC's
// script, a sub-map's entry script and a command-box line all are), its links clicked, then
// a few frames of the rules on the world it left.
#include "fuzz_support.h"
#include "fuzz_world.h"
#include "script/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    const std::string text(fuzz::Text(data, size));
    fuzz::UntilTheGameEnds([&] {
        fuzz::EnterWorld(seed);
        RunScript(text, 1);
        fuzz::ClickLinks();
        fuzz::PlayFrames(8);
        RunScript(text, 0);  // the same text as an entry script
        fuzz::PlayFrames(8);
    });
    return 0;
}

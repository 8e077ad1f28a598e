// Map files: a sub-map file read as the first sub-map of main map 1 and entered, and the
// same bytes read as the count file of main map 2.
#include "display/map_loader.h"
#include "fuzz_support.h"
#include "fuzz_world.h"
#include "world/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    fuzz::PrepareWorld();
    fuzz::PutFile("map/0101.map", fuzz::Text(data, size));
    fuzz::PutFile("map/2.Mxx", fuzz::Text(data, size));
    fuzz::UntilTheGameEnds([&] {
        fuzz::EnterWorld(static_cast<uint32_t>(size));  // reads main map 1, enters sub-map 1
        for (int32_t s = 1; s <= kSubMapCount; ++s) {
            if (MapWidth[s] < 0 || MapWidth[s] > kMapSize || MapHeight[s] < 0 ||
                MapHeight[s] > kMapSize) {
                fuzz::Broken("a sub-map size outside 0..200");
            }
        }
        fuzz::PlayFrames(4);
        ReadMainMap(2);
    });
    return 0;
}

// Map files: a sub-map file read as the first sub-map of main map 1 and entered, and the
// same bytes read as the count file of main map 2. The file's items, split from its bytes,
// must be those of the file decoded at once and split by the plain rules.
#include <algorithm>
#include <string>
#include <vector>

#include "../display/map_items_reference.h"
#include "display/map_items.h"
#include "display/map_loader.h"
#include "fuzz_support.h"
#include "fuzz_world.h"
#include "world/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> items;
    MapItems split(bytes);
    while (!split.Eof()) items.emplace_back(split.Next());
    if (items != SplitOfDecodedText(bytes)) fuzz::Broken("the split of the bytes differs");
    // Cell by cell, as the loader reads them: the same items, the last cell padded with empty
    // ones.
    std::vector<std::string> by_cells;
    MapItems cells(bytes);
    while (!cells.Eof()) {
        std::string_view four[4];
        cells.NextFour(four);
        by_cells.insert(by_cells.end(), four, four + 4);
    }
    if (by_cells.size() < items.size() ||
        !std::equal(items.begin(), items.end(), by_cells.begin()) ||
        std::any_of(by_cells.begin() + static_cast<std::ptrdiff_t>(items.size()), by_cells.end(),
                    [](const std::string& item) { return !item.empty(); })) {
        fuzz::Broken("the split by cells differs");
    }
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

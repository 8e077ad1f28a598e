/*
 * Turns the sample world's sub-maps into files: a count file for a main map, then a text file and
 * a small picture for each sub-map. WriteMaps fetches the sub-maps of one main map at a time and
 * hands them to WriteMainMap, which takes the text from SubMapFileText and colours the picture
 * cell by cell. Text and picture both rely on the cells being stored column by column.
 */
#include "mkdata/writers/maps.h"

#include <cstdio>
#include <cstdlib>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/gbk_text.h"
#include "mkdata/writers/gif.h"
#include "mkdata/writers/map_shapes.h"
#include "mkdata/writers/pictures.h"
#include "mkdata/writers/sample_world.h"

namespace kz {
namespace {

// A cell on the minimap: ways and gates light, walls and trees dark, people and monsters
// marked, the ground in the colour of its floor.
CanvasColor MinimapColor(const SampleCell& c) {
    // The target is tested first because a portal cell also has an object and a marker, which
    // would otherwise decide its colour.
    if (!c.target.empty()) return MakeRgb(120, 220, 255);
    if (c.marker.starts_with("N")) return MakeRgb(250, 230, 60);
    if (c.marker.starts_with("M")) return MakeRgb(230, 70, 60);
    // Both blocking marks end here, so the floor under a wall or tree does not show. Waves keep
    // the blue of open water.
    if (c.marker == "0" || c.marker == "0-") {
        return c.object == ObjectCode(objects::kWaves) ? MakeRgb(40, 80, 170)
                                                       : MakeRgb(110, 80, 60);
    }
    switch (std::atoi(c.floor.c_str())) {
        case floors::kDirt:
        case floors::kPlanks:
            return MakeRgb(190, 160, 110);
        case floors::kFlagstones:
        case floors::kStreet:
            return MakeRgb(180, 180, 185);
        case floors::kRedRock:
            return MakeRgb(150, 90, 60);
        case floors::kCave:
        case floors::kDarkCave:
            return MakeRgb(95, 90, 100);
        case floors::kBeach:
        case floors::kDesert:
            return MakeRgb(220, 200, 140);
        case floors::kWater:
            return MakeRgb(40, 80, 170);
        default:
            return MakeRgb(90, 170, 90);
    }
}

}  // namespace

std::string SubMapFileText(const SampleSubMap& sub) {
    std::string text =
        ItemLine({QuoteItem(sub.name), std::to_string(sub.width), std::to_string(sub.height)});
    // Cells go out in stored order, down column 1 first, and the script follows the last cell.
    for (const SampleCell& c : sub.cells) text += ItemLine({c.floor, c.object, c.marker, c.target});
    for (const std::string& line : sub.script) text += ItemLine({QuoteItem(line)});
    return text;
}

bool WriteMainMap(const std::filesystem::path& root, int32_t m,
                  const std::vector<SampleSubMap>& subs) {
    const std::filesystem::path folder = root / "map";
    bool ok =
        WriteGbkText(folder / (std::to_string(m) + ".Mxx"), std::to_string(subs.size()) + "\r\n");
    for (size_t i = 0; i < subs.size(); ++i) {
        char stem[8];
        // Sub-maps are numbered from 1: main map 2 and i = 0 give "0201".
        std::snprintf(stem, sizeof stem, "%02d%02d", m, static_cast<int>(i + 1));
        const SampleSubMap& sub = subs[i];
        // Once a write has failed, the remaining writes of this main map are skipped.
        ok = ok && WriteGbkText(folder / (std::string(stem) + ".map"), SubMapFileText(sub));
        Canvas mini(sub.width * 5, sub.height * 5);
        for (int x = 1; x <= sub.width; ++x) {
            for (int y = 1; y <= sub.height; ++y) {
                // Cell (3, 2) fills pixels 10 to 14 across and 5 to 9 down. The index repeats the
                // formula of At, which is not const and cannot be called on sub.
                FillRect(
                    mini, (x - 1) * 5, (y - 1) * 5, 5, 5,
                    MinimapColor(sub.cells[static_cast<size_t>((x - 1) * sub.height + (y - 1))]));
            }
        }
        // A minimap may be any picture the system loader read: the deepest sub-maps' are
        // GIFs, the others bitmaps.
        const std::filesystem::path mini_file = folder / (std::string(stem) + ".dat");
        ok = ok && (i + 1 == subs.size() ? WriteGif(mini_file, mini) : WriteBmp24(mini_file, mini));
    }
    return ok;
}

bool WriteMaps(const std::filesystem::path& root) {
    bool ok = true;
    // The call stands before && so that a failed main map does not keep the later ones from being
    // written.
    for (int32_t m = 1; m <= kSampleMainMaps; ++m)
        ok = WriteMainMap(root, m, SampleMainMap(m)) && ok;
    return ok;
}

}  // namespace kz

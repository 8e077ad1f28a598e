/*
 * Fills in the cells of a sub-map held in memory, so that a layout can be composed from simple
 * shapes. Walled makes the grid with its border, and the other shapes overwrite cells of it, so
 * later calls win where shapes overlap. Most object shapes go through PutObject, which drops cells
 * outside the map. Woodland comes after the other shapes, because it looks for cells that are
 * still empty.
 */
#include "mkdata/writers/map_shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

// Cells count from 1, so x = width and y = height are still on the map. At computes its index
// without this test.
bool Inside(const SampleSubMap& s, int32_t x, int32_t y) {
    return x >= 1 && y >= 1 && x <= s.width && y <= s.height;
}

}  // namespace

SampleSubMap Walled(const char* name, int32_t w, int32_t h, int32_t floor, int32_t wall) {
    // The cells are allocated up front because At indexes straight into them.
    SampleSubMap s{name, w, h, std::vector<SampleCell>(static_cast<size_t>(w * h)), {}};
    for (int32_t x = 1; x <= w; ++x) {
        for (int32_t y = 1; y <= h; ++y) {
            SampleCell& c = s.At(x, y);
            c.floor = std::to_string(floor);
            if (x == 1 || y == 1 || x == w || y == h) {
                c.object = ObjectCode(wall);
                c.marker = "0";
            }
        }
    }
    return s;
}

// Pads to four digits behind the sheet digit: 37 gives "10037".
std::string ObjectCode(int32_t n) {
    char text[8];
    std::snprintf(text, sizeof text, "1%04d", n);
    return text;
}

// Fixed widths let the text be split by position: main map 1, sub-map 2, cell (30, 45) gives
// "010200300045".
std::string Target(int32_t main_map, int32_t sub_map, int32_t x, int32_t y) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%04d%04d", main_map, sub_map, x, y);
    return text;
}

std::string TargetHere(int32_t sub_map, int32_t x, int32_t y) {
    char text[16];
    std::snprintf(text, sizeof text, "ME%02d%04d%04d", sub_map, x, y);
    return text;
}

// Replaces object and marker but keeps floor and target. Ignoring outside cells lets a shape run
// over the map's edge.
void PutObject(SampleSubMap& s, int32_t x, int32_t y, int32_t object, const char* mark) {
    if (!Inside(s, x, y)) return;
    s.At(x, y).object = ObjectCode(object);
    s.At(x, y).marker = mark;
}

void Tree(SampleSubMap& s, int32_t x, int32_t y) {
    PutObject(s, x, y, objects::kTree, "0-");
}

void Rock(SampleSubMap& s, int32_t x, int32_t y) {
    PutObject(s, x, y, objects::kRock, "0-");
}

void Flowers(SampleSubMap& s, int32_t x, int32_t y) {
    PutObject(s, x, y, objects::kFlowers, "1");
}

void Floor(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t floor) {
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            if (Inside(s, x, y)) s.At(x, y).floor = std::to_string(floor);
        }
    }
}

void Block(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t object,
           const char* mark) {
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) PutObject(s, x, y, object, mark);
    }
}

void Water(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Floor(s, x0, y0, x1, y1, floors::kWater);
    Block(s, x0, y0, x1, y1, objects::kWaves, "0-");
}

void House(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The roof stops at y1 - 1, leaving row y1 to the front wall. The door comes last because it
    // replaces a wall cell: x0 = 4 and x1 = 9 put it at column 6.
    Block(s, x0, y0, x1, y1 - 1, objects::kRoof, "0");
    Block(s, x0, y1, x1, y1, objects::kHouseWall, "0");
    PutObject(s, (x0 + x1) / 2, y1, objects::kDoor, "0");
}

void FenceRow(SampleSubMap& s, int32_t x0, int32_t x1, int32_t y, std::vector<int32_t> gates) {
    for (int32_t x = x0; x <= x1; ++x) {
        if (std::find(gates.begin(), gates.end(), x) == gates.end())
            PutObject(s, x, y, objects::kFence, "0-");
    }
}

void FenceColumn(SampleSubMap& s, int32_t x, int32_t y0, int32_t y1, std::vector<int32_t> gates) {
    for (int32_t y = y0; y <= y1; ++y) {
        if (std::find(gates.begin(), gates.end(), y) == gates.end())
            PutObject(s, x, y, objects::kFence, "0-");
    }
}

// Set 7 gives "N", the name and "1007". The cell must be on the map, as At is used directly.
void Npc(SampleSubMap& s, int32_t x, int32_t y, const char* name, int32_t set) {
    char text[64];
    std::snprintf(text, sizeof text, "N%s1%03d", name, set);
    s.At(x, y).object.clear();
    s.At(x, y).marker = text;
}

void Spawn(SampleSubMap& s, int32_t x, int32_t y, const char* kind) {
    s.At(x, y).object.clear();
    s.At(x, y).marker = std::string("M") + kind;
}

void Spawns(SampleSubMap& s, const std::vector<std::pair<int32_t, int32_t>>& cells,
            const std::vector<const char*>& kinds) {
    size_t k = 0;
    // Kinds repeat in order: five cells and two kinds give A B A B A. The list of kinds must not
    // be empty, since its size is the divisor.
    for (const auto& [x, y] : cells) Spawn(s, x, y, kinds[k++ % kinds.size()]);
}

void Portal(SampleSubMap& s, int32_t x, int32_t y, const std::string& target) {
    PutObject(s, x, y, objects::kPortal, "1");
    s.At(x, y).target = target;
}

void Woodland(SampleSubMap& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t count,
              int32_t object, const std::vector<std::pair<int32_t, int32_t>>& keep_free) {
    // Seeding from the corners gives the same rectangle the same layout on each run.
    uint32_t seed = static_cast<uint32_t>(x0 * 7919 + y0 * 104729 + x1 * 31 + y1);
    auto next = [&seed](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are taken because the low bits of such a generator repeat after short
        // periods.
        return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(n));
    };
    auto near_kept = [&](int32_t x, int32_t y) {
        for (const auto& [kx, ky] : keep_free) {
            if (std::abs(kx - x) <= 1 && std::abs(ky - y) <= 1) return true;
        }
        return false;
    };
    // The limit of 20 tries per object ends the loop in a crowded rectangle, which then gets fewer
    // than count.
    for (int32_t placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
        const int32_t x = x0 + next(x1 - x0 + 1), y = y0 + next(y1 - y0 + 1);
        const SampleCell& c = s.At(x, y);
        if (!c.object.empty() || !c.marker.empty() || !c.target.empty() || near_kept(x, y))
            continue;
        PutObject(s, x, y, object, "0-");
        ++placed;
    }
}

}  // namespace kz

/*
 * Stores the text grids of the sub-maps in one flat vector and makes a grid when it is first
 * written. Reads never allocate; Clear moves grids to a spare list, from which Writable takes
 * before it allocates.
 */
#include "world/map_grids.h"

namespace kz {

SubMapTexts::SubMapTexts(int layers, std::string outside)
    : layers_(layers),
      outside_(std::move(outside)),
      grids_(static_cast<size_t>((kSubMapCount + 1) * layers)) {}

const TextGrid* SubMapTexts::Grid(int layer, int sub) const {
    if (layer < 1 || layer > layers_ || sub < 0 || sub > kSubMapCount) return nullptr;
    // With 4 layers, sub-map 2 and layer 3 give index 2 * 4 + 3 - 1 = 10.
    return grids_[static_cast<size_t>(sub * layers_ + layer - 1)].get();
}

const std::string& SubMapTexts::Get(int layer, int sub, long x, long y) const {
    if (!TextGrid::InRange(x, y) || layer < 1 || layer > layers_) return outside_;
    static const std::string kEmpty;
    const TextGrid* grid = Grid(layer, sub);
    return grid ? grid->Get(x, y) : kEmpty;
}

void SubMapTexts::Set(int layer, int sub, long x, long y, std::string_view text) {
    if (!TextGrid::InRange(x, y)) return;
    // A missing grid already reads as empty, so no grid is made for this.
    if (text.empty() && Grid(layer, sub) == nullptr) return;
    if (TextGrid* grid = Writable(layer, sub)) grid->Set(x, y, text);
}

TextGrid* SubMapTexts::Writable(int layer, int sub) {
    if (layer < 1 || layer > layers_ || sub < 0 || sub > kSubMapCount) return nullptr;
    auto& grid = grids_[static_cast<size_t>(sub * layers_ + layer - 1)];
    if (!grid && !spare_.empty()) {
        grid = std::move(spare_.back());
        spare_.pop_back();
        grid->Clear();
    }
    if (!grid) grid = std::make_unique<TextGrid>();
    return grid.get();
}

void SubMapTexts::Clear() {
    for (auto& grid : grids_) {
        // The move leaves a null pointer, which Get reads as empty.
        if (grid) spare_.push_back(std::move(grid));
    }
}

}  // namespace kz

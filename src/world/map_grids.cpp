#include "world/map_grids.h"

namespace kz {

SubMapTexts::SubMapTexts(int layers, std::string outside)
    : layers_(layers),
      outside_(std::move(outside)),
      pool_(std::make_shared<TextPool>()),
      grids_(static_cast<size_t>((kSubMapCount + 1) * layers)) {}

const TextGrid* SubMapTexts::Grid(int layer, int sub) const {
    if (layer < 1 || layer > layers_ || sub < 0 || sub > kSubMapCount) return nullptr;
    return grids_[static_cast<size_t>(sub * layers_ + layer - 1)].get();
}

const std::string& SubMapTexts::Get(int layer, int sub, long x, long y) const {
    if (!TextGrid::InRange(x, y) || layer < 1 || layer > layers_) return outside_;
    static const std::string kEmpty;
    const TextGrid* grid = Grid(layer, sub);
    return grid ? grid->Get(x, y) : kEmpty;
}

void SubMapTexts::Set(int layer, int sub, long x, long y, std::string_view text) {
    if (layer < 1 || layer > layers_ || sub < 0 || sub > kSubMapCount) return;
    if (!TextGrid::InRange(x, y)) return;
    auto& grid = grids_[static_cast<size_t>(sub * layers_ + layer - 1)];
    if (!grid) {
        if (text.empty()) return;
        grid = std::make_unique<TextGrid>(pool_);
    }
    grid->Set(x, y, text);
}

TextGrid* SubMapTexts::Writable(int layer, int sub) {
    if (layer < 1 || layer > layers_ || sub < 0 || sub > kSubMapCount) return nullptr;
    auto& grid = grids_[static_cast<size_t>(sub * layers_ + layer - 1)];
    if (!grid) grid = std::make_unique<TextGrid>(pool_);
    return grid.get();
}

void SubMapTexts::Clear() {
    // The grids are emptied, not freed: the next main map fills them again, and room freed
    // and taken anew would be mapped in page by page.
    for (auto& grid : grids_) {
        if (grid) grid->Clear();
    }
    pool_->Clear();
}

}  // namespace kz

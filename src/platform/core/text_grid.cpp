#include "platform/core/text_grid.h"

namespace kz {

uint32_t TextPool::Intern(std::string_view text) {
    if (text.empty()) return 0;
    auto found = ids_.find(text);
    if (found != ids_.end()) return found->second;
    auto id = static_cast<uint32_t>(texts_.size());
    texts_.emplace_back(text);
    ids_.emplace(texts_.back(), id);
    return id;
}

void TextPool::Clear() {
    texts_.resize(1);
    ids_.clear();
}

TextGrid::TextGrid(std::shared_ptr<TextPool> pool)
    : pool_(std::move(pool)), cells_(static_cast<size_t>(kSize) * kSize, 0) {}

const std::string& TextGrid::Get(long x, long y) const {
    if (!InRange(x, y)) return pool_->Text(0);
    return pool_->Text(cells_[static_cast<size_t>((y - 1) * kSize + (x - 1))]);
}

void TextGrid::Set(long x, long y, std::string_view text) {
    if (!InRange(x, y)) return;
    cells_[static_cast<size_t>((y - 1) * kSize + (x - 1))] = pool_->Intern(text);
}

void TextGrid::Clear() { std::fill(cells_.begin(), cells_.end(), 0); }

}  // namespace kz

#include "platform/core/text_grid.h"

#include <algorithm>

namespace kz {

uint32_t TextPool::InternAnew(std::string_view text) {
    uint32_t id;
    if (auto found = ids_.find(text); found != ids_.end()) {
        id = found->second;
    } else {
        id = static_cast<uint32_t>(texts_.size());
        texts_.emplace_back(text);
        ids_.emplace(texts_.back(), id);
    }
    if (text.size() <= kPackedBytes) {
        const uint64_t key = PackedKey(text);
        recent_[RecentSlot(key)] = {key, id};
    }
    return id;
}

void TextPool::Clear() {
    texts_.resize(1);
    ids_.clear();
    recent_.fill({});
}

TextGrid::TextGrid(std::shared_ptr<TextPool> pool)
    : pool_(std::move(pool)), cells_(static_cast<size_t>(kSize) * kSize, 0) {}

void TextGrid::Clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
}

}  // namespace kz

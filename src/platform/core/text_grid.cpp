/*
 * Gives each distinct text a 16-bit number and finds it again through a hash table with linear
 * probing. The inline look-ups try the first two slots; NumberAnew probes on to a free slot and
 * adds the text if it is missing. It also renumbers the texts when the numbers run out and doubles
 * the slots when they fill up.
 */
#include "platform/core/text_grid.h"

#include <algorithm>
#include <functional>

namespace kz {

TextGrid::TextGrid() : cells_(static_cast<size_t>(kSize) * kSize, 0) {
    texts_.emplace_back();
    ResetSlots(kFirstSlots);
}

void TextGrid::ResetSlots(size_t count) {
    slots_.assign(count, Slot{});
    // A count of 128 has 7 trailing zero bits, so the shift is 57 and HomeSlot keeps the top 7
    // bits, 0 to 127.
    slot_shift_ = 64 - std::countr_zero(count);
    used_slots_ = 0;
}

uint64_t TextGrid::KeyOf(std::string_view text) {
    if (text.size() <= kPackedBytes) return PackedKey(text);
    return std::hash<std::string_view>{}(text) | (uint64_t{0xFF} << 56);
}

void TextGrid::AddSlot(uint64_t key, Id id) {
    const size_t mask = slots_.size() - 1;
    size_t at = HomeSlot(key);
    while (slots_[at].key != 0) at = (at + 1) & mask;
    slots_[at] = {key, id};
    ++used_slots_;
}

TextGrid::Id TextGrid::NumberAnew(std::string_view text) {
    const bool packed = text.size() <= kPackedBytes;
    const uint64_t key = KeyOf(text);
    const size_t mask = slots_.size() - 1;
    for (size_t at = HomeSlot(key); slots_[at].key != 0; at = (at + 1) & mask) {
        // A packed key holds the whole text, so equal keys are enough; two long texts may share a
        // hash and are compared.
        if (slots_[at].key == key && (packed || texts_[slots_[at].id] == text)) {
            return slots_[at].id;
        }
    }
    if (texts_.size() == kIds) ForgetUnusedTexts();
    const auto id = static_cast<Id>(texts_.size());
    texts_.emplace_back(text);
    // Counting the new text beforehand keeps half of the slots free, so a probe ends at a free
    // one.
    if ((used_slots_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        ResetSlots(old.size() * 2);
        for (const Slot& slot : old) {
            if (slot.key != 0) AddSlot(slot.key, slot.id);
        }
    }
    AddSlot(key, id);
    return id;
}

void TextGrid::ForgetUnusedTexts() {
    // At most one text per cell is in use, fewer than the numbers there are.
    std::vector<Id> renumbered(texts_.size(), 0);
    std::vector<std::string> kept(1);
    for (Id& cell : cells_) {
        if (cell != 0 && renumbered[cell] == 0) {
            renumbered[cell] = static_cast<Id>(kept.size());
            // The text is moved out, so an old number is taken once; later cells with that number
            // find the new one in renumbered.
            kept.push_back(std::move(texts_[cell]));
        }
        cell = renumbered[cell];
    }
    texts_ = std::move(kept);
    ResetSlots(slots_.size());
    for (size_t id = 1; id < texts_.size(); ++id) {
        AddSlot(KeyOf(texts_[id]), static_cast<Id>(id));
    }
}

void TextGrid::Clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
    texts_.resize(1);
    ResetSlots(kFirstSlots);
}

}  // namespace kz

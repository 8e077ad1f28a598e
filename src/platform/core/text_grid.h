// A grid of short texts, one per map cell, each cell holding the number of its text in the
// grid's own list of texts.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// Columns and rows 1..200. A cell off the grid reads as the empty text and ignores writes.
// Map layers repeat the same few codes thousands of times, so a cell keeps only a 16-bit
// number of its text. A grid's 40,000 cells never hold more texts than 16 bits can number;
// when the numbers run out, the texts that no cell holds any more are forgotten and the
// others numbered afresh.
class TextGrid {
public:
    static constexpr int kSize = 200;
    TextGrid();

    static constexpr bool InRange(long x, long y) {
        return x >= 1 && x <= kSize && y >= 1 && y <= kSize;
    }
    // The reference holds until the next Set or Clear of this grid.
    const std::string& Get(long x, long y) const {
        return texts_[InRange(x, y) ? cells_[Index(x, y)] : 0];
    }
    void Set(long x, long y, std::string_view text) {
        if (InRange(x, y)) cells_[Index(x, y)] = Number(text);
    }
    // The same for a text followed by at least seven bytes that may be read (an item inside
    // the file it was read from): a short one is taken in by one load.
    void SetReadingPast(long x, long y, std::string_view text) {
        if (InRange(x, y)) cells_[Index(x, y)] = NumberReadingPast(text);
    }
    // Every cell empty again and every text forgotten; the room is kept.
    void Clear();

private:
    using Id = uint16_t;
    static constexpr size_t kIds = size_t{1} << 16;

    // Column by column, as the map files list their cells.
    static constexpr size_t Index(long x, long y) {
        return static_cast<size_t>((x - 1) * kSize + (y - 1));
    }

    // The table from texts to their numbers: open addressing on one word per text. A text
    // of up to seven bytes is told by its bytes and its length packed into that word; a
    // longer one by its hash with the top byte all ones, which no packed length reaches.
    struct Slot {
        uint64_t key = 0;  // 0: a free slot; never the key of a text
        Id id = 0;
    };
    static constexpr size_t kPackedBytes = 7;
    static constexpr size_t kFirstSlots = 128;

    static uint64_t PackedKey(std::string_view text) {
        // Two loads that may overlap in place of a loop over the bytes: a loop's exit on the
        // length would be mispredicted on most cells.
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const size_t n = text.size();
        uint64_t bytes;
        if (n >= 4 && std::endian::native == std::endian::little) {
            uint32_t head, tail;
            std::memcpy(&head, p, 4);
            std::memcpy(&tail, p + n - 4, 4);
            bytes = head | (uint64_t{tail} << (8 * (n - 4)));
        } else if (n < 4) {
            bytes = uint64_t{p[0]} | (uint64_t{p[n / 2]} << (8 * (n / 2))) |
                    (uint64_t{p[n - 1]} << (8 * (n - 1)));
        } else {
            bytes = 0;
            for (size_t i = 0; i < n; ++i) bytes |= uint64_t{p[i]} << (8 * i);
        }
        return bytes | (uint64_t{n} << 56);
    }
    static uint64_t KeyOf(std::string_view text);
    size_t HomeSlot(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> slot_shift_);
    }

    // The number of a short text when it lies in its home slot or the next, 0 otherwise.
    // Most cells of a map are answered here.
    Id NumberNearHome(uint64_t key) const {
        const size_t home = HomeSlot(key);
        if (slots_[home].key == key) return slots_[home].id;
        const Slot& next = slots_[(home + 1) & (slots_.size() - 1)];
        return next.key == key ? next.id : 0;
    }
    // The number of a text, given it now when the grid never held it.
    Id Number(std::string_view text) {
        if (text.empty()) return 0;
        if (text.size() <= kPackedBytes) {
            if (const Id id = NumberNearHome(PackedKey(text))) return id;
        }
        return NumberAnew(text);
    }
    Id NumberReadingPast(std::string_view text) {
        const size_t n = text.size();
        if (n == 0) return 0;
        if (n <= kPackedBytes && std::endian::native == std::endian::little) {
            uint64_t bytes;
            std::memcpy(&bytes, text.data(), sizeof bytes);
            const uint64_t key = (bytes & (~uint64_t{0} >> (64 - 8 * n))) | (uint64_t{n} << 56);
            if (const Id id = NumberNearHome(key)) return id;
        }
        return NumberAnew(text);
    }
    // The whole look-up, and a new number for a text never held.
    [[gnu::cold]] Id NumberAnew(std::string_view text);
    void AddSlot(uint64_t key, Id id);
    void ResetSlots(size_t count);
    // Drops the texts no cell holds and numbers the others afresh.
    void ForgetUnusedTexts();

    std::vector<Id> cells_;
    std::vector<std::string> texts_;  // by number; number 0 is the empty text
    std::vector<Slot> slots_;         // a power of two of them, at most half in use
    int slot_shift_ = 0;              // 64 less the bits of the slot count
    size_t used_slots_ = 0;
};

}  // namespace kz

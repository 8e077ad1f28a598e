// A grid of short texts, one per map cell, stored as numbers into a shared pool of texts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kz {

// Distinct texts of a whole main map; map layers repeat the same few codes thousands of
// times, so each cell keeps only the number of its text.
class TextPool {
public:
    TextPool() { texts_.emplace_back(); }  // number 0 is the empty text
    uint32_t Intern(std::string_view text) {
        if (text.empty()) return 0;
        if (text.size() <= kPackedBytes) {
            const uint64_t key = PackedKey(text);
            if (const Recent& recent = recent_[RecentSlot(key)]; recent.key == key) {
                return recent.id;
            }
        }
        return InternAnew(text);
    }
    const std::string& Text(uint32_t id) const { return texts_[id]; }
    void Clear();

private:
    // Looked up by string_view, so interning a text already known allocates nothing.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // The short texts interned last: a map reader asks for the same few codes over and
    // over, and most asks are answered here without the map. A text of up to seven bytes
    // is told by its bytes and length packed into one word.
    struct Recent {
        uint64_t key = 0;  // the packed text; 0 never is one
        uint32_t id = 0;
    };
    static constexpr size_t kRecentSlots = 1024;
    static constexpr size_t kPackedBytes = 7;
    static uint64_t PackedKey(std::string_view text) {
        // Byte by byte: a copy into a word would stall on the store. The length sits in
        // the top byte, so no two texts share a key and no key is 0.
        uint64_t key = static_cast<uint64_t>(text.size()) << 56;
        for (size_t i = 0; i < text.size(); ++i) {
            key |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
        }
        return key;
    }
    static size_t RecentSlot(uint64_t key) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) % kRecentSlots;
    }
    // The look-up in the map, and the new number of a text never seen.
    uint32_t InternAnew(std::string_view text);

    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids_;
    std::array<Recent, kRecentSlots> recent_{};
};

// Columns and rows 1..200. A cell off the grid reads as the empty text and ignores writes.
class TextGrid {
public:
    static constexpr int kSize = 200;
    explicit TextGrid(std::shared_ptr<TextPool> pool);

    static constexpr bool InRange(long x, long y) {
        return x >= 1 && x <= kSize && y >= 1 && y <= kSize;
    }
    const std::string& Get(long x, long y) const {
        return pool_->Text(InRange(x, y) ? cells_[Index(x, y)] : 0);
    }
    void Set(long x, long y, std::string_view text) {
        if (InRange(x, y)) cells_[Index(x, y)] = pool_->Intern(text);
    }
    void Clear();

private:
    // Column by column, as the map files list their cells.
    static constexpr size_t Index(long x, long y) {
        return static_cast<size_t>((x - 1) * kSize + (y - 1));
    }

    std::shared_ptr<TextPool> pool_;
    std::vector<uint32_t> cells_;
};

}  // namespace kz

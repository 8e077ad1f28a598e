// A grid of short texts, one per map cell, stored as numbers into a shared pool of texts.
#pragma once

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
    uint32_t Intern(std::string_view text);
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
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids_;
};

// Columns and rows 1..200. A cell off the grid reads as the empty text and ignores writes.
class TextGrid {
public:
    static constexpr int kSize = 200;
    explicit TextGrid(std::shared_ptr<TextPool> pool);

    static constexpr bool InRange(long x, long y) {
        return x >= 1 && x <= kSize && y >= 1 && y <= kSize;
    }
    const std::string& Get(long x, long y) const;
    void Set(long x, long y, std::string_view text);
    void Clear();

private:
    std::shared_ptr<TextPool> pool_;
    std::vector<uint32_t> cells_;
};

}  // namespace kz

// Arrays numbered the game's way (from 1, or from 0) whose every index is checked.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace kz {

// Raised when an index leaves its array: a fault of the program, never a memory fault.
class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

[[noreturn]] void ThrowIndexError(long index, long lo, long hi);

// Elements Lo..Hi inclusive, indexed by the numbers the game uses.
template <class T, int Lo, int Hi>
class CheckedArray {
    static_assert(Hi >= Lo);

public:
    static constexpr int kLo = Lo;
    static constexpr int kHi = Hi;
    static constexpr int kSize = Hi - Lo + 1;

    T& operator[](long i) {
        if (i < Lo || i > Hi) ThrowIndexError(i, Lo, Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    const T& operator[](long i) const {
        if (i < Lo || i > Hi) ThrowIndexError(i, Lo, Hi);
        return items_[static_cast<std::size_t>(i - Lo)];
    }
    static constexpr bool InRange(long i) { return i >= Lo && i <= Hi; }

    void Fill(const T& value) { items_.fill(value); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T, kSize> items_{};
};

// Elements 0..Upper(), a count known only at run time, every index checked.
template <class T>
class CheckedVector {
public:
    // Makes the elements 0..upper anew, all default.
    void Redim(long upper) { items_.assign(static_cast<std::size_t>(upper < 0 ? 0 : upper + 1), T{}); }
    long Upper() const { return static_cast<long>(items_.size()) - 1; }
    bool InRange(long i) const { return i >= 0 && i <= Upper(); }
    T& operator[](long i) {
        if (!InRange(i)) ThrowIndexError(i, 0, Upper());
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](long i) const {
        if (!InRange(i)) ThrowIndexError(i, 0, Upper());
        return items_[static_cast<std::size_t>(i)];
    }

private:
    std::vector<T> items_;
};

// A grid of map cells, columns and rows 1..N. Reads outside the grid are answered by a
// value the caller chooses (blocked for occupancy, empty for layers); writes outside it
// are ignored, so no cell code from a file or a script reaches outside memory.
template <class T, int N>
class CellGrid {
public:
    static constexpr int kSize = N;

    static constexpr bool InRange(long x, long y) { return x >= 1 && x <= N && y >= 1 && y <= N; }

    // Checked access for code that has already tested the cell.
    T& At(long x, long y) {
        if (!InRange(x, y)) ThrowIndexError(InRange(x, 1) ? y : x, 1, N);
        return cells_[Index(x, y)];
    }
    const T& At(long x, long y) const {
        if (!InRange(x, y)) ThrowIndexError(InRange(x, 1) ? y : x, 1, N);
        return cells_[Index(x, y)];
    }
    // The cell's value, or `outside` for a cell off the grid.
    const T& Get(long x, long y, const T& outside) const {
        return InRange(x, y) ? cells_[Index(x, y)] : outside;
    }
    void Set(long x, long y, const T& value) {
        if (InRange(x, y)) cells_[Index(x, y)] = value;
    }
    void Fill(const T& value) { cells_.fill(value); }

private:
    static std::size_t Index(long x, long y) {
        return static_cast<std::size_t>((y - 1) * N + (x - 1));
    }
    std::array<T, static_cast<std::size_t>(N) * N> cells_{};
};

}  // namespace kz

// What every fuzz target shares: a private game folder, quiet message boxes, and the end
// of the process when an invariant breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kz::fuzz {

// The input as bytes of text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The target's game folder, also the program and working folder: made on first use (in
// memory-backed /dev/shm where there is one, so writes cost little), removed at exit.
// Message boxes are answered at once from then on.
const std::filesystem::path& GameFolder();

// Writes the bytes to a file of the game folder, parent folders made; aborts when it
// cannot (the harness is broken, not the game).
void PutFile(const std::string& relative, std::string_view bytes);

// The input of the targets that read a picture pack: picture number (2 bytes, little-endian),
// index length (2 bytes), the index, then the data file. Writes the index and the data as
// the pack date\fuzz and gives the number and the data; nothing for an input shorter than
// its numbers.
struct PackInput {
    int32_t n = 0;
    std::string_view data;
};
std::optional<PackInput> PutPackInput(const uint8_t* data, size_t size);

// Ends the process with a message when an invariant of the game does not hold.
[[noreturn]] void Broken(const std::string& what);

}  // namespace kz::fuzz

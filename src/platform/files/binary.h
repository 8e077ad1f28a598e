// Whole-file and byte-range reads, and writes that replace a file only once they succeeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kz {

// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Up to `count` bytes from `offset`: fewer when the file ends first (an offset past the end
// gives an empty result); nullopt when the file cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t offset,
                                         size_t count);

// The file's size in bytes; nullopt when it does not exist or is no regular file.
std::optional<uint64_t> FileSize(const std::filesystem::path& path);

// Writes the bytes to a temporary file next to `path`, flushes it and renames it over
// `path`. On failure the old file stays as it was and false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// A UTF-8 text written as GBK, atomically.
bool WriteGbkTextFile(const std::filesystem::path& path, std::string_view utf8);

// A GBK text file read as UTF-8; nullopt when it cannot be read.
std::optional<std::string> ReadGbkTextFile(const std::filesystem::path& path);

}  // namespace kz

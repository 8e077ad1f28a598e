// Whole-file and byte-range reads, and writes that replace a file only once they succeeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kz {

// The whole file as bytes; nullopt when it cannot be opened or read, when it is no regular
// file (a FIFO or a device is never waited on) or when it is larger than `max_size`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         uint64_t max_size = UINT64_MAX);
// The same into `bytes`, whose content it replaces and whose room it reuses; false where the
// other gives nullopt.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                   uint64_t max_size = UINT64_MAX);

// Up to `count` bytes from `offset`: fewer when the file ends first (an offset past the end
// gives an empty result); nullopt when the file cannot be opened or read, or is no regular
// file.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t offset,
                                         size_t count);

// The file's size in bytes; nullopt when it does not exist or is no regular file.
std::optional<uint64_t> FileSize(const std::filesystem::path& path);

// Writes the bytes to a temporary file next to `path`, flushes it, renames it over `path`
// and flushes the folder, so that the new file survives a power cut. On failure the old
// file stays as it was, the temporary file is removed, false is returned and `why` (when
// given) holds the system's reason (no space, a read-only folder, ...).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::error_code* why = nullptr);

// True for the name of a temporary file of WriteFileAtomic ("<name>.tmp<pid>-<n>"), which
// only a write ended by a crash or a kill leaves behind; `pid` (when given) receives the
// writer's process id.
bool IsAtomicWriteTemp(std::string_view file_name, int64_t* pid = nullptr);

// A UTF-8 text written as GBK, atomically.
bool WriteGbkTextFile(const std::filesystem::path& path, std::string_view utf8);

// A GBK text file read as UTF-8; nullopt when it cannot be read.
std::optional<std::string> ReadGbkTextFile(const std::filesystem::path& path);
// The same into `utf8`, whose room it reuses with that of `bytes`, the file's bytes as read
// (readers of many large files).
bool ReadGbkTextFile(const std::filesystem::path& path, std::string& utf8, std::string& bytes);

}  // namespace kz

// The program and working folders, and paths from data matched without regard to letter case.
#pragma once

#include <filesystem>
#include <string_view>

namespace kz {

// The folder of the running executable (from /proc/self/exe), or the one set for tests.
std::filesystem::path ProgramFolder();
// Sets the program folder; an empty path returns to the executable's folder.
void SetProgramFolder(const std::filesystem::path& folder);

// The current directory, or the one set for tests.
std::filesystem::path WorkingFolder();
// Sets the working folder (the process's current directory is not changed); an empty path
// returns to the current directory.
void SetWorkingFolder(const std::filesystem::path& folder);

// A relative path from data ("date\Mon\1.zb", or with "/") turned into a real path under
// `base`, every component matched without regard to ASCII letter case (an exact match wins
// over other spellings). An existing file or folder gives its real path; from the first
// missing component on, the components are kept as given, so a writer can create the file.
// Empty and "." components are skipped. Refused with an empty result: ".." components,
// absolute paths ("/x", "\x", "C:..."), and an empty base.
std::filesystem::path ResolvePath(const std::filesystem::path& base, std::string_view path);

// ResolvePath under the program folder and under the working folder.
std::filesystem::path ProgramPath(std::string_view path);
std::filesystem::path WorkingPath(std::string_view path);

// True when the path names an existing regular file.
bool FileExists(const std::filesystem::path& path);

// Forgets every cached folder listing (tests; the cache also checks itself on every use).
void ClearPathCache();

}  // namespace kz

/*
 * Turns relative paths from data into real ones by walking them component by component from a base
 * folder. ResolvePath checks the whole path first, then tries each component as spelled and only
 * on a miss asks MatchInFolder, which searches a cached folder listing. One mutex guards the two
 * folder overrides and the cache; it is not recursive, so the helpers called while it is held must
 * not lock it, and ResolvePath itself runs without it.
 */
#include "platform/files/paths.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/text.h"

namespace kz {
namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;                                                    // guards the state below
fs::path g_program_folder;                                             // set for tests, else empty
fs::path g_working_folder;                                             // set for tests, else empty
std::unordered_map<std::string, std::vector<std::string>> g_listings;  // folder -> names

// Looks at the entry itself and does not follow a symbolic link, so a dangling link counts as
// existing. An error, such as a folder that may not be searched, counts as missing.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

std::vector<std::string> ListFolder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());  // the same choice every time among spellings
    return names;
}

// The pointer leads into the given list, so the caller has to copy the name before that list is
// replaced.
const std::string* FindIn(const std::vector<std::string>& names, std::string_view name) {
    for (const auto& n : names) {
        if (EqualsIgnoreCase(n, name)) return &n;
    }
    return nullptr;
}

// The folder entry spelled like `name` but for letter case, or "" when there is none. The
// cached listing is only trusted for an entry that still exists; a miss lists the folder
// again, so files created at run time are always found.
std::string MatchInFolder(const fs::path& folder, std::string_view name) {
    std::lock_guard lock(g_mutex);
    std::string key = folder.string();
    auto cached = g_listings.find(key);
    if (cached != g_listings.end()) {
        const std::string* hit = FindIn(cached->second, name);
        if (hit && Exists(folder / *hit)) return *hit;
    }
    // A name that is not there costs a new listing on each call. An unreadable folder is stored as
    // an empty list, which the next call replaces in the same way.
    auto& names = g_listings[key] = ListFolder(folder);
    const std::string* hit = FindIn(names, name);
    return hit ? *hit : std::string();
}

bool IsAbsoluteFromData(std::string_view p) {
    if (p.empty()) return false;
    if (p[0] == '/' || p[0] == '\\') return true;
    return p.size() >= 2 && p[1] == ':';
}

}  // namespace

fs::path ProgramFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_program_folder.empty()) return g_program_folder;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

void SetProgramFolder(const fs::path& folder) {
    std::lock_guard lock(g_mutex);
    g_program_folder = folder;
}

fs::path WorkingFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_working_folder.empty()) return g_working_folder;
    }
    std::error_code ec;
    return fs::current_path(ec);
}

void SetWorkingFolder(const fs::path& folder) {
    std::lock_guard lock(g_mutex);
    g_working_folder = folder;
}

// Splitting "date\Mon\1.zb" finds its ends at 4, 8 and 13 and gives three parts. The split
// finishes before the disk is touched, so a ".." anywhere refuses the path whatever exists. An
// empty path has no parts and gives the base itself.
fs::path ResolvePath(const fs::path& base, std::string_view path) {
    if (base.empty() || IsAbsoluteFromData(path)) return {};
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (from <= path.size()) {
        size_t at = path.find_first_of("\\/", from);
        if (at == std::string_view::npos) at = path.size();
        std::string_view part = path.substr(from, at - from);
        if (part == "..") return {};
        // System calls end a name at its first NUL and would open a different, shorter path.
        if (part.find('\0') != std::string_view::npos) return {};
        if (!part.empty() && part != ".") parts.push_back(part);
        from = at + 1;
    }
    fs::path current = base;
    bool missing = false;
    for (std::string_view part : parts) {
        if (!missing) {
            fs::path exact = current / fs::path(std::string(part));
            if (Exists(exact)) {
                current = std::move(exact);
                continue;
            }
            std::string found = MatchInFolder(current, part);
            if (!found.empty()) {
                current /= found;
                continue;
            }
            // Nothing can exist below a missing folder, so the later components are appended
            // without looking at the disk.
            missing = true;
        }
        current /= fs::path(std::string(part));
    }
    return current;
}

fs::path ProgramPath(std::string_view path) {
    return ResolvePath(ProgramFolder(), path);
}

fs::path WorkingPath(std::string_view path) {
    return ResolvePath(WorkingFolder(), path);
}

// Unlike Exists above, this follows symbolic links: a link to a regular file gives true, a
// dangling one false.
bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void ClearPathCache() {
    std::lock_guard lock(g_mutex);
    g_listings.clear();
}

}  // namespace kz

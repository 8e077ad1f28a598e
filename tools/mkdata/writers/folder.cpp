#include "mkdata/writers/folder.h"

namespace kz {

bool MakeFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

bool WriteFolderTree(const std::filesystem::path& root) {
    // On-disk spellings; the game matches them without regard to letter case.
    static const char* const kFolders[] = {"date", "date/Mon", "date/Item", "date/NPC", "map",
                                           "Save", "Sound",    "Help",      "Pic"};
    bool ok = MakeFolders(root);
    for (const char* f : kFolders) ok = MakeFolders(root / f) && ok;
    return ok;
}

}  // namespace kz

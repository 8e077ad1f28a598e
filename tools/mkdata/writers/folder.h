// Folders of the sample game folder.
#pragma once

#include <filesystem>

namespace kz {

// Makes the folder and its parents; false when it cannot.
bool MakeFolders(const std::filesystem::path& folder);

// The game folder's tree: date, date/Mon, date/Item, date/NPC, map, Save, Sound, Help, Pic.
bool WriteFolderTree(const std::filesystem::path& root);

}  // namespace kz

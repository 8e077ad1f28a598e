// The files of the Kelm window fixture, written with the sample-data writers.
#include <filesystem>

#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/kelm_pictures.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/pictures.h"
#include "mkdata/writers/screens.h"

namespace kz {

bool WriteKelmScreenFiles(const std::filesystem::path& root) {
    return WriteFolderTree(root) && WriteItems(root) && WriteScreenPictures(root);
}

bool WriteKelmSampleFolder(const std::filesystem::path& root) {
    return WriteKelmScreenFiles(root) && WritePictures(root) && WriteKelmPictures(root) &&
           WriteMonsters(root) && WriteMaps(root);
}

}  // namespace kz

// The files of the screens' fixture, written with the sample-data writers.
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/writers/folder.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/pictures.h"
#include "mkdata/writers/screens.h"

namespace kz {

// With small_splash the game pack is written once more, after the screen pictures, so the changed
// pack is the one left on disk. A failed first step returns false before that.
bool WriteScreenFixture(const std::filesystem::path& root, bool small_splash) {
    if (!WriteScreenPictures(root)) return false;
    if (!small_splash) return true;
    std::vector<std::string> images;
    for (const Canvas& c : GamePackPictures()) images.push_back(EncodeBmp24(c));
    // Pictures count from 1 and the vector from 0, so index 5 is splash picture 6.
    images[5] = EncodeBmp24(Canvas(20, 20, MakeRgb(9, 90, 9)));
    return WritePack(root / "date" / "game", images);
}

// The chain stops at the first writer that fails, leaving the later ones unrun.
bool WriteSampleGameFolder(const std::filesystem::path& root) {
    return WriteFolderTree(root) && WritePictures(root) && WriteMonsters(root) && WriteMaps(root) &&
           WriteScreenPictures(root);
}

}  // namespace kz

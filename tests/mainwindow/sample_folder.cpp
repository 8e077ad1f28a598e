// The sample game folder as mkdata writes it, for the headless game (apart from the game's
// state header: the writers' picture functions share names with its globals).
#include "headless_game.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/mainwindow.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npcs.h"
#include "mkdata/writers/pictures.h"
#include "mkdata/writers/save_template.h"
#include "mkdata/writers/screens.h"

namespace kz::test {

bool WriteSampleFolder(const std::filesystem::path& root) {
    return WriteFolderTree(root) && WriteNpcs(root) && WriteItems(root) &&
           WriteSaveTemplate(root) && WriteScreenPictures(root) && WritePictures(root) &&
           WriteMaps(root) && WriteMonsters(root) && WriteMainWindowFiles(root);
}

}  // namespace kz::test

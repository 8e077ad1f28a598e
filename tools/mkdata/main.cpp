// mkdata FOLDER: writes the sample game folder, one writer after another.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "mkdata/writers/folder.h"
#include "mkdata/writers/help.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/kelm_pictures.h"
#include "mkdata/writers/mainwindow.h"
#include "mkdata/writers/sample_heroes.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npcs.h"
#include "mkdata/writers/pictures.h"
#include "mkdata/writers/save_template.h"
#include "mkdata/writers/screens.h"
#include "mkdata/writers/sounds.h"

namespace {

// One step of the sample folder: its name (for messages) and its writer.
struct Step {
    const char* name;
    bool (*write)(const std::filesystem::path& root);
};

// The writers in the order they run; each piece of the game adds its line here.
const Step kSteps[] = {
    {"folders", kz::WriteFolderTree},
    {"help page", kz::WriteHelpPage},
    {"npc table", kz::WriteNpcs},
    {"item table and icons", kz::WriteItems},
    {"save template", kz::WriteSaveTemplate},
    {"screen pictures", kz::WriteScreenPictures},
    {"pictures and hot spots", kz::WritePictures},
    {"maps and minimaps", kz::WriteMaps},
    {"monster tables", kz::WriteMonsters},
    {"sounds", kz::WriteSounds},
    {"main window pictures and settings", kz::WriteMainWindowFiles},
    {"sample heroes", kz::WriteSampleHeroes},
    {"Kelm pictures", kz::WriteKelmPictures},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdata FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const Step& step : kSteps) {
        bool ok = false;
        try {
            ok = step.write(root);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mkdata: %s: %s\n", step.name, e.what());
        }
        if (!ok) {
            std::fprintf(stderr, "mkdata: writing %s failed\n", step.name);
            return 1;
        }
    }
    return 0;
}

// The launcher's window Form1: the two mode options, their descriptions and the two buttons.
#pragma once

#include <filesystem>

#include "platform/ui/controls.h"

namespace kz {

// The folders the launcher works in: Mode.dat and the game programs come from the working
// folder, the help page from the program folder.
struct LauncherFolders {
    std::filesystem::path working;
    std::filesystem::path program;
};

// Creates Form1 with its controls and events (hidden and not loaded; Show loads it). The
// form closes itself once a game has started.
Form& BuildLauncherForm(const LauncherFolders& folders);

}  // namespace kz

// The Kelm program's start-up table: its sprite back end and its own runner variants.
#pragma once

#include "mainwindow/main_window.h"

namespace kz {

// The Kelm back end's display routines.
DisplayBackEnd KelmDisplay();

// Installs the Kelm loaders, the set aura's colour and the map-effect runners drawn through
// the Kelm painter, with the Kelm build's longer transformation.
void InstallKelmHooks();

}  // namespace kz

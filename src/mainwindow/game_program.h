// The start of a game program: the 2D back end, the sounds, the scripts and the rule steps
// installed into `hooks()`, then the main window.
#pragma once

#include <string>

#include "mainwindow/main_window.h"

namespace kz {

// The 2D back end's display routines.
DisplayBackEnd SorvoDisplay();

// Installs the back end's calls (looks, sounds, effects), the script hooks and the rule
// steps of the game.
void InstallGameHooks();

// Installs everything and runs the main window under `caption`, locked as one instance of
// `instance_name`. Returns the exit code.
int RunGameProgram(const std::string& caption, const std::string& instance_name);

}  // namespace kz

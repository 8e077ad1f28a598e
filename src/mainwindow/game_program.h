// The start of a game program: the build's back end, the sounds, the scripts and the rule
// steps installed into `hooks()`, then the main window.
#pragma once

#include <string>

#include "mainwindow/main_window.h"

namespace kz {

// The Sorvo window's title.
inline constexpr const char* kSorvoCaption = "KZVelden SORVO模式";

// The 2D back end's display routines.
DisplayBackEnd SorvoDisplay();
// The 2D back end's loaders into every cache, and into hooks() its frame, end, map load and
// ending and its map-effect and skill runners.
void InstallSorvoDisplay();

// Installs what both builds share: the look refreshes, the sound player, the script hooks
// and the rule steps of the game.
void InstallGameHooks();

// Installs the shared hooks and then the build's (`install_display`), and runs the main
// window with the build's `display` under `caption`, locked as one instance of
// `instance_name`. Returns the exit code.
int RunGameProgram(const std::string& caption, const std::string& instance_name,
                   DisplayBackEnd display, void (*install_display)());

}  // namespace kz

// The game program's main window `Form1`: its controls, the back end and captions of the
// running program, the window's calls installed for the rules, and the one entry point that
// the game programs' mains call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/controls.h"

namespace kz {

// The display routines of a game program's back end that only the main window calls; the
// frame, the map load, the ending and the end are in hooks(), installed with the back end.
struct DisplayBackEnd {
    std::function<void(Form& form)> OpenDisplay;  // makes GameScreen and the frame drawing
    std::function<void()> ShowSplash;             // the splash, waiting for the player
    std::function<void()> LoadStartResources;     // start-up pictures; shows `MainMeun`
    std::function<void()> ShowIntroPicture;       // the intro of a first playthrough
};

// What tells the two game programs apart in the main window.
struct GameProgram {
    std::string caption;        // the window's title, "KZVelden SORVO模式"
    std::string instance_name;  // the single-instance lock's name, "Sorvo"
    DisplayBackEnd display;
};

extern GameProgram Program;  // the running program, set by RunMainWindow (or a test)

// The window's client size: the 722 by 450 game view, every panel lies over it.
constexpr int32_t kMainWindowWidth = 722, kMainWindowHeight = 450;
// The light grey of the window's background.
constexpr Color kMainWindowBack = Rgb(224, 224, 224);

// Creates `Form1` with every control of the title screen and of the game, hidden and not
// loaded, and wires its events. A second call gives the same window.
Form& BuildMainWindow();
// The main window, nullptr before BuildMainWindow.
Form* MainWindow();

// Installs the window's calls that the rules make through `hooks()`: events, the key state,
// showing the window again, message boxes, picture files and the minimap picture.
void InstallWindowHooks();

// Starts the window layer, builds the main window and shows it, which runs the start-up;
// then pumps events until the program ends. Returns the process's exit code.
int RunMainWindow(const GameProgram& program);

// Destroys the main window and forgets the state of the window's handlers (tests).
void ResetMainWindow();

}  // namespace kz

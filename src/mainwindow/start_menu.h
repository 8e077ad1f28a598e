// The title screen: the window's start-up order, the start menu `MainMeun` with the hero
// list, the profession help box, and the quit question every unload of the window asks.
#pragma once

#include <string>
#include <string_view>

namespace kz {

class Form;
class InstanceLock;

// The professions a new hero can take, in the order of the combo box.
inline constexpr std::string_view kProfessions[] = {"战士", "道士", "法师"};

// Creates `MainMeun` with its children, the help box `Phelp`, the trade box `Pnet` and the
// difficulty box `PLevel`, and wires their events.
void CreateStartMenu(Form& form);

// The Load of `Form1`: the single-instance test, the window, the display, the splash, the
// start-up pictures and the hero list.
void StartUp(Form& form);

// What a start refused because the game already runs tells.
inline constexpr const char* kAlreadyRunning = "游戏已经在运行了，同一时间只能运行一个。";
// Tells the refusal on standard error (with the holder and the lock file) and in a message
// box.
void RefuseSecondStart(const InstanceLock& lock);

// The Unload of `Form1`: asks "确实要退出游戏吗？"; OK closes the display (and ends the
// program). True when the unload goes on (OK, with no display to close).
bool ConfirmQuit();

// The description of a profession ("" for any other text).
std::string ProfessionHelpText(std::string_view zhiye);

// The Click of `Cb`: the chosen profession's description in the help box, shown.
void ShowProfessionHelp();

// The key sound of the start menu, played whatever the sound setting.
void PlayMenuSound();

}  // namespace kz

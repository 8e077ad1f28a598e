/*
 * Builds the one main window, ties it and the hooks table to the user interface platform, and runs
 * the event loop. `RunMainWindow` fixes the order: `Program` is stored first because the window
 * takes its caption from there, then the platform starts, the hooks are installed and the window
 * is built and shown. Events are then served until the form is no longer loaded.
 */
#include "mainwindow/main_window.h"

#include <cstdio>

#include "mainwindow/command_box.h"
#include "mainwindow/game_entry.h"
#include "mainwindow/game_panels.h"
#include "mainwindow/key_handler.h"
#include "mainwindow/mouse_handler.h"
#include "mainwindow/service_panels.h"
#include "mainwindow/start_menu.h"
#include "platform/draw2d/picture.h"
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "script/script_controls.h"
#include "world/game_loop.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

GameProgram Program;  // the running program

namespace {

constexpr const char* kMainWindowName = "Form1";

void WireGameView(Form& form) {
    Control& view = form.Get("GameScreen");
    view.MouseMove = [](int32_t, int32_t, int32_t x, int32_t y) { GameScreenMouseMove(x, y); };
    view.MouseDown = [](int32_t button, int32_t, int32_t x, int32_t y) {
        GameScreenMouseDown(button, x, y);
    };
    view.MouseUp = [](int32_t button, int32_t, int32_t, int32_t) { GameScreenMouseUp(button); };
}

// Translates the button number given to the message box hook: 1 is OK and Cancel, 4 is Yes and No,
// and any other number gives a single OK.
MsgBoxButtons ButtonsOf(int buttons) {
    if (buttons == 1) return MsgBoxButtons::OkCancel;
    if (buttons == 4) return MsgBoxButtons::YesNo;
    return MsgBoxButtons::Ok;
}

}  // namespace

Form* MainWindow() {
    return FindForm(kMainWindowName);
}

Form& BuildMainWindow() {
    // A second call returns the window as it stands, so controls and handlers are not made twice.
    if (Form* existing = MainWindow()) return *existing;
    Form& form = CreateForm(kMainWindowName, Program.caption, kMainWindowWidth, kMainWindowHeight);
    form.BackColor = kMainWindowBack;
    // Lets the form see a key before the control with the focus does, so the game keys work
    // whichever panel was clicked last.
    form.KeyPreview = true;
    CreateGameView(form);
    CreateGamePanels(form);
    CreateScriptControls(form);
    CompleteServicePanels(form);
    CreateCommandBox(form);
    CreateStartMenu(form);
    CreateDifficultyBox(form);
    WireGameView(form);
    form.KeyDown = [](int32_t& key_code, int32_t shift) { MainKeyDown(key_code, shift); };
    form.Load = [] {
        // The window is looked up by name when the event comes, and nothing happens if it is gone.
        if (Form* f = MainWindow()) StartUp(*f);
    };
    // The answer is inverted: a refused quit sets `cancel`, which keeps the form loaded and the
    // loop in `RunMainWindow` going.
    form.Unload = [](bool& cancel) { cancel = !ConfirmQuit(); };
    // Where ESC minimises instead of hiding, restoring the window is the key under ESC.
    form.Restored = [] {
        CallHook(hooks().ShowMainWindow);
        // Ends the pause that `HideWindowForEsc` began.
        GamePause = 0;
    };
    return form;
}

void InstallWindowHooks() {
    Hooks& h = hooks();
    h.DoEvents = [] { DoEvents(); };
    h.WaitForEvents = [](uint32_t ms) { WaitEvents(static_cast<int32_t>(ms)); };
    h.KeyDown = [](int vk) {
        // Callers ask for keys and mouse buttons through one hook, but the platform answers for
        // buttons in a function of its own.
        if (vk == vk::kLeftButton || vk == vk::kRightButton) return IsMouseButtonDown(vk);
        return IsKeyDown(vk);
    };
    h.KeyPressed = [](int vk) { return TakeKeyPress(vk); };
    h.ShowMainWindow = [] {
        // Does nothing for a window already visible, so it may be called repeatedly.
        if (Form* form = MainWindow(); form && !form->Visible) form->Show();
    };
    h.MessageBox = [](const std::string& text, int buttons) {
        return static_cast<int>(MsgBox(text, ButtonsOf(buttons)));
    };
    h.LoadPicture = [](const std::filesystem::path& file) -> std::shared_ptr<Surface> {
        std::optional<Surface> picture = LoadPicture(file, kGamePictures);
        // A picture that cannot be loaded becomes a null pointer, which callers have to expect.
        return picture ? std::make_shared<Surface>(std::move(*picture)) : nullptr;
    };
    h.ShowMinimap = ShowMinimapPicture;
}

int RunMainWindow(const GameProgram& program) {
    Program = program;
    std::string error;
    if (!InitUi(&error)) {
        std::fprintf(stderr, "%s: %s\n", program.instance_name.c_str(), error.c_str());
        return 1;
    }
    SetAppTitle(program.caption);
    // Done before the window is built and shown, so that the hooks are in place when its Load
    // handler runs `StartUp`.
    InstallWindowHooks();
    Form& form = BuildMainWindow();
    form.Show();
    while (form.loaded()) WaitEvents(100);
    ShutdownUi();
    return 0;
}

void ResetMainWindow() {
    // Once the form is destroyed, `BuildMainWindow` finds none and builds a new one.
    if (Form* form = MainWindow()) DestroyForm(*form);
    ResetGameEntry();
}

}  // namespace kz

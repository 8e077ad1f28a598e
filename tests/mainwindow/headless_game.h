// A whole game without a screen: the sample folder copied into a temporary folder, the main
// window with a build's back end (the 2D one unless told), every rule, script and skill
// installed as the game program installs them, a manual clock and a fixed seed. Heroes are
// made and continued through the start menu's controls, and the frames run as the main loop
// runs them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "platform/core/clock.h"
#include "platform/ui/controls.h"
#include "test_folder.h"

namespace kz::test {

// Writes the sample game folder under `root`, as mkdata does (sounds and help aside).
bool WriteSampleFolder(const std::filesystem::path& root);

// A build as its game program runs it: the window's title, the back end, what the program
// installs after the shared hooks, the release of its display, and the pictures of its own
// it reads beside the sample folder (none for the 2D build).
struct HeadlessBuild {
    std::string caption;
    DisplayBackEnd display;
    void (*install)() = nullptr;
    void (*release)() = nullptr;
    bool (*write_pictures)(const std::filesystem::path& root) = nullptr;
};
HeadlessBuild SorvoBuild();

// Thrown where the program would end (the ending's last picture, a quit).
struct GameEnded {};

class HeadlessGame {
public:
    // The time one frame takes in the real game, where the pacing settles near 34 frames a
    // second.
    static constexpr uint64_t kFrameMs = 30;

    explicit HeadlessGame(uint32_t seed, HeadlessBuild build = SorvoBuild());
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The program ended: a new one starts in the same folder, at its title screen.
    void Restart();
    // From now on the screens that wait for a key see Enter pressed (the ending's pictures).
    void AnswerScreens() { answer_screens_ = true; }

    // Creates a hero with the start menu's name box, profession list and "登记".
    void CreateHero(const std::string& name, const std::string& zhiye);
    // Picks the hero's entry, presses "故事继续" and releases the mouse on the difficulty.
    void Continue(const std::string& name, int32_t level);

    // One pass of the main loop, a frame due every kFrameMs: the window's events and
    // timers, then the frame unless the game is paused.
    void Frame();
    // Frames for `ms` of game time.
    void Play(uint64_t ms);

    Form& window() { return *window_; }
    Control& Get(const char* name, int32_t index = kNoIndex) { return window_->Get(name, index); }
    uint64_t now() const { return clock_.now(); }
    const std::filesystem::path& folder() const { return folder_.path(); }
    // Every message box shown, in order (each answered with OK).
    const std::vector<std::string>& boxes() const { return boxes_; }

    // The player's hands on the window, in the window's pixels.
    void MouseMove(int32_t x, int32_t y);
    void MouseDown(int32_t button, int32_t x, int32_t y);
    void MouseUp(int32_t button, int32_t x, int32_t y);
    void Click(int32_t x, int32_t y, int32_t button = 1);
    void ClickControl(Control& control, int32_t button = 1);
    void Key(int32_t key_code);

private:
    void Start();

    HeadlessBuild build_;
    TestGameFolder folder_{"kz-headless"};
    ManualClock clock_;
    std::mt19937_64 random_;
    Form* window_ = nullptr;
    std::vector<std::string> boxes_;
    bool answer_screens_ = false;
};

}  // namespace kz::test

// The calls the rules make into the pieces above them (window, display, scripts, effects)
// and the rule variants in which the two game programs differ. Each program's start-up
// fills this table once, each entry in one place (the window, the shared game hooks, or the
// build's back end); tests fill what they need. An empty entry does nothing, and no caller
// stands in for one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kz {

class Surface;

// How the process ends, and the status it exits with: an orderly quit (the quit question,
// the menus' and the death box's quit, the ending), after a fatal error (a save file that
// cannot be read, a monster table missing, a picture the game cannot go on without), or a
// start refused because the game already runs.
enum class ExitStatus : int { Quit = 0, Fatal = 1, Refused = 2 };

struct Hooks {
    // --- Window ---
    std::function<void()> DoEvents;                  // let the window process pending events
    std::function<void(uint32_t ms)> WaitForEvents;  // sleep until an event or ms have passed
    std::function<bool(int vk)> KeyDown;             // is a key (Windows key code) down now
    std::function<bool(int vk)> KeyPressed;          // was it pressed since last asked (once each)
    std::function<void()> ShowMainWindow;            // show the main window again after ESC
    std::function<int(const std::string& text, int buttons)> MessageBox;  // modal box

    // --- Display back end, installed by each build's back end ---
    std::function<void()> DrawFrame;                      // compose and show one frame
    std::function<void(ExitStatus status)> CloseDisplay;  // free every picture and end
    std::function<std::shared_ptr<Surface>(const std::filesystem::path& file)>
        LoadPicture;                                    // a picture file, nullptr when unreadable
    std::function<void(int32_t look)> LoadWeaponLook;   // drop weapon frames, read its offsets
    std::function<void(int32_t look)> LoadBodyLook;     // drop body frames, read its offsets
    std::function<void(int32_t main_map)> LoadMainMap;  // load one whole main map
    std::function<void()> ShowEnding;                   // the ending screens; ends the process

    // --- Effect runners, called by the frame composer at fixed points of every frame ---
    std::function<void()> DrawCentreEffect;  // map effects drawn under the actors
    std::function<void()> RunSpellEffects2;  // skills drawn under the actors
    std::function<void()> DrawMagicEffects;  // map effects over the actors, the transformation
    std::function<void()> RunSpellEffects;   // every other running skill

    // --- Sound: a stem names the wave file "Sound/<stem>.wav"; the sound layer makes the path ---
    std::function<void(const std::string& stem)> PlayWav;     // the single voice, cuts the last
    std::function<void(const std::string& stem)> PlayWavMci;  // the channel ring, overlapping

    // --- Scripts and the main window, reached by the rules ---
    std::function<void(const std::string& line)> DoMove;  // the script's move command line
    std::function<void(const std::string& line)> DoGive;  // the script's give command line
    std::function<void(const std::string& text, int32_t start)> RunScript;  // run a script text
    std::function<void(int32_t main_map, int32_t sub_map)> ShowMinimap;  // minimap picture or none
    std::function<void(int32_t slot)> UseItem;  // use the item of a belt or bag slot

    // --- Per-frame rule steps, replaceable by a build's variants ---
    std::function<void()> SpiritTick;
    std::function<void()> MonsterTick;
    std::function<void()> PlayerTick;
    // The set worn in slots 2 and 4 (the first two characters of its name) picks the colour
    // of the Kelm build's set aura.
    std::function<void(const std::string& set_name)> ChooseSetColour;
};

// The installed table.
Hooks& hooks();

// Calls an entry when it is installed.
template <class F, class... Args>
auto CallHook(const std::function<F>& f, Args&&... args) {
    using R = typename std::function<F>::result_type;
    if constexpr (std::is_void_v<R>) {
        if (f) f(std::forward<Args>(args)...);
    } else {
        return f ? f(std::forward<Args>(args)...) : R{};
    }
}

}  // namespace kz

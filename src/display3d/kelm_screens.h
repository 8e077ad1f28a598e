// The Kelm build's full-view screens and main-map load: the splash fading in and out, the
// start-up loading screen, the intro picture, the ending, and the loading screen of a map.
#pragma once

#include <cstdint>

namespace kz {

// The two splash pictures, each fading in from black over 256 presented scenes, waiting
// for a key or button and fading out over 256 more.
void ShowKelmSplash();

// The loading screen: the title pictures, the head frames and every start-up hot-spot
// table, the status pictures, the digits and the snow flakes; then the version text and the
// start menu `MainMeun`.
void LoadKelmStartResources();

// The intro picture of a first playthrough; returns after a key or mouse button.
void ShowKelmIntroPicture();

// The ending: the ending's rules, the hero's town progress back to 0, the save, the three
// ending pictures, and the end of the program.
[[noreturn]] void ShowKelmEnding();

// Loads main map m behind the loading screen, emptying the map picture caches and the
// count of monster textures.
void LoadKelmMainMap(int32_t m);

}  // namespace kz

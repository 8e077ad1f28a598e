// The full-view screens of the Sorvo build: the splash, the start-up loading screen with the
// version text, the intro picture and the ending.
#pragma once

#include <string>

#include "platform/draw2d/surface.h"

namespace kz {

// The version text of the title screen and where it stands on BackBuffer (view point
// (20, 420), inside the window).
inline constexpr const char* kVersionText = "游戏版本：2.6.00";
constexpr int32_t kVersionTextX = 116, kVersionTextY = 484;

extern Surface TitlePicA;  // the loading text (game pack picture 8)
extern Surface TitlePicB;  // the loading logo (game pack picture 7)

// The splash: two pictures, each waiting for a key; sets ViewRect and WindowRect.
void ShowSplash();

// The loading screen: loads the head frames and every start-up hot-spot table, the status
// pictures, the digits and the snow flakes, shows the start menu `MainMeun` and draws the
// version text.
void LoadStartResources();

// The intro picture of a first playthrough; returns after a key or mouse button.
void ShowIntroPicture();

// The ending: clears the story flags but the unlocked difficulty, which goes one step on,
// puts the hero back in town with full HP and MP, saves, shows the three ending pictures
// and ends the program.
[[noreturn]] void ShowEnding();

// Releases the start-up pictures (TitlePicA, TitlePicB and the status pictures).
void ReleaseStartPictures();

// --- What both builds' screens share ---
// Hides or shows the six border strips of the main window round the game view.
void ShowBorderStrips(bool visible);
// Places the 26 snow flakes at random, three draws each (row, column, picture).
void PlaceSnowFlakes();
// The ending's rules before it saves: the story flags cleared but the unlocked difficulty,
// which goes one step on, the hero back in town at the return point (1, 1, 13, 13), full HP
// and MP.
void EndPlaythrough();

}  // namespace kz

// The Sorvo display: the composition buffer, its presentation into the game view, the
// blanking of the view in one colour, and the one orderly end of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/draw2d/surface.h"
#include "world/hooks.h"

namespace kz {

class Control;
class Form;

// The composition buffer: the 720 by 448 view with a margin of 96 pixels left and right and
// 64 above and below, so that pictures crossing the view's edge are cut by the presentation.
constexpr int32_t kBackBufferWidth = 912, kBackBufferHeight = 576;
constexpr int32_t kViewOriginX = 96, kViewOriginY = 64;
constexpr int32_t kViewWidth = 720, kViewHeight = 448;
// The game view's control: the view plus a one-pixel border each way.
constexpr int32_t kGameScreenWidth = 722, kGameScreenHeight = 450;
// The size of the texts drawn on the composition buffer (Verdana 8 points).
constexpr double kBackBufferTextPoints = 8.0;

extern Surface BackBuffer;    // the composition surface of every frame and screen
extern Rect ViewRect;         // the presented part of BackBuffer; empty until the splash
extern Rect WindowRect;       // where the view is presented; empty until the splash
extern Rect SrcRect;          // source rectangle of the next single picture copy
extern int32_t DrawX, DrawY;  // destination of the next single picture copy
extern Color BackTextColor;   // text colour of BackBuffer: whatever was set last
extern Control* GameScreen;   // the game view's control, made by OpenDisplay

// Opens the display in the main window `form`: seeds the random numbers, makes the game
// view `GameScreen` (722 by 450 pixels) when the form has none, the composition buffer and
// the start values of the game loop and the spirit.
void OpenDisplay(Form& form);
// True between OpenDisplay and the release of the display.
bool DisplayOpen();

// What both builds' OpenDisplay share: the game view `GameScreen` of the form (made, 722 by
// 450 pixels, when the form has none) and the start values of the loop and the spirit that
// both set (8 sound channels, 25 ms frames, no pause, the spirit's first frame, standing).
Control& MakeGameScreen(Form& form);
void SetDisplayStartValues();

// Presents ViewRect of BackBuffer into GameScreen. Nothing while the rectangles are empty.
void Present();

// Sets the text colour to `color`, blanks the view in that colour and presents it.
void FillAndPresent(Color color);

// A text on BackBuffer at (x, y), top-left corner, in BackTextColor.
void DrawBackText(int32_t x, int32_t y, std::string_view text);

// Empties every picture cache, releases the display objects and closes the fonts; safe when
// nothing was opened, and a second call does nothing.
void ReleaseDisplay();

// Releases the display and ends the process at once with `status`: nothing is saved, no
// handler runs.
[[noreturn]] void CloseDisplay(ExitStatus status);

// Ends the process at once with `status` (after the replacement of SetProcessEnd, when one
// is set): the last step of both builds' CloseDisplay and of every fatal end.
[[noreturn]] void EndProcess(ExitStatus status);

// Replaces the process end (tests throw from it, and see the status). An empty function
// restores the real end. When the replacement returns, the process ends all the same.
void SetProcessEnd(std::function<void(ExitStatus status)> end);

}  // namespace kz

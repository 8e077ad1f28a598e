// The controls of the main window during play: the game view, its border strips and
// toolbar, the side panel with the item slots and the two pages, the system menu, the death
// box, the description box, the minimap box and the timers. What the panels' controls do
// comes with the panels themselves.
#pragma once

namespace kz {

class Form;

// Creates the game view `GameScreen` and the border strips (hidden until the game starts).
// Made first, so that every other control lies over the view.
void CreateGameView(Form& form);

// Creates every in-game panel (all hidden) and the window timers.
void CreateGamePanels(Form& form);

}  // namespace kz

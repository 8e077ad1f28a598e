// The frame composer of the Sorvo build: one picture of the game view per frame, drawn in
// passes (the cells off the map blanked, floor, ground, effects under the actors, actors,
// effects over them, top objects and item names, status display) on BackBuffer and
// presented.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

// Composes one frame on BackBuffer, lets the window process its events once and presents.
void DrawFrame();

// The hero alive at his anchor (432, 288): weapon behind or in front of the body, the head;
// while he steps down-left or down-right the monsters beside him are drawn again over him.
void DrawPlayer();
// The dead hero, under every actor and object of the frame.
void DrawDeadPlayer();
// The monster whose code stands in MapCells at view cell (j, i), with its name, its small
// HP bar and its death animation.
void DrawMonster(int32_t j, int32_t i);
// The summoned spirit (monster set 83) and its glow while it casts.
void DrawPet();

// The text with blanks in front of it up to four characters; longer texts unchanged.
std::string PadName(std::string_view text);

}  // namespace kz

// SDL keys and buttons to the game's key codes, and the key state read from the X server.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace kz {

// The key code of an SDL key (0 for a key the game has no code for).
int32_t KeyCodeFromSdl(SDL_Scancode scancode);
// The shift mask of SDL's modifier state.
int32_t ShiftFromSdl(uint16_t mod);
// vk::kLeftButton.. for an SDL button (0 for others).
int32_t ButtonFromSdl(uint8_t button);

// Opens the X keyboard poll on the display of `window` (true when the window is on X11).
bool StartX11KeyPoll(SDL_Window* window);
void StopX11KeyPoll();
bool X11KeyPollActive();
// Whether the key is down on the X server now (nothing without the poll).
std::optional<bool> X11KeyDown(int32_t key_code);

}  // namespace kz

// The pictures stored with the main window's design: the start menu's background, the
// profession help box, the difficulty box and its buttons as they stand before a level is
// unlocked, and the faces of the border strips and panels.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/draw2d/surface.h"

namespace kz {

// The start menu `MainMeun`, 400 by 290 pixels.
std::shared_ptr<Surface> MenuBackgroundPicture();
// The profession help box `Phelp`, 232 by 102 pixels.
std::shared_ptr<Surface> HelpBoxPicture();
// The difficulty box `PLevel`, 182 by 202 pixels.
std::shared_ptr<Surface> LevelBoxPicture();
// A difficulty button's design face, 100 by 25 pixels: level 1 open, levels 2 and 3 locked.
std::shared_ptr<Surface> LevelButtonPicture(int32_t level);
// A skill icon before the skill is learned, 27 by 27 pixels: grey, with the first character
// of its name.
std::shared_ptr<Surface> UnlearnedSkillPicture(std::string_view name);
// A dark wooden face of the given size, for the border strips and the panels.
std::shared_ptr<Surface> WoodPicture(int32_t width, int32_t height);

}  // namespace kz

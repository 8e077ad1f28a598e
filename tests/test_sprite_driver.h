// The renderer the sprite device's and the Kelm display's pixel tests draw through: SDL's
// software renderer, or the one KZ_TEST_SPRITE_DRIVER names ("opengl" in the run under Xvfb,
// the default renderer of a player with a GPU).
#pragma once

#include <cstdlib>
#include <string>

namespace kz {

inline std::string TestSpriteDriver() {
    const char* asked = std::getenv("KZ_TEST_SPRITE_DRIVER");
    return asked != nullptr && *asked != '\0' ? asked : "software";
}

}  // namespace kz

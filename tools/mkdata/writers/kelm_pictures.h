// The sample pictures only the Kelm build reads: TGA death animations, map-effect and skill
// sprites with an alpha channel of their own, and the set aura's picture Tz.tga.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "mkdata/writers/bmp.h"

namespace kz {

// A sprite's alpha: clear on black, a soft edge where a coloured pixel borders black, and
// opaque elsewhere, rows from the top.
std::vector<uint8_t> SpriteAlpha(const Canvas& c);

// The set aura (37 by 37): a white ring that fades outward, for the set's colour to tint.
Canvas SetAuraPicture();
std::vector<uint8_t> SetAuraAlpha();

// Writes the Kelm build's TGA pictures under the game folder `root`.
bool WriteKelmPictures(const std::filesystem::path& root);

}  // namespace kz

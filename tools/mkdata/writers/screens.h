// The sample pictures of the full-view screens and the status display: the 16 pictures of
// the game pack date\game and the loose set icon and spirit glow.
#pragma once

#include <filesystem>
#include <vector>

#include "mkdata/writers/bmp.h"

namespace kz {

// Pictures 1..16 of the game pack, as element 0..15: the intro, the three ending pictures,
// the two splash pictures, the loading logo and text, the status panel, the experience orb,
// the HP and MP bars, the small monster bar's filling and frame, the target bar and its
// frame. Black only where the picture is drawn with the colour key.
std::vector<Canvas> GamePackPictures();

// The set icon (37 by 37, drawn plain) and the spirit's glow (drawn keyed).
Canvas SetIconPicture();
Canvas SpiritGlowPicture();

// Writes the game pack and the two loose pictures under the game folder `root`.
bool WriteScreenPictures(const std::filesystem::path& root);

}  // namespace kz

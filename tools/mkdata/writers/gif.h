// Pictures drawn by code and written as GIF files: one LZW-compressed image on its screen.
#pragma once

#include <filesystem>
#include <string>

#include "mkdata/writers/bmp.h"

namespace kz {

// How the image sits in its file.
struct GifLayout {
    bool interlaced = false;
    CanvasColor transparent = 0xFFFFFFFF;  // a colour of the picture drawn transparent, or none
    int left = 0, top = 0;                 // the image's place on the screen
    int screen_w = 0, screen_h = 0;        // 0: the image's extent
};

// The GIF file image of a picture of at most 256 colours (its palette in order of first
// appearance); empty for a picture of more colours or no pixels.
std::string EncodeGif(const Canvas& c, const GifLayout& layout = {});

// The same written to a file (parent folders made); false on failure.
bool WriteGif(const std::filesystem::path& path, const Canvas& c, const GifLayout& layout = {});

}  // namespace kz

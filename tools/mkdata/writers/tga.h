// Pictures written as TGA file images: true colour, uncompressed or run-length, with or
// without an alpha channel of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/writers/bmp.h"

namespace kz {

// How a TGA is written.
struct TgaForm {
    bool alpha = false;  // 32 bits with the alpha below; else 24 bits
    bool rle = false;    // run-length packets (image type 10); else uncompressed (type 2)
};

// The TGA file image of the canvas, rows from the bottom as TGA keeps them. With an alpha
// channel, `alpha` holds one value per pixel, rows from the top (empty: all opaque).
std::string EncodeTga(const Canvas& c, TgaForm form = {}, const std::vector<uint8_t>& alpha = {});

// The same written to a file (parent folders made); false on failure.
bool WriteTga(const std::filesystem::path& path, const Canvas& c, TgaForm form = {},
              const std::vector<uint8_t>& alpha = {});

}  // namespace kz

// Little-endian numbers appended to a file image, for the binary writers.
#pragma once

#include <cstdint>
#include <string>

namespace kz {

inline void AppendLe16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 255);
    out += static_cast<char>((v >> 8) & 255);
}

inline void AppendLe32(std::string& out, uint32_t v) {
    AppendLe16(out, v & 0xFFFF);
    AppendLe16(out, v >> 16);
}

}  // namespace kz

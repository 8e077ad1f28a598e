/*
 * Copies whole UTF-8 characters until the width is reached, then adds one blank for each character
 * short.
 */
#include "platform/core/fixed_text.h"

namespace kz {

std::string FixWidth(std::string_view text, int width) {
    std::string out;
    int count = 0;
    size_t i = 0;
    while (i < text.size() && count < width) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xE6 lies below 0xF0, so it starts three bytes.
        size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + len > text.size()) len = text.size() - i;
        out.append(text.substr(i, len));
        i += len;
        ++count;
    }
    out.append(static_cast<size_t>(width - count), ' ');
    return out;
}

}  // namespace kz

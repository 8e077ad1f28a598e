// Loose pictures read by their content, in every format any place of the game accepts.
#include "fuzz_support.h"
#include "platform/draw2d/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<PictureSize> stated = ReadPictureSize(bytes, kAnyPicture);
    const std::optional<Surface> picture = LoadPictureFromMemory(bytes, kAnyPicture);
    if (picture &&
        (!stated || picture->width() != stated->width || picture->height() != stated->height)) {
        fuzz::Broken("a picture of another size than its headers state");
    }
    return 0;
}

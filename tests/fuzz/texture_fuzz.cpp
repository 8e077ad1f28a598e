// The Kelm build's texture reader: a pack record found through its offset index, and loose
// BMP and TGA file images, decoded with their own alpha and made into keyed textures.
// Input: picture number (2 bytes, little-endian), index length (2 bytes), the index, then
// the data file; the data is also read as one loose file image.
#include <span>

#include "display/picture_pack.h"
#include "fuzz_support.h"
#include "platform/draw2d/picture_headers.h"
#include "platform/sprite/device.h"
#include "platform/sprite/file_image.h"

namespace {

// A decoded image, checked and made into a texture as the Kelm loaders make it.
void MakeTextureOf(std::span<const uint8_t> bytes) {
    using namespace kz;
    const bool promised = CheckFileImage(bytes);
    const std::optional<ArgbImage> image = DecodeFileImage(bytes);
    if (!image) return;
    if (!promised) fuzz::Broken("a file image decoded that its check refused");
    if (image->width < 1 || image->height < 1 || image->width > kMaxPictureSide ||
        image->height > kMaxPictureSide ||
        image->pixels.size() != static_cast<size_t>(image->width) * image->height) {
        fuzz::Broken("a decoded image of a size that makes no sense");
    }
    const std::optional<Texture> texture = MakeTexture(*image, TexturePool::Default);
    if (!texture || texture->width() != image->width || texture->height() != image->height) {
        fuzz::Broken("a decoded image that makes no texture of its size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    if (!SpriteDeviceOpen()) {
        SetSpriteDriver("software");
        if (!OpenSpriteDevice(64, 64)) fuzz::Broken("no software renderer");
    }
    const std::optional<fuzz::PackInput> input = fuzz::PutPackInput(data, size);
    if (!input) return 0;
    std::string record;
    if (ReadPackRecord(ProgramPack("date\\fuzz"), input->n, record) == PictureResult::Ok) {
        if (record.empty()) fuzz::Broken("a pack record without its one byte more");
        // The picture is the record without the one byte more.
        MakeTextureOf({reinterpret_cast<const uint8_t*>(record.data()), record.size() - 1});
    }
    MakeTextureOf({reinterpret_cast<const uint8_t*>(input->data.data()), input->data.size()});
    return 0;
}

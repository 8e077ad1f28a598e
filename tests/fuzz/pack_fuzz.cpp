// Picture packs: the offset index, the record it points to and the converter of BMP records.
// Input: picture number (2 bytes, little-endian), index length (2 bytes), the index, then
// the data file.
#include "display/picture_pack.h"
#include "fuzz_support.h"
#include "platform/draw2d/picture_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    const std::optional<fuzz::PackInput> input = fuzz::PutPackInput(data, size);
    if (!input) return 0;
    const int32_t n = input->n;
    const std::string_view pack_data = input->data;

    Surface surface;
    PictureDesc desc;
    if (LoadPackPicture(surface, desc, ProgramPack("date\\fuzz"), n) == PictureResult::Ok) {
        if (surface.width() != desc.Width || surface.height() != desc.Height || desc.Width < 1 ||
            desc.Width > kMaxPictureSide || desc.Height > kMaxPictureSide) {
            fuzz::Broken("a pack picture of a size its description does not give");
        }
    }
    // The converter alone on the data as one record.
    PictureBytesToSurface(surface, desc,
                          {reinterpret_cast<const uint8_t*>(pack_data.data()), pack_data.size()});
    return 0;
}

// PNG decoding: no read outside the input, and a decoded picture comes back unchanged through our
// own encoder.
#include "FuzzCheck.h"
#include "engine/render/PngCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto image = engine::PngCodec::Decode({ data, size });
    if (!image)
        return 0;
    FuzzCheck(image->width() > 0 && image->height() > 0, "a decoded picture has pixels");
    FuzzCheck(
        image->pixels().size() == static_cast<std::size_t>(image->width()) * image->height(), "the pixel count is width times height");
    auto again = engine::PngCodec::Decode(engine::PngCodec::Encode(*image));
    FuzzCheck(again && again->width() == image->width() && again->height() == image->height() && again->pixels() == image->pixels(),
        "re-encoding keeps the picture");
    return 0;
}

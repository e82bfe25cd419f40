/*
 * Converts between Image and PNG bytes with libpng's simplified API, asking for 8-bit RGBA both
 * ways, and writes files. Both directions pass a negative row stride, so the row flip on encoding
 * is undone on decoding. Failures come back as an empty vector, an empty optional, or false with a
 * message.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

std::vector<std::uint8_t> PngCodec::Encode(const Image& image)
{
    if (image.empty())
        return {};
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;

    // A negative row stride makes libpng start from the last row: our rows run bottom-up, PNG's top-down.
    const png_int_32 stride = -static_cast<png_int_32>(image.width() * 4);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.bytes(), stride, nullptr))
        return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.bytes(), stride, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

std::optional<Image> PngCodec::Decode(std::span<const std::uint8_t> bytes, int maxSide)
{
    // The length is tested first because the signature check reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    // Set after the header is read, since that step fills in the file's own format; this value
    // makes libpng convert to RGBA.
    png.format = PNG_FORMAT_RGBA;
    // Guard against absurd headers before allocating.
    const auto limit = static_cast<png_uint_32>(std::clamp(maxSide, 1, DEFAULT_MAX_SIDE));
    if (png.width == 0 || png.height == 0 || png.width > limit || png.height > limit) {
        // A started read holds libpng memory, which has to be freed when it is given up before
        // finishing.
        png_image_free(&png);
        return std::nullopt;
    }
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    const png_int_32 stride = -static_cast<png_int_32>(png.width * 4);
    if (!png_image_finish_read(&png, nullptr, image.bytes(), stride, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        if (error)
            *error = "cannot open " + path.string() + " for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a disk that fills up at the last moment still shows in the
    // test below.
    file.close();
    if (!file) {
        if (error)
            *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool PngCodec::WriteFile(const std::filesystem::path& path, const Image& image, std::string* error)
{
    auto bytes = Encode(image);
    if (bytes.empty()) {
        if (error)
            *error = "cannot encode an empty image";
        return false;
    }
    // The file is opened only once encoding has worked, so an image that can't be encoded leaves
    // an existing file untouched.
    return WriteFile(path, bytes, error);
}

} // namespace engine

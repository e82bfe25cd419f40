#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG files to and from CPU images (libpng). Decoding accepts any PNG colour type and bit depth and
// gives RGBA32; a malformed or truncated file gives no image.
class PngCodec {
public:
    static std::vector<std::uint8_t> Encode(const Image& image);
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);

    // Writes the bytes to `path`, replacing an existing file; false (with `error` filled) on failure.
    static bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
        std::string* error = nullptr);
    static bool WriteFile(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);
};

} // namespace engine

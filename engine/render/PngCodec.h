#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The one PNG codec: files to and from CPU images (libpng), rows bottom-up as Image keeps them.
// Decoding accepts any PNG colour type and bit depth and gives RGBA32; a malformed or truncated file,
// or one whose header claims a side longer than `maxSide`, gives no image (checked before allocating).
class PngCodec {
public:
    static constexpr int DEFAULT_MAX_SIDE = 16384;

    static std::vector<std::uint8_t> Encode(const Image& image);
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int maxSide = DEFAULT_MAX_SIDE);

    // Writes the bytes to `path`, replacing an existing file; false (with `error` filled) on failure.
    static bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    static bool WriteFile(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);
};

} // namespace engine

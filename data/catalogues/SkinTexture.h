#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The pixels of a device skin's texture, read from its PNG, rows from the bottom up (row 0 is the
// bottom row), 8-bit RGBA.
class SkinTexture {
public:
    SkinTexture(int width, int height, std::vector<std::uint8_t> rgba);

    // The texture of a resource path; loaded once per run (the asset cache) and shared. Null (with a logged warning) when the
    // resource is missing or is not a PNG that can be read.
    static std::shared_ptr<const SkinTexture> Load(std::string_view resourcePath);
    static std::shared_ptr<const SkinTexture> Decode(const std::vector<unsigned char>& png);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The colour at (x, y) with y counted from the bottom; coordinates are clamped into the texture.
    glm::vec4 GetPixel(int x, int y) const;

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

#pragma once

#include "engine/render/Color32.h"

#include <vector>

namespace engine {

// A CPU RGBA32 picture. Rows run from the bottom row up, left to right within a row (the engine's
// pixel order, the order GL reads back).
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }

    // Pixel at column x, row y counted from the bottom; coordinates outside are clamped to the edge.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    const std::vector<Color32>& pixels() const { return _pixels; }
    std::vector<Color32>& pixels() { return _pixels; }
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(_pixels.data()); }

    // The same picture upside down (top row first, as PNG stores it).
    Image FlippedVertically() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

} // namespace engine

/*
 * Keeps a picture in one flat array, with pixel (x, y) at y * width + x. Reads outside are clamped
 * to the edge, while writes outside are dropped.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height, Color32 fill)
    : _width(std::max(width, 0))
    , _height(std::max(height, 0))
    , _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill)
{
}

Color32 Image::GetPixel(int x, int y) const
{
    // An empty image has no edge to clamp to, so it reads as transparent black.
    if (_pixels.empty())
        return {};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Image::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = color;
}

Image Image::FlippedVertically() const
{
    Image flipped(_width, _height);
    // Copies whole rows: with height 3, row 0 lands in row 2 and row 1 stays.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&flipped._pixels[static_cast<std::size_t>(_height - 1 - y) * _width], &_pixels[static_cast<std::size_t>(y) * _width],
            sizeof(Color32) * _width);
    return flipped;
}

} // namespace engine

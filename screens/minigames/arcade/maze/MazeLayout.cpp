/*
 * Turns a picture's pixels into a grid of wall flags, mirrored while copying so that later lookups
 * need no mirroring.
 */
#include "screens/minigames/arcade/maze/MazeLayout.h"

#include "foundation/math/MathUtils.h"

MazeLayout::MazeLayout(int width, int height, std::span<const engine::Color32> pixels, bool mirrored)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    _width = width;
    _height = height;
    _mirrored = mirrored;
    _walls.resize(pixels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int column = mirrored ? width - 1 - x : x;
            _walls[static_cast<std::size_t>(MathUtils::IndexFrom2D(x, y, width))]
                = IsWallPixel(pixels[static_cast<std::size_t>(MathUtils::IndexFrom2D(column, y, width))]);
        }
}

bool MazeLayout::IsWall(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return false;
    return _walls[static_cast<std::size_t>(MathUtils::IndexFrom2D(x, y, _width))];
}

// Mirrors the middle column just as the constructor mirrors the pixels. At width 16 the plain
// entry is 8 and the mirrored one 16 - 1 - 8 = 7, where picture column 8 lands.
int MazeLayout::EntryColumn() const { return _mirrored ? _width - 1 - _width / 2 : _width / 2; }

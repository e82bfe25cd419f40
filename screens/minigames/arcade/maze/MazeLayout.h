#pragma once

#include "engine/render/Color32.h"

#include <span>
#include <vector>

// The cells of one maze picture: one cell per pixel, row 0 the picture's bottom row. A pixel with
// alpha above 128 is a wall, any other a path. A mirrored maze reads its columns from the right.
class MazeLayout {
public:
    static constexpr int WALL_ALPHA_ABOVE = 128;

    MazeLayout() = default;
    // `pixels` in rows from the bottom row up; a count that does not fill width × height gives an
    // empty layout.
    MazeLayout(int width, int height, std::span<const engine::Color32> pixels, bool mirrored);

    static bool IsWallPixel(const engine::Color32& pixel) { return pixel.a > WALL_ALPHA_ABOVE; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsMirrored() const { return _mirrored; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }
    // Cells outside the maze are neither walls nor paths: false.
    bool IsWall(int x, int y) const;
    // The column the figure enters from below and leaves through at the top: the middle one,
    // mirrored with the maze so that a mirrored maze keeps its openings under the figure.
    int EntryColumn() const;

private:
    int _width = 0;
    int _height = 0;
    bool _mirrored = false;
    std::vector<bool> _walls;
};

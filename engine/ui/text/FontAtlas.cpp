/*
 * Packs glyph pictures into one image, on shelves filled from left to right and stacked downwards.
 * Allocate finds room and calls Grow when there is none, then Write fills the region it returned.
 * Clear wipes the pixels and starts again at the top. Changes to the pixels or the size take new
 * version numbers, by which users notice that their copies or coordinates are old.
 */
#include "engine/ui/text/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

namespace {

// Blank pixels on each side, so that smooth sampling at a glyph's edge does not pick up its
// neighbour.
constexpr int BORDER = 1;

// One counter serves all atlases, so no two share a number. The first one handed out is 2.
std::uint64_t NextVersion()
{
    static std::uint64_t version = 1;
    return ++version;
}

} // namespace

FontAtlas::FontAtlas(int width, int height, int channels)
    : _width(width)
    , _height(height)
    , _channels(channels)
    , _pixels(static_cast<std::size_t>(width) * height * channels, 0)
    , _layoutVersion(NextVersion())
    , _contentVersion(NextVersion())
{
}

// The first shelf starts at the bottom edge, which marks the whole image as taken.
FontAtlas::FontAtlas(int width, int height, int channels, std::vector<std::uint8_t> pixels)
    : _width(width)
    , _height(height)
    , _channels(channels)
    , _pixels(std::move(pixels))
    , _shelfY(height)
    , _layoutVersion(NextVersion())
    , _contentVersion(NextVersion())
{
    // Row arithmetic elsewhere relies on the buffer having exactly this size.
    _pixels.resize(static_cast<std::size_t>(width) * height * channels, 0);
}

std::optional<FontAtlas::Region> FontAtlas::Allocate(int width, int height)
{
    // A 10 by 12 glyph takes 12 by 14, and its region starts one pixel in from the corner.
    int needWidth = width + BORDER * 2;
    int needHeight = height + BORDER * 2;
    if (needWidth > MAX_SIZE || needHeight > MAX_SIZE)
        return std::nullopt;
    // Ends because each failed round grows the atlas, until Grow refuses at MAX_SIZE.
    for (;;) {
        if (_cursorX + needWidth > _width) {
            _shelfY += _shelfHeight;
            _shelfHeight = 0;
            _cursorX = 0;
        }
        if (needWidth <= _width && _shelfY + needHeight <= _height) {
            Region region { _cursorX + BORDER, _shelfY + BORDER, width, height };
            _cursorX += needWidth;
            _shelfHeight = std::max(_shelfHeight, needHeight);
            return region;
        }
        if (!Grow())
            return std::nullopt;
    }
}

bool FontAtlas::Grow()
{
    // Doubling the height keeps the shelves where they are; doubling the width re-opens the shelves' ends.
    int newWidth = _width;
    int newHeight = _height;
    // Height goes first: 512 by 512 becomes 512 wide by 1024 high, then 1024 by 1024.
    if (_height <= _width && _height < MAX_SIZE)
        newHeight = _height * 2;
    else if (_width < MAX_SIZE)
        newWidth = _width * 2;
    else
        return false;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(newWidth) * newHeight * _channels, 0);
    // Copied row by row because a new width moves the start of each row.
    for (int row = 0; row < _height; ++row)
        std::memcpy(&grown[static_cast<std::size_t>(row) * newWidth * _channels],
            &_pixels[static_cast<std::size_t>(row) * _width * _channels], static_cast<std::size_t>(_width) * _channels);
    _pixels = std::move(grown);
    _width = newWidth;
    _height = newHeight;
    _layoutVersion = NextVersion();
    _contentVersion = NextVersion();
    return true;
}

void FontAtlas::Write(const Region& region, const std::uint8_t* source, int pitch)
{
    for (int row = 0; row < region.height; ++row) {
        const std::uint8_t* from = source + static_cast<std::ptrdiff_t>(row) * pitch;
        std::uint8_t* to = &_pixels[(static_cast<std::size_t>(region.y + row) * _width + region.x) * _channels];
        if (_channels == 1) {
            std::memcpy(to, from, static_cast<std::size_t>(region.width));
        } else {
            // Coverage goes into the last channel and the others become white.
            for (int column = 0; column < region.width; ++column) {
                std::memset(to + column * _channels, 255, static_cast<std::size_t>(_channels - 1));
                to[column * _channels + _channels - 1] = from[column];
            }
        }
    }
    _contentVersion = NextVersion();
}

void FontAtlas::Clear()
{
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _shelfY = 0;
    _shelfHeight = 0;
    _cursorX = 0;
    ++_generation;
    _layoutVersion = NextVersion();
    _contentVersion = NextVersion();
}

} // namespace engine::ui

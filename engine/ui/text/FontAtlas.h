#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::ui {

// The pixels of a font's glyphs: one image, shelf-packed, that doubles in size when full (up to
// 4096 × 4096). One channel (coverage) for outline fonts, four (RGBA) for bitmap fonts.
// `layoutVersion` changes when sizes change (texture coordinates made before are stale);
// `contentVersion` changes with any pixel, so the renderer knows when to upload.
class FontAtlas {
public:
    struct Region {
        int x = 0;
        int y = 0; // from the top row
        int width = 0;
        int height = 0;
    };

    FontAtlas(int width, int height, int channels);
    // An atlas holding an image as it is (bitmap fonts); `pixels` are rows from the top.
    FontAtlas(int width, int height, int channels, std::vector<std::uint8_t> pixels);

    int width() const { return _width; }
    int height() const { return _height; }
    int channels() const { return _channels; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::uint64_t layoutVersion() const { return _layoutVersion; }
    std::uint64_t contentVersion() const { return _contentVersion; }
    // Counts Clear calls: regions handed out before a clear are gone.
    std::uint64_t generation() const { return _generation; }

    // Room for a glyph of this size (plus a blank border); empty when even the largest atlas is full.
    std::optional<Region> Allocate(int width, int height);
    // Copies coverage rows (one byte per pixel, `pitch` bytes a row) into a region.
    void Write(const Region& region, const std::uint8_t* source, int pitch);
    // Forgets every glyph; the next allocations start from the top.
    void Clear();

    static constexpr int MAX_SIZE = 4096;

private:
    bool Grow();

    int _width;
    int _height;
    int _channels;
    std::vector<std::uint8_t> _pixels;
    int _shelfY = 0;
    int _shelfHeight = 0;
    int _cursorX = 0;
    std::uint64_t _layoutVersion = 1;
    std::uint64_t _contentVersion = 1;
    std::uint64_t _generation = 0;
};

} // namespace engine::ui

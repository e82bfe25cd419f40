#pragma once

#include "engine/ui/text/Font.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace engine::ui {

// A font drawn from one picture: a JSON table {"cellWidth", "cellHeight", "lineHeight", "baseline",
// "glyphs": {"A": {"rect": [x, y, w, h], "advance": n}}} with rectangles in pixels from the picture's
// top left, each a cell whose top lies `baseline` pixels above the baseline (the cell height when not
// given). At a font size equal to the cell height one picture pixel is one canvas unit. A character
// missing from the table takes the advance of '?' (or of a cell) and draws nothing.
class BitmapFont final : public Font {
public:
    // Null (error logged) when the table or the picture is unreadable.
    static std::unique_ptr<BitmapFont> Open(std::string path, const std::filesystem::path& table, const std::filesystem::path& picture);
    // From a table text and RGBA pixels (rows from the top), for tests.
    static std::unique_ptr<BitmapFont> FromData(
        std::string path, std::string_view table, int width, int height, std::vector<std::uint8_t> rgba);

    bool IsBitmap() const override { return true; }
    float NominalSize() const override { return _cellHeight; }
    FontMetrics Metrics(FontStyle style) const override;
    void Shape(std::u32string_view run, FontStyle style, RunProperties properties, std::vector<ShapedGlyph>& glyphs) override;
    const AtlasGlyph* Glyph(std::uint32_t glyph, FontStyle style, int pixelSize) override;
    std::uint32_t GlyphOf(char32_t character, FontStyle style) const override;

private:
    struct Entry {
        AtlasGlyph glyph;
        float advance = 0; // pixels
    };

    BitmapFont(std::string path, std::unique_ptr<FontAtlas> atlas);

    float _cellWidth = 8;
    float _cellHeight = 8;
    float _lineHeight = 8;
    float _baseline = 8;
    std::unordered_map<char32_t, Entry> _entries;
};

} // namespace engine::ui

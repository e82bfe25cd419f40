#pragma once

#include "engine/core/Unicode.h"
#include "engine/ui/text/FontAtlas.h"
#include "engine/ui/text/FontStyle.h"
#include "engine/ui/text/TextDirection.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Vertical metrics of a face, in ems (multiply by the font size): ascent above the baseline, descent
// below it (positive), and the distance from one baseline to the next.
struct FontMetrics {
    float ascent = 0.8f;
    float descent = 0.2f;
    float lineHeight = 1.2f;
};

// What a run of characters is shaped as: the direction it reads in, and the script it is written in
// (Unicode::ScriptOf; COMMON_SCRIPT for a run with no letters). Its language is the one the game
// writes that script in.
struct RunProperties {
    TextDirection direction = TextDirection::LeftToRight;
    std::uint32_t script = Unicode::COMMON_SCRIPT;
};

// One glyph of a shaped run, in ems; `cluster` is the index in the run of the character it stands for
// (the first one, for a ligature). `offset` moves its picture from the pen.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    float advance = 0;
    glm::vec2 offset { 0 };
};

// Where a glyph's picture is: its atlas region, and its box relative to the pen on the baseline, in ems
// (`offset` is the top-left corner, y up).
struct AtlasGlyph {
    FontAtlas::Region region;
    glm::vec2 offset { 0 };
    glm::vec2 extent { 0 };
    bool empty = true;
};

// A typeface the UI draws text with: an outline font (FreeType and HarfBuzz) or a bitmap font (a
// picture and a table of glyph rectangles). Fonts are loaded once by resource path and live for the
// rest of the run, so texts may keep a plain pointer to one.
class Font {
public:
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font at a resource path: "Fonts/DejaVuSans" for assets/Fonts/DejaVuSans.ttf (a "-Bold" file
    // beside it is its bold face), or a bitmap font "Fonts/pixel_font" (.json with a .png beside it).
    // Null, with an error logged, when missing or unreadable.
    static Font* Load(std::string_view path);
    // An outline font from a file outside the assets (tests, tools); null when unreadable.
    static Font* LoadFile(const std::filesystem::path& file, const std::filesystem::path& boldFile = {});
    // The HUD's font, "Fonts/DejaVuSans".
    static Font* Default();

    const std::string& path() const { return _path; }
    virtual bool IsBitmap() const { return false; }
    // The size at which a bitmap font's pixels are drawn one to one; 0 for outline fonts.
    virtual float NominalSize() const { return 0; }

    virtual FontMetrics Metrics(FontStyle style) const = 0;
    // Shapes one run of characters given in reading order; the glyphs come in display order, left to
    // right, and their advances include kerning.
    virtual void Shape(std::u32string_view run, FontStyle style, RunProperties properties, std::vector<ShapedGlyph>& glyphs) = 0;
    // The picture of a glyph rasterised for `pixelSize` pixels per em (bitmap fonts ignore the size);
    // null when the glyph cannot be drawn.
    virtual const AtlasGlyph* Glyph(std::uint32_t glyph, FontStyle style, int pixelSize) = 0;
    // The glyph of a character, 0 when the font lacks it.
    virtual std::uint32_t GlyphOf(char32_t character, FontStyle style) const = 0;

    FontAtlas& atlas() { return *_atlas; }
    const FontAtlas& atlas() const { return *_atlas; }

protected:
    Font(std::string path, std::unique_ptr<FontAtlas> atlas);

private:
    std::string _path;
    std::unique_ptr<FontAtlas> _atlas;
};

} // namespace engine::ui

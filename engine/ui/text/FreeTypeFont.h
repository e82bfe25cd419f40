#pragma once

#include "engine/ui/text/Font.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// An outline font: FreeType rasterises glyphs into the atlas, HarfBuzz shapes runs with the font's own
// features (joined Arabic forms, lam-alef, marks placed on their letters, kerning), but for the
// optional ligatures outside Arabic, so that Latin letters keep a glyph each. Italic is the regular (or bold) face
// slanted; bold is the "-Bold" face when there is one, else the regular face emboldened.
class FreeTypeFont final : public Font {
public:
    // Null (error logged) when the file cannot be read as a font.
    static std::unique_ptr<FreeTypeFont> Open(std::string path, const std::filesystem::path& regular, const std::filesystem::path& bold);
    ~FreeTypeFont() override;

    FontMetrics Metrics(FontStyle style) const override;
    void Shape(std::u32string_view run, FontStyle style, RunProperties properties, std::vector<ShapedGlyph>& glyphs) override;
    const AtlasGlyph* Glyph(std::uint32_t glyph, FontStyle style, int pixelSize) override;
    std::uint32_t GlyphOf(char32_t character, FontStyle style) const override;

private:
    struct Face;

    FreeTypeFont(std::string path, std::unique_ptr<Face> regular, std::unique_ptr<Face> bold);
    const Face& FaceFor(FontStyle style) const;
    Face& FaceFor(FontStyle style);

    // The pictures of one style at one pixel size, by glyph index: texts look glyphs up once per
    // character at every layout, so this is a plain index rather than a hashed key.
    struct Strike {
        FontStyle style = FontStyle::Normal;
        int pixelSize = 0;
        std::vector<const AtlasGlyph*> glyphs; // null: not rasterised yet
    };

    Strike& StrikeFor(FontStyle style, int pixelSize);
    void ForgetGlyphs();

    std::unique_ptr<Face> _regular;
    std::unique_ptr<Face> _bold; // may be null
    std::deque<AtlasGlyph> _pictures; // addresses stay put while the atlas holds them
    std::vector<Strike> _strikes;
    std::unordered_map<std::uint64_t, std::size_t> _strikeIndex;
    std::size_t _lastStrike = 0;
};

} // namespace engine::ui

#pragma once

#include "engine/ui/Font.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine::ui {

// An outline font: FreeType rasterises glyphs into the atlas, HarfBuzz shapes runs (kerning on,
// ligatures off so that each character keeps its own glyph). Italic is the regular (or bold) face
// slanted; bold is the "-Bold" face when there is one, else the regular face emboldened.
class FreeTypeFont final : public Font {
public:
    // Null (error logged) when the file cannot be read as a font.
    static std::unique_ptr<FreeTypeFont> Open(
        std::string path, const std::filesystem::path& regular, const std::filesystem::path& bold);
    ~FreeTypeFont() override;

    FontMetrics Metrics(FontStyle style) const override;
    void Shape(std::u32string_view run, FontStyle style, std::vector<ShapedGlyph>& glyphs) override;
    const AtlasGlyph* Glyph(std::uint32_t glyph, FontStyle style, int pixelSize) override;
    std::uint32_t GlyphOf(char32_t character, FontStyle style) const override;

private:
    struct Face;

    FreeTypeFont(std::string path, std::unique_ptr<Face> regular, std::unique_ptr<Face> bold);
    const Face& FaceFor(FontStyle style) const;
    Face& FaceFor(FontStyle style);

    std::unique_ptr<Face> _regular;
    std::unique_ptr<Face> _bold; // may be null
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
};

} // namespace engine::ui

#pragma once

#include "engine/ui/core/UIVertex.h"
#include "engine/ui/text/BidiLayout.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextGenerationSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A laid-out character: the pen position on its baseline (its left edge, also in a right-to-left
// line) and the room it takes (0 for markup).
struct CharacterInfo {
    glm::vec2 cursorPos { 0 };
    float charWidth = 0;
};

// A laid-out line: its first character, its top edge and its height.
struct LineInfo {
    int startCharIdx = 0;
    float topY = 0;
    float height = 0;
};

// Lays out a text (UTF-8, optionally with rich-text markup) and builds its mesh. The mesh has four
// vertices per character of the text, markup included, in string order (top left, top right, bottom
// right, bottom left): markup, blanks, line breaks and a ligature's later characters get quads of no
// area at the pen, a quad placeholder gets its box (transparent; something else draws there). The
// text comes in reading order, laid out in settings.direction; its vertices stay in string order,
// each at its place in its line's display order, so that showing the first n characters shows the
// first n read. Lines dropped by vertical truncation take their characters' vertices with them, so
// the mesh ends early. Coordinates are in the rectangle's local space, its origin at `pivot` of
// `extents`.
class TextGenerator {
public:
    // Lays out and builds; returns false (nothing built) without a font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    // The same, with the vertices written to `vertices` (a mesh's own, say) instead of vertices().
    bool Populate(std::string_view text, const TextGenerationSettings& settings, std::vector<UIVertex>& vertices);

    // The width the text needs without wrapping, and the height it needs when wrapped at
    // settings.extents.x (with no truncation).
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    // The vertices of the last layout made without a vector of the caller's.
    const std::vector<UIVertex>& vertices() const { return _vertices; }
    // One entry per character that was laid out (the visible lines), in string order.
    const std::vector<CharacterInfo>& characters() const { return _characters; }
    const std::vector<LineInfo>& lines() const { return _lines; }
    int characterCount() const { return static_cast<int>(_characters.size()); }
    int characterCountVisible() const { return _visibleCharacters; }
    // Whether the character of the last layout reads right to left where it stands: in a
    // right-to-left paragraph, or a right-to-left word inside a left-to-right one.
    bool ReadsRightToLeft(int character) const { return _bidiOrdered && _bidi.ReadsRightToLeft(character); }
    // The parsed text of the last layout.
    const RichText& richText() const { return _rich; }
    // The font atlas layout the texture coordinates were made for.
    std::uint64_t atlasLayoutVersion() const { return _atlasLayoutVersion; }

private:
    struct Laid {
        float advance = 0;
        std::uint32_t glyph = 0;
        glm::vec2 offset { 0 };
        bool hasGlyph = false;
        bool whitespace = false;
        bool newline = false;
    };
    struct Line {
        int start = 0;
        int end = 0; // one past the last character
        float width = 0;
        float trailing = 0; // the blanks after the last character that takes room
        float ascent = 0;
        float descent = 0;
        float advance = 0;
    };

    // False when the atlas started over during the layout (the mesh then points at lost glyphs).
    bool PopulateOnce(std::string_view text, const TextGenerationSettings& settings, std::vector<UIVertex>& vertices);
    void Shape(std::string_view text, const TextGenerationSettings& settings);
    void ShapeRuns(Font& font);
    // Gives the characters of the run just shaped their glyphs, advances and offsets.
    void PlaceRun(TextDirection direction);
    // The room of each ligature of the run shared among the characters it stands for.
    void ShareLigatures();
    void BreakLines(const TextGenerationSettings& settings, bool wrap, float width);
    float TotalHeight(std::size_t lineCount) const;
    // The most lines, counted from the first, whose TotalHeight is within `height`.
    std::size_t LinesThatFit(float height) const;

    RichText _rich;
    BidiLayout _bidi;
    // Whether the last shaping went through _bidi (a right-to-left text, or one with right-to-left letters).
    bool _bidiOrdered = false;
    std::vector<int> _lineOrder;
    std::u32string _codes;
    std::vector<Laid> _laid;
    std::vector<Line> _breaks;
    std::vector<ShapedGlyph> _shaped;
    // The run being shaped, in reading order: its codes and the characters they are.
    std::u32string _run;
    std::vector<std::size_t> _runIndex;
    // By position in the run: the glyph it draws, or why none; for the characters of a ligature the
    // first one and how many share it.
    static constexpr int NO_PICTURE = -1; // glyphs stand for it, none with a picture
    static constexpr int NO_GLYPH_STANDS_FOR_IT = -2; // a ligature's later character, a composed mark
    std::vector<int> _glyphOf;
    std::vector<int> _ownerOf;
    std::vector<int> _sharers;
    // By glyph: its pen from the run's left edge.
    std::vector<float> _glyphPens;
    std::vector<FontMetrics> _styleMetrics;
    std::vector<int> _stylePixelSizes;
    std::vector<glm::vec4> _styleColors;
    struct PictureMemo {
        std::uint32_t glyph = 0;
        std::uint16_t style = 0;
        std::uint64_t stamp = 0; // the layout it was looked up in
        const AtlasGlyph* picture = nullptr;
    };
    std::array<PictureMemo, 128> _pictureMemo {};
    std::uint64_t _pictureStamp = 0;

    // What the shaping above was made for; a layout of the same text and font reuses it.
    std::string _shapedText;
    Font* _shapedFont = nullptr;
    FontStyle _shapedStyle = FontStyle::Normal;
    float _shapedSize = 0;
    bool _shapedRich = false;
    TextDirection _shapedDirection = TextDirection::LeftToRight;
    bool _shapedValid = false;

    std::vector<UIVertex> _vertices;
    std::vector<CharacterInfo> _characters;
    std::vector<LineInfo> _lines;
    int _visibleCharacters = 0;
    std::uint64_t _atlasLayoutVersion = 0;
};

} // namespace engine::ui

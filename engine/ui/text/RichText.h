#pragma once

#include "engine/ui/text/FontStyle.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// The look of a span of characters after rich-text markup.
struct CharacterStyle {
    FontStyle fontStyle = FontStyle::Normal;
    float size = 14;
    std::optional<glm::vec4> color; // empty: the text's own colour
    int material = 0;

    friend bool operator==(const CharacterStyle&, const CharacterStyle&) = default;
};

// An inline image placeholder: `size` high and size × width ÷ height wide, standing on the baseline.
struct QuadPlaceholder {
    std::string name;
    float size = 0;
    float width = 1;
    float height = 1;
    int material = 0;
};

// A text split into characters with their styles. Markup characters stay in the text (so indices
// match the source) but are flagged: they take no room. A quad tag's first character carries the
// placeholder. Supported tags: <b>, <i>, <size=N>, <color=#RRGGBB[AA] or a name>, <material=N> with
// their closing tags, and <quad .../>. A tag without its partner, or with a value that does not read,
// is plain text. Closing tags must close the innermost open tag. A text with more styles or
// placeholders than a 16-bit index names is plain text throughout.
class RichText {
public:
    enum class Kind : std::uint8_t { Text, Markup, Quad };

    struct Character {
        char32_t code = 0;
        Kind kind = Kind::Text;
        std::uint16_t style = 0; // index into styles()
        std::uint16_t quad = 0;  // index into quads() for Kind::Quad
    };

    // Parses `text` (UTF-8); without `richText` every character is plain text in the base style.
    void Parse(std::string_view text, const CharacterStyle& base, bool richText);
    void Parse(const std::u32string& text, const CharacterStyle& base, bool richText);

    const std::vector<Character>& characters() const { return _characters; }
    const std::vector<CharacterStyle>& styles() const { return _styles; }
    const std::vector<QuadPlaceholder>& quads() const { return _quads; }

    // A colour by rich-text value: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name ("red", "white"...).
    static std::optional<glm::vec4> ParseColor(std::string_view value);

private:
    struct StyleHash {
        std::size_t operator()(const CharacterStyle& style) const noexcept;
    };

    void ParsePlain(const std::u32string& text, const CharacterStyle& base);
    // False when the markup needs more styles or placeholders than an index names.
    bool ParseMarkup(const std::u32string& text);
    // The style's index in styles(), added if new; false when no index is left for it.
    bool Intern(const CharacterStyle& style, std::uint16_t& index);

    std::u32string _decoded;
    std::vector<Character> _characters;
    std::vector<CharacterStyle> _styles;
    std::vector<QuadPlaceholder> _quads;
    std::vector<CharacterStyle> _stack; // open tags while parsing, kept for its storage
    // The styles' indices, once there are too many to look through.
    std::unordered_map<CharacterStyle, std::uint16_t, StyleHash> _styleIndex;
};

} // namespace engine::ui

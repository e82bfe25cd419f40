// Rich-text markup, which any text shown reaches (a typed name among them): whatever the text, every
// character keeps its place and code, markup is whole tags, every index points into its table, and
// the styles and placeholders hold usable numbers. Without rich text every character is plain.
#include "FuzzCheck.h"
#include "engine/core/Utf8.h"
#include "engine/ui/text/RichText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using engine::ui::CharacterStyle;
using engine::ui::RichText;

// Walks the characters once, carrying two things from one to the next: how many placeholders have
// passed and whether a tag is still open. The sizes are compared first because the loop uses one
// index for both sequences.
void CheckMarkup(const RichText& rich, const std::u32string& decoded)
{
    const auto& characters = rich.characters();
    FuzzCheck(characters.size() == decoded.size(), "every character keeps its place");
    std::size_t quads = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const auto& character = characters[i];
        FuzzCheck(character.code == decoded[i], "every character keeps its code");
        FuzzCheck(character.style < rich.styles().size(), "a character's style is in the table");
        const bool markup = character.kind != RichText::Kind::Text;
        if (character.kind == RichText::Kind::Quad) {
            // The first placeholder must carry index 0, the second 1, so a repeated or skipped
            // index fails here.
            FuzzCheck(character.quad == quads, "placeholders come in order");
            ++quads;
        }
        if (markup && !inTag)
            FuzzCheck(character.code == U'<', "a tag starts at '<'");
        if (!markup)
            FuzzCheck(!inTag, "a tag ends at '>'");
        // In "<b>a" the flag is true after '<' and 'b', false after '>', and 'a' must then be
        // plain. In "<b><i>" the first '>' clears it, so the next markup character has to be '<'
        // again.
        inTag = markup && character.code != U'>';
    }
    // Text that stops inside a tag, such as "<b", passes only if its characters are plain.
    FuzzCheck(!inTag, "the last tag ends at '>'");
    FuzzCheck(quads == rich.quads().size(), "each placeholder belongs to one character");
    for (const auto& style : rich.styles()) {
        // Infinity is greater than 0, so the comparison alone would let it through.
        FuzzCheck(std::isfinite(style.size) && style.size > 0, "a style's size is a positive number");
        FuzzCheck(style.material >= 0, "a style's material is an index");
        if (style.color)
            for (int channel = 0; channel < 4; ++channel)
                FuzzCheck((*style.color)[channel] >= 0 && (*style.color)[channel] <= 1, "a colour's channels lie in [0, 1]");
    }
    // Unlike a style's size, these may be zero or negative.
    for (const auto& quad : rich.quads())
        FuzzCheck(
            std::isfinite(quad.size) && std::isfinite(quad.width) && std::isfinite(quad.height), "a placeholder's numbers are usable");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Places are counted in decoded characters, not bytes: a two-byte "é" is one entry.
    const std::u32string decoded = engine::Utf8::Decode(text);
    const CharacterStyle base;
    RichText rich;
    rich.Parse(text, base, true);
    CheckMarkup(rich, decoded);

    // The same object is parsed into again, so styles or characters left from the first pass would
    // fail the counts below.
    rich.Parse(text, base, false);
    FuzzCheck(rich.characters().size() == decoded.size() && rich.styles().size() == 1 && rich.styles()[0] == base,
        "without rich text there is only the base style");
    for (const auto& character : rich.characters())
        FuzzCheck(character.kind == RichText::Kind::Text && character.style == 0, "without rich text every character is plain");
    return 0;
}

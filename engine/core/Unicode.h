#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What the character database says of a character, for text that must show something.
class Unicode {
public:
    // Whether the character draws as something to see: a letter, a digit, a symbol or a punctuation
    // mark. Blanks, controls, format and direction marks (U+200E, U+202E, U+2068), zero-width
    // characters, combining marks on their own, the fillers drawn as nothing (U+3164), private-use
    // and unassigned values do not.
    static bool Draws(char32_t character);
    // Whether any character of the UTF-8 text draws; malformed bytes count as U+FFFD, which does.
    static bool AnyDraws(std::string_view text);

    // Whether the character is a mark drawn over or under its letter (an accent typed as its own
    // character, Arabic tashkeel), which takes no room of its own.
    static bool IsCombiningMark(char32_t character);

    // The script a character is written in, as its ISO 15924 tag in four bytes ('Arab', 'Latn',
    // 'Hebr'): what the shaper is told a run is written in.
    static std::uint32_t ScriptOf(char32_t character)
    {
        // Most characters laid out are plain Latin letters, blanks, digits and punctuation.
        if (character < 0x80)
            return (character | 0x20) >= U'a' && (character | 0x20) <= U'z' ? LATIN_SCRIPT : COMMON_SCRIPT;
        return ScriptOfBeyondAscii(character);
    }
    // Characters that belong to no script of their own: those the scripts share (blanks,
    // punctuation, digits), and those that take the script of the letter they follow (marks).
    static constexpr std::uint32_t COMMON_SCRIPT = 0x5A797979; // 'Zyyy'
    static constexpr std::uint32_t INHERITED_SCRIPT = 0x5A696E68; // 'Zinh'
    static constexpr std::uint32_t LATIN_SCRIPT = 0x4C61746E; // 'Latn'
    static constexpr std::uint32_t ARABIC_SCRIPT = 0x41726162; // 'Arab'
    static constexpr std::uint32_t HEBREW_SCRIPT = 0x48656272; // 'Hebr'
    static bool HasScriptOfItsOwn(std::uint32_t script) { return script != COMMON_SCRIPT && script != INHERITED_SCRIPT; }

private:
    static std::uint32_t ScriptOfBeyondAscii(char32_t character);
};

} // namespace engine

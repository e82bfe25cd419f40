#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The one UTF-8 codec of the engine and the game. A "character" is one code point. Malformed bytes
// (a bad lead or continuation byte, a cut-off sequence, an overlong form, a surrogate, a value past
// U+10FFFF) decode as U+FFFD, one per bad byte, so that indices stay defined and no input can stop
// the text pipeline; encoding writes U+FFFD for values that are not characters.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    // Decodes into `out`, reusing its capacity.
    static void Decode(std::string_view text, std::u32string& out);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codePoint);

    // Decodes the character that starts at `position` (before the text's end) and moves past it.
    static char32_t Next(std::string_view text, std::size_t& position);
    // Whether the text is well-formed UTF-8 throughout.
    static bool IsValid(std::string_view text);

    // The number of characters in the text.
    static std::size_t Length(std::string_view text);
    // The character index of a byte offset (offsets inside a character count as that character).
    static std::size_t CharacterIndexOfByte(std::string_view text, std::size_t byteOffset);
    // The byte offset of a character index (the text's size past its end).
    static std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t characterIndex);
    // The length of the longest start of the text of at most `maxBytes` bytes that does not end inside
    // a character (so cutting there leaves no partial sequence).
    static std::size_t FitBytes(std::string_view text, std::size_t maxBytes);
};

} // namespace engine

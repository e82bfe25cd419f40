#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Text in the UI is UTF-8; layout works on code points, and "a character" of a text is one code point.
class Utf8 {
public:
    // Malformed bytes decode as U+FFFD, one per bad byte, so indices stay defined.
    static std::u32string Decode(std::string_view text);
    static void Decode(std::string_view text, std::u32string& out);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codePoint);
    // The number of characters in the text.
    static std::size_t Length(std::string_view text);
    // The character index of a byte offset (offsets inside a character count as that character).
    static std::size_t CharacterIndexOfByte(std::string_view text, std::size_t byteOffset);
    // The byte offset of a character index (the text's size past its end).
    static std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t characterIndex);
};

} // namespace engine::ui

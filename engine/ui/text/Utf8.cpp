/*
 * Converts between UTF-8 and code points, and between byte offsets and character indices. Next
 * holds the decoding rules, and the functions that read UTF-8 step through the text with it, so a
 * malformed byte counts as one character in all of them and their indices agree. Append is its
 * counterpart for writing, used by Encode for each code point.
 */
#include "engine/ui/text/Utf8.h"

namespace engine::ui {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one character at `at`, moving `at` past it.
char32_t Next(std::string_view text, std::size_t& at)
{
    // `at` must lie inside the text. Each path moves it by at least one byte, which is what ends
    // the callers' loops.
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        ++at;
        return byte;
    }
    int length;
    char32_t value;
    if ((byte & 0xE0) == 0xC0) {
        length = 2;
        value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        value = byte & 0x07;
    } else {
        ++at;
        return REPLACEMENT;
    }
    // The text ends inside the sequence. Only the lead byte is consumed, and the bytes left are
    // decoded on their own.
    if (at + length > text.size()) {
        ++at;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        auto continuation = static_cast<unsigned char>(text[at + i]);
        if ((continuation & 0xC0) != 0x80) {
            // Skips the lead byte alone so that a good character after it survives: C3 41 gives
            // U+FFFD, then 'A'.
            ++at;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (continuation & 0x3F);
    }
    // Indexed by length, this refuses overlong forms: C0 80 would decode to 0, below 0x80, and
    // gives two replacements instead.
    static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return REPLACEMENT;
    }
    at += length;
    return value;
}

} // namespace

void Utf8::Decode(std::string_view text, std::u32string& out)
{
    // Never more characters than bytes: write in place, then trim.
    out.resize(text.size());
    char32_t* to = out.data();
    std::size_t at = 0;
    while (at < text.size()) {
        auto byte = static_cast<unsigned char>(text[at]);
        // ASCII takes a short path with the same result as Next.
        if (byte < 0x80) {
            *to++ = byte;
            ++at;
        } else {
            *to++ = Next(text, at);
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    Decode(text, out);
    return out;
}

void Utf8::Append(std::string& out, char32_t c)
{
    // Keeps the output well-formed: a lone surrogate such as 0xD800 is written as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        Append(out, c);
    return out;
}

std::size_t Utf8::Length(std::string_view text)
{
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        Next(text, at);
        ++count;
    }
    return count;
}

std::size_t Utf8::CharacterIndexOfByte(std::string_view text, std::size_t byteOffset)
{
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        Next(text, at);
        // `at` is already past the character, so this holds for each of its bytes. An offset at or
        // beyond the text's end gives the character count.
        if (byteOffset < at)
            return count;
        ++count;
    }
    return count;
}

std::size_t Utf8::ByteOffsetOfCharacter(std::string_view text, std::size_t characterIndex)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < characterIndex && at < text.size(); ++i)
        Next(text, at);
    return at;
}

} // namespace engine::ui

/*
 * Turns UTF-8 bytes into code points and back, and converts between byte offsets and character
 * indices. Multi-byte sequences pass through one strict decoder that reports a malformed byte as
 * length 0. Next turns that into a step of one byte, so decoding, counting and index lookup all
 * split a text at the same places, while IsValid stops there. FitBytes looks at continuation bits
 * alone. No state is kept between calls.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The character at `at` and its length in bytes, or a length of 0 when the bytes there are malformed.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length)
{
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        length = 1;
        return byte;
    }
    // Length stays 0 through the early returns below. It is the only sign of malformed bytes,
    // because a genuine U+FFFD in the text returns the same value.
    length = 0;
    std::size_t size;
    char32_t value;
    if ((byte & 0xE0) == 0xC0) {
        size = 2;
        value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        size = 3;
        value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        size = 4;
        value = byte & 0x07;
    } else {
        return Utf8::REPLACEMENT_CHARACTER;
    }
    // This comes before the loop, which reads up to size - 1 bytes further on without checking the
    // end.
    if (at + size > text.size())
        return Utf8::REPLACEMENT_CHARACTER;
    for (std::size_t i = 1; i < size; ++i) {
        auto continuation = static_cast<unsigned char>(text[at + i]);
        if ((continuation & 0xC0) != 0x80)
            return Utf8::REPLACEMENT_CHARACTER;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        value = (value << 6) | (continuation & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are not characters.
    static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // The table is indexed by sequence length, so C0 80, two bytes with the value 0, fails against
    // 0x80.
    if (value < smallest[size] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return Utf8::REPLACEMENT_CHARACTER;
    length = size;
    return value;
}

} // namespace

char32_t Utf8::Next(std::string_view text, std::size_t& position)
{
    std::size_t length = 0;
    char32_t value = DecodeAt(text, position, length);
    // Stepping over just one bad byte guarantees progress and keeps what follows: E2 41 gives
    // U+FFFD and then the letter A.
    position += length == 0 ? 1 : length;
    return value;
}

bool Utf8::IsValid(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        DecodeAt(text, at, length);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

void Utf8::Decode(std::string_view text, std::u32string& out)
{
    // Never more characters than bytes: write in place, then trim.
    out.resize(text.size());
    // Taken after the resize, which may move the buffer.
    char32_t* to = out.data();
    std::size_t at = 0;
    while (at < text.size()) {
        auto byte = static_cast<unsigned char>(text[at]);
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
    // Replaced before the length is chosen, so a surrogate comes out as the three bytes of U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = REPLACEMENT_CHARACTER;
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
    // One byte per character is exact for ASCII; other text grows the string further.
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
        // Here `at` is already past the character, so the first end beyond the offset identifies
        // it. For C3 A9 61, offsets 0 and 1 give 0, offset 2 gives 1, and larger ones give the
        // length, 2.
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

std::size_t Utf8::FitBytes(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t cut = maxBytes;
    // The byte at `cut` is the first one left out; if it is a continuation byte, the cut splits a
    // character. C3 A9 with room for one byte therefore gives 0. The early return above keeps this
    // index inside the text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace engine

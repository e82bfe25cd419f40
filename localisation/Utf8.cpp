/*
 * Converts between UTF-8 and code points in both directions. Decode calls Next until the text is
 * used up, and Encode calls Append for each code point. Both directions put U+FFFD in place of
 * what is not a valid character, so a malformed byte that is decoded and encoded again comes back
 * as the three bytes of that mark.
 */
#include "localisation/Utf8.h"

namespace Brackle::Localisation {

// `position` must be below the text's size, since the first byte is read without a check. It moves
// on by at least one byte on every path, which is what ends Decode's loop.
char32_t Utf8::Next(std::string_view text, std::size_t& position)
{
    auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    unsigned char lead = byte(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    // The smallest value that needs this length. The bytes C0 80 would give 0, below 0x80, and so
    // are refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++position;
        return REPLACEMENT_CHARACTER;
    }
    if (position + length > text.size()) {
        ++position;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char continuation = byte(position + i);
        if ((continuation & 0xC0) != 0x80) {
            // Skips the lead byte only, so that the byte that broke the sequence is read on its
            // own: C3 41 gives U+FFFD and then 'A'.
            ++position;
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are not characters.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++position;
        return REPLACEMENT_CHARACTER;
    }
    position += length;
    return codePoint;
}

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string codePoints;
    // Each code point uses at least one byte, so this is enough room for any input.
    codePoints.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size())
        codePoints.push_back(Next(text, position));
    return codePoints;
}

void Utf8::Append(std::string& output, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = REPLACEMENT_CHARACTER;
    if (codePoint < 0x80) {
        output.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 is written as C3 A9: its upper bits give 0xC0 | 0x03, its lower six 0x80 | 0x29.
        output.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        output.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        output.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        output.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        output.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        output.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints)
{
    std::string text;
    text.reserve(codePoints.size());
    for (char32_t codePoint : codePoints)
        Append(text, codePoint);
    return text;
}

} // namespace Brackle::Localisation

/*
 * Changes case, trims, compares and replaces in UTF-8 text. ASCII is handled by plain arithmetic
 * before the shared locale is asked for, so common keys need no case tables. The string mappings
 * run the code point mappings through MapCase, and Normalize and EqualsIgnoreCase build on those
 * in turn.
 */
#include "localisation/InvariantText.h"

#include "engine/core/Utf8.h"

#include <algorithm>

#include <locale.h>
#include <wctype.h>

namespace Brackle::Localisation {

namespace {

// The C library's own UTF-8 locale holds the Unicode case tables and is the same on every machine;
// the player's locale is never consulted. Without it, only ASCII letters change case.
locale_t CaseTables()
{
    // Built once, on the first case query outside ASCII, and kept from then on. If newlocale
    // fails, the null stays for good and is not retried, which is why each caller tests it before
    // use.
    static locale_t tables = [] {
        locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return locale;
    }();
    return tables;
}

// Rebuilds the text one code point at a time instead of editing in place, because a mapped letter
// can take a different number of bytes; the reserved size is only a first guess. The loop relies
// on Next moving the position forward even on malformed input.
template<typename Map> std::string MapCase(std::string_view text, Map map)
{
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        auto byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {
            // The narrowing cast needs a map that keeps ASCII within ASCII, as both maps passed
            // here do.
            result.push_back(static_cast<char>(map(byte)));
            ++position;
            continue;
        }
        std::size_t start = position;
        char32_t codePoint = engine::Utf8::Next(text, position);
        if (codePoint == engine::Utf8::REPLACEMENT_CHARACTER) {
            // Keep malformed bytes as they were.
            result.append(text.substr(start, position - start));
            continue;
        }
        engine::Utf8::Append(result, map(codePoint));
    }
    return result;
}

} // namespace

char32_t InvariantText::ToLower(char32_t codePoint)
{
    // The letter cases lie 32 apart, so 'Q' (81) gives 'q' (113).
    if (codePoint < 0x80)
        return (codePoint >= 'A' && codePoint <= 'Z') ? codePoint + ('a' - 'A') : codePoint;
    locale_t tables = CaseTables();
    if (!tables)
        return codePoint;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(codePoint), tables));
}

char32_t InvariantText::ToUpper(char32_t codePoint)
{
    if (codePoint < 0x80)
        return (codePoint >= 'a' && codePoint <= 'z') ? codePoint - ('a' - 'A') : codePoint;
    locale_t tables = CaseTables();
    if (!tables)
        return codePoint;
    // One code point gives exactly one code point, so U+00DF stays as it is and does not become
    // "SS".
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(codePoint), tables));
}

bool InvariantText::IsLower(char32_t codePoint)
{
    if (codePoint < 0x80)
        return codePoint >= 'a' && codePoint <= 'z';
    locale_t tables = CaseTables();
    return tables && iswlower_l(static_cast<wint_t>(codePoint), tables) != 0;
}

std::string InvariantText::ToLower(std::string_view text)
{
    // Pure ASCII is changed byte by byte in a copy, without decoding. A single byte of 0x80 or
    // above sends the whole text through MapCase.
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string result(text);
        for (char& c : result) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + ('a' - 'A'));
        }
        return result;
    }
    return MapCase(text, [](char32_t codePoint) { return ToLower(codePoint); });
}

std::string InvariantText::ToUpper(std::string_view text)
{
    return MapCase(text, [](char32_t codePoint) { return ToUpper(codePoint); });
}

bool InvariantText::IsWhiteSpace(char32_t codePoint)
{
    // The range that starts at 0x2000 stops at 0x200A, so the zero-width space 0x200B counts as
    // text and Trim keeps it.
    return (codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x20 || codePoint == 0x85 || codePoint == 0xA0 || codePoint == 0x1680
        || (codePoint >= 0x2000 && codePoint <= 0x200A) || codePoint == 0x2028 || codePoint == 0x2029 || codePoint == 0x202F
        || codePoint == 0x205F || codePoint == 0x3000;
}

// The result is a view into the caller's bytes and lives no longer than they do. For text that is
// all white space the first loop reaches the end, the second never runs and the view is empty.
std::string_view InvariantText::Trim(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!IsWhiteSpace(engine::Utf8::Next(text, next)))
            break;
        start = next;
    }
    std::size_t end = text.size();
    while (end > start) {
        // Step back to the first byte of the last code point.
        std::size_t first = end - 1;
        // Bytes of the form 10xxxxxx continue a character, so the walk passes over them, spanning
        // four bytes at most. For a final U+3000 (E3 80 80) it goes back two bytes to E3.
        while (first > start && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80 && end - first < 4)
            --first;
        std::size_t next = first;
        char32_t codePoint = engine::Utf8::Next(text, next);
        // When decoding does not finish exactly at the end, the tail is malformed and is kept.
        if (next != end || !IsWhiteSpace(codePoint))
            break;
        end = first;
    }
    return text.substr(start, end - start);
}

std::string InvariantText::Normalize(std::string_view text) { return ToLower(Trim(text)); }

bool InvariantText::EqualsIgnoreCase(std::string_view first, std::string_view second)
{
    auto isAscii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // Two ASCII texts are compared without allocating. Otherwise sizes prove nothing, as the
    // three-byte U+212A lower-cases to the one-byte 'k', so both texts are mapped whole first.
    if (isAscii(first) && isAscii(second)) {
        return first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin(), [](char a, char b) {
            return ToLower(static_cast<char32_t>(a)) == ToLower(static_cast<char32_t>(b));
        });
    }
    return ToLower(first) == ToLower(second);
}

void InvariantText::ReplaceAll(std::string& text, std::string_view search, std::string_view replacement)
{
    if (search.empty())
        return;
    std::size_t position = text.find(search);
    if (position == std::string::npos)
        return;
    // The result is built aside, so the text stays unchanged while it is searched, and the search
    // or replacement may even be a view into it. Inserted text is not searched again: replacing
    // "a" with "aa" in "ba" gives "baa".
    std::string result;
    result.reserve(text.size() + replacement.size());
    std::size_t start = 0;
    while (position != std::string::npos) {
        result.append(text, start, position - start);
        result.append(replacement);
        start = position + search.size();
        position = text.find(search, start);
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

} // namespace Brackle::Localisation

/*
 * Changes case and order on decoded code points and encodes the result again, so that a character
 * of several bytes is changed or moved as one piece.
 */
#include "localisation/StringExtensions.h"

#include "engine/core/Utf8.h"
#include "localisation/InvariantText.h"

#include <algorithm>

namespace Brackle::Localisation {

std::string StringExtensions::ToUpperFirst(std::string_view text)
{
    std::u32string codePoints = engine::Utf8::Decode(text);
    if (codePoints.empty())
        return {};
    codePoints[0] = InvariantText::ToUpper(codePoints[0]);
    return engine::Utf8::Encode(codePoints);
}

std::string StringExtensions::ToTitleCase(std::string_view text)
{
    std::u32string codePoints = engine::Utf8::Decode(text);
    bool startsWord = true;
    for (char32_t& codePoint : codePoints) {
        // Other letters stay as they are, capitals included: "ab/cD_e" becomes "Ab/CD_E". The flag
        // starts as true for the first character and is set again after each one, from the
        // separator just passed.
        if (startsWord && InvariantText::IsLower(codePoint))
            codePoint = InvariantText::ToUpper(codePoint);
        startsWord = codePoint == U' ' || codePoint == U'/' || codePoint == U'_';
    }
    return engine::Utf8::Encode(codePoints);
}

std::string StringExtensions::ReverseOrder(std::string_view text)
{
    std::u32string codePoints = engine::Utf8::Decode(text);
    std::reverse(codePoints.begin(), codePoints.end());
    return engine::Utf8::Encode(codePoints);
}

} // namespace Brackle::Localisation

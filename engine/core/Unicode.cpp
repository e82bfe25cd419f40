/*
 * Classifies characters with HarfBuzz's Unicode tables: whether they leave something visible,
 * combine with a letter, or belong to a script. The visibility and mark tests switch on the
 * general category, and AnyDraws applies the first of them across UTF-8 text. Script lookup starts
 * in the header's ASCII shortcut and arrives here only for values from 0x80 up.
 */
#include "engine/core/Unicode.h"

#include "engine/core/Utf8.h"

#include <hb.h>

#include <cstddef>

namespace engine {

// The header spells the tags out as numbers and so needs no HarfBuzz include; the build stops if
// they ever differ from the library's.
static_assert(Unicode::COMMON_SCRIPT == HB_SCRIPT_COMMON && Unicode::LATIN_SCRIPT == HB_SCRIPT_LATIN
    && Unicode::INHERITED_SCRIPT == HB_SCRIPT_INHERITED && Unicode::ARABIC_SCRIPT == HB_SCRIPT_ARABIC
    && Unicode::HEBREW_SCRIPT == HB_SCRIPT_HEBREW);

bool Unicode::Draws(char32_t character)
{
    // Letters by their category, yet drawn as nothing: the Hangul fillers and the halfwidth one.
    if (character == 0x115F || character == 0x1160 || character == 0x3164 || character == 0xFFA0)
        return false;
    // Visible categories are listed one by one, so separators, controls, marks and unassigned
    // values all fall to the default.
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_LETTER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_NUMBER:
    case HB_UNICODE_GENERAL_CATEGORY_CONNECT_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_MATH_SYMBOL:
    case HB_UNICODE_GENERAL_CATEGORY_CURRENCY_SYMBOL:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_SYMBOL:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_SYMBOL: return true;
    default: return false;
    }
}

// Utf8::Next moves the position on, so the loop has no step of its own. It stops at the first
// visible character; empty text gives false.
bool Unicode::AnyDraws(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();)
        if (Draws(Utf8::Next(text, position)))
            return true;
    return false;
}

// Spacing combining marks are left out, because they take up room of their own.
bool Unicode::IsCombiningMark(char32_t character)
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

std::uint32_t Unicode::ScriptOfBeyondAscii(char32_t character)
{
    // The accented letters of the Latin-1 block and the Latin extensions after it, without a lookup.
    if (character >= 0xC0 && character < 0x250)
        return character == 0xD7 || character == 0xF7 ? COMMON_SCRIPT : LATIN_SCRIPT;
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
    // A character the tables do not know yet is shaped with its neighbours.
    return script == HB_SCRIPT_UNKNOWN ? COMMON_SCRIPT : static_cast<std::uint32_t>(script);
}

} // namespace engine

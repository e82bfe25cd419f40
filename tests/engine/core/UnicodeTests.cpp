#include "engine/core/Unicode.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(UnicodeTest, LettersDigitsSymbolsAndPunctuationDrawAndNothingElse)
{
    struct Case {
        char32_t character;
        bool draws;
    };
    const Case cases[] = {
        { U'A', true }, { U'z', true }, { 0x00E9, true }, { 0x0639, true }, { 0x30BE, true }, // letters: é, Arabic ain, katakana zo
        { U'7', true }, { 0x0661, true },                                                  // digits, an Arabic-Indic one
        { U'!', true }, { U'@', true }, { U'_', true },                                    // punctuation
        { 0x20AC, true }, { 0x1F600, true }, { 0xFFFD, true }, // symbols: the euro, a face, what a broken byte shows as
        { U' ', false }, { U'\t', false }, { 0x00A0, false }, { 0x3000, false },               // blanks
        { 0x0000, false }, { 0x007F, false }, { 0x0085, false },                               // controls
        { 0x200B, false }, { 0x200C, false }, { 0x200D, false }, { 0xFEFF, false }, { 0x2060, false }, // zero width
        { 0x200E, false }, { 0x200F, false }, { 0x061C, false },                                        // direction marks
        { 0x202A, false }, { 0x202B, false }, { 0x202C, false }, { 0x202D, false }, { 0x202E, false },  // embeddings
        { 0x2066, false }, { 0x2067, false }, { 0x2068, false }, { 0x2069, false },                     // isolates
        { 0x00AD, false }, { 0xE0041, false },                                                          // other format characters
        { 0x0301, false }, { 0x064E, false },                                                           // marks on their own
        { 0x3164, false }, { 0x115F, false }, { 0xFFA0, false },                                        // fillers
        { 0xE000, false }, { 0x0378, false },                                                           // private use, unassigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unicode::Draws(c.character), c.draws) << std::hex << "U+" << static_cast<unsigned>(c.character);
}

TEST(UnicodeTest, ATextDrawsWhereAnyOfItsCharactersDoes)
{
    struct Case {
        std::string text;
        bool draws;
    };
    const Case cases[] = {
        { "", false },
        { "\xE2\x80\xAE\xE2\x80\x8F\xD8\x9C\xE2\x81\xA8\xE2\x81\xA9", false }, // U+202E U+200F U+061C U+2068 U+2069
        { " \xE2\x80\x8B\xE3\x85\xA4 ", false },                              // blanks, a zero-width space, a filler
        { "\xE2\x80\xAE"
          "Ada",
            true },
        { "\xCC\x81", false },          // a combining acute accent alone
        { "e\xCC\x81", true },
        { "\xFF", true },               // shows as U+FFFD
        { "\xE2\x80", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unicode::AnyDraws(c.text), c.draws) << c.text;
}

// The scripts the shaper is told, the quick answers for Latin text included: a run breaks where a
// letter of another script begins, and blanks, digits and punctuation go with either side.
TEST(UnicodeTest, EachCharacterIsOfItsScriptOrOfNoneOfItsOwn)
{
    constexpr std::uint32_t LATIN = Unicode::LATIN_SCRIPT;
    struct Case {
        char32_t character;
        std::uint32_t script;
    };
    const Case cases[] = {
        { U'a', LATIN }, { U'Z', LATIN }, { 0x00E9, LATIN }, { 0x00C0, LATIN }, { 0x00FF, LATIN }, { 0x0153, LATIN }, { 0x024F, LATIN },
        { 0x00AA, LATIN }, { 0x1EC5, LATIN }, // letters, ordinal a, Vietnamese e
        { U'@', Unicode::COMMON_SCRIPT }, { U'[', Unicode::COMMON_SCRIPT }, { U'`', Unicode::COMMON_SCRIPT },
        { U'{', Unicode::COMMON_SCRIPT }, { U' ', Unicode::COMMON_SCRIPT }, { U'7', Unicode::COMMON_SCRIPT },
        { 0x00D7, Unicode::COMMON_SCRIPT }, { 0x00F7, Unicode::COMMON_SCRIPT }, { 0x00A0, Unicode::COMMON_SCRIPT },
        { 0x060C, Unicode::COMMON_SCRIPT }, // the Arabic comma is shared
        { 0x0628, Unicode::ARABIC_SCRIPT }, { 0x0661, Unicode::ARABIC_SCRIPT }, { 0xFEFB, Unicode::ARABIC_SCRIPT },
        { 0x05E9, Unicode::HEBREW_SCRIPT }, { 0x0301, Unicode::INHERITED_SCRIPT }, { 0x064B, Unicode::INHERITED_SCRIPT },
        { 0x0651, Unicode::INHERITED_SCRIPT }, { 0x0378, Unicode::COMMON_SCRIPT }, // unassigned: shaped with its neighbours
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unicode::ScriptOf(c.character), c.script) << std::hex << "U+" << static_cast<unsigned>(c.character);
    EXPECT_TRUE(Unicode::IsCombiningMark(0x0301));
    EXPECT_TRUE(Unicode::IsCombiningMark(0x0651));
    EXPECT_FALSE(Unicode::IsCombiningMark(0x0627));
    EXPECT_FALSE(Unicode::IsCombiningMark(U'e'));
}

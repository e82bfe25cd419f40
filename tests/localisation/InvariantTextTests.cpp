/*
 * Checks the text helpers that must give the same result on any machine: trimming, case mapping,
 * comparison without case and replacement. The inputs are UTF-8 written as byte escapes, so the
 * expected results don't depend on the encoding of the source file.
 */
#include "localisation/InvariantText.h"

#include <gtest/gtest.h>

#include <clocale>

using Brackle::Localisation::InvariantText;

namespace {

TEST(InvariantText, TrimRemovesUnicodeWhiteSpaceOnly)
{
    struct TrimCase {
        const char* text;
        const char* trimmed;
    };
    // The escapes cover the no-break, ideographic, narrow no-break and hair spaces, which are
    // trimmed. The zero width space E2 80 8B does not have Unicode's white space property, so it
    // stays.
    for (TrimCase trim : { TrimCase { "  key \t", "key" }, TrimCase { "\xC2\xA0key\xE3\x80\x80", "key" },
             TrimCase { "\xE2\x80\xAF key \xE2\x80\x8A", "key" }, TrimCase { "inner  blank", "inner  blank" },
             TrimCase { "\xE2\x80\x8Bzero width", "\xE2\x80\x8Bzero width" }, TrimCase { " \r\n ", "" }, TrimCase { "", "" },
             TrimCase { "caf\xC3\xA9 ", "caf\xC3\xA9" } }) {
        EXPECT_EQ(InvariantText::Trim(trim.text), trim.trimmed) << trim.text;
    }
}

TEST(InvariantText, CaseMappingCoversLettersBeyondAscii)
{
    EXPECT_EQ(InvariantText::ToLower("\xC3\x89T\xC3\x89 Menu"), "\xC3\xA9t\xC3\xA9 menu");
    EXPECT_EQ(InvariantText::ToUpper("fran\xC3\xA7"
                                     "ais"),
        "FRAN\xC3\x87"
        "AIS");
    // Arabic has no case; malformed bytes are kept as they are.
    EXPECT_EQ(InvariantText::ToLower("\xD8\xB9\xFF"), "\xD8\xB9\xFF");
}

TEST(InvariantText, CaseMappingIgnoresTheProcessLocale)
{
    // Whatever locale the process runs in, "TYPE" must compare as "type" (a Turkish locale would map I to a dotless i).
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string the pointer refers to, so the name is copied
    // before the locale changes. The locale belongs to the whole process and must be put back for
    // the tests that follow.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(InvariantText::Normalize(" TYPE "), "type");
    EXPECT_TRUE(InvariantText::EqualsIgnoreCase("LANGUAGE/ENABLED", "language/enabled"));
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(InvariantText, ReplaceAllGoesLeftToRightWithoutOverlaps)
{
    struct ReplaceCase {
        const char* text;
        const char* search;
        const char* replacement;
        const char* result;
    };
    // In "aaa" the first two letters become "b" and the scan goes on behind them, giving "ba".
    // Inserted text is not searched again, or "xx" with x replaced by xx would never end. An empty
    // search string changes nothing.
    for (ReplaceCase replace : { ReplaceCase { "aaa", "aa", "b", "ba" }, ReplaceCase { "{X} and {X}", "{X}", "7", "7 and 7" },
             ReplaceCase { "abc", "", "x", "abc" }, ReplaceCase { "abc", "d", "x", "abc" }, ReplaceCase { "xx", "x", "xx", "xxxx" } }) {
        std::string text = replace.text;
        InvariantText::ReplaceAll(text, replace.search, replace.replacement);
        EXPECT_EQ(text, replace.result) << replace.text << " / " << replace.search;
    }
}

} // namespace

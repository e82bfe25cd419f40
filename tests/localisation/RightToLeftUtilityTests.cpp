// Expected texts are written as code points taken from the Unicode Arabic Presentation Forms-B table
// (isolated, final, initial and medial forms of each letter) and the bidirectional mirroring rules,
// in the left-to-right order a plain renderer draws them.

#include "engine/core/Utf8.h"
#include "localisation/ArabicShaper.h"
#include "localisation/RightToLeftUtility.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using Brackle::Localisation::ArabicShaper;
using Brackle::Localisation::RightToLeftUtility;
using engine::Utf8;

namespace {

std::string Text(std::u32string_view codePoints) { return Utf8::Encode(codePoints); }

// Code points in hexadecimal, so a failure shows which form went wrong.
std::string Hex(std::string_view text)
{
    std::ostringstream stream;
    for (char32_t codePoint : Utf8::Decode(text))
        stream << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << static_cast<unsigned>(codePoint) << ' ';
    return stream.str();
}

struct ShapingCase {
    const char* name;
    std::u32string input;
    std::u32string expected;
};

void PrintTo(const ShapingCase& shapingCase, std::ostream* stream) { *stream << shapingCase.name; }

class DefaultFix : public ::testing::TestWithParam<ShapingCase> { };

TEST_P(DefaultFix, ShapesAndOrdersForALeftToRightRenderer)
{
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(Text(GetParam().input))), Hex(Text(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Vectors, DefaultFix,
    ::testing::Values(
        // marhaban: meem initial, reh final (reh never joins the next letter), hah initial, beh medial, alef final.
        ShapingCase { "joining_forms", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3" },
        // A single letter stands alone; two beh join as initial and final.
        ShapingCase { "isolated_letter", U"\u0628", U"\uFE8F" }, ShapingCase { "initial_and_final", U"\u0628\u0628", U"\uFE90\uFE91" },
        ShapingCase { "medial_form", U"\u0628\u0628\u0628", U"\uFE90\uFE92\uFE91" },
        // salam: seen initial, lam with alef final ligature, meem isolated (alef does not join onwards).
        ShapingCase { "lam_alef_final", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3" },
        ShapingCase { "lam_alef_isolated", U"\u0644\u0627", U"\uFEFB" }, ShapingCase { "lam_alef_hamza_above", U"\u0644\u0623", U"\uFEF7" },
        ShapingCase { "lam_alef_hamza_below", U"\u0644\u0625", U"\uFEF9" },
        ShapingCase { "lam_alef_madda_after_kaf", U"\u0643\u0644\u0622", U"\uFEF6\uFEDB" },
        // ilaj: ain initial, lam-alef final after it, jeem isolated (alef does not join onwards).
        ShapingCase { "lam_alef_inside_a_word", U"\u0639\u0644\u0627\u062C", U"\uFE9D\uFEFC\uFECB" },
        // A word, a number and a word: the number keeps its digits left to right between them.
        ShapingCase { "number_between_words", U"\u0628 12 \u0628", U"\uFE8F \u0661\u0662 \uFE8F" },
        // Digits become Arabic-Indic digits and keep their reading order left to right.
        ShapingCase { "digits", U"\u0639\u0627\u0645 2024", U"\u0662\u0660\u0662\u0664 \uFEE1\uFE8E\uFECB" },
        // Brackets are mirrored so that they still open towards the word they enclose.
        ShapingCase { "parentheses", U"(\u0646\u0639\u0645)", U"(\uFEE2\uFECC\uFEE7)" },
        ShapingCase { "square_brackets", U"[\u0644\u0627]", U"[\uFEFB]" },
        // A Latin word inside a right-to-left line keeps its own order and goes to the left.
        ShapingCase { "latin_word", U"\u0645\u0631 Zof", U"Zof \uFEAE\uFEE3" },
        // Vowel marks are hidden by default; the letters join across them.
        ShapingCase { "tashkeel_hidden", U"\u0628\u0651\u064E\u0628", U"\uFE90\uFE91" },
        // Each line is shaped by itself and the lines keep their order.
        ShapingCase { "several_lines", U"\u0646\u0639\u0645\n\u0644\u0627\n\u0628\u0628", U"\uFEE2\uFECC\uFEE7\n\uFEFB\n\uFE90\uFE91" },
        ShapingCase { "empty_lines_kept", U"\u0628\n\n", U"\uFE8F\n\n" }, ShapingCase { "empty", U"", U"" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RightToLeftUtility, WesternDigitsStayWhenHinduNumbersAreOff)
{
    std::string input = Text(U"\u0639\u0627\u0645 2024");
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(input, false, false)), Hex(Text(U"2024 \uFEE1\uFE8E\uFECB")));
}

TEST(RightToLeftUtility, ShownTashkeelFollowsItsLetterSeparateOrCombined)
{
    std::string input = Text(U"\u0628\u0651\u064E\u0628");
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(input, true, false, false)), Hex(Text(U"\uFE90\uFE91\u0651\u064E")));
    // Shadda with fatha as their one combined form; the mark order in the input does not matter.
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(input, true, true, false)), Hex(Text(U"\uFE90\uFE91\uFC60")));
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(Text(U"\u0628\u064F\u0651\u0628"), true, true, false)), Hex(Text(U"\uFE90\uFE91\uFC61")));
}

TEST(RightToLeftUtility, CombineSwitchStaysAsLastSet)
{
    std::string input = Text(U"\u0628\u0651\u0650");
    RightToLeftUtility::Fix(input, true, false, false);
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(input, true, false)), Hex(Text(U"\uFE8F\u0651\u0650")));
    RightToLeftUtility::Fix(input, true, true, false);
    EXPECT_TRUE(ArabicShaper::CombineTashkeel());
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(input, true, false)), Hex(Text(U"\uFE8F\uFC62")));
}

TEST(RightToLeftUtility, RightToLeftFlagTrueIsTheDefaultFix)
{
    std::string input = Text(U"\u0639\u0627\u0645 2024\n(\u0646\u0639\u0645)");
    EXPECT_EQ(RightToLeftUtility::Fix(input, true), RightToLeftUtility::Fix(input));
}

struct MixedCase {
    const char* name;
    std::u32string input;
    std::u32string expected;
};

void PrintTo(const MixedCase& mixedCase, std::ostream* stream) { *stream << mixedCase.name; }

class MixedFix : public ::testing::TestWithParam<MixedCase> { };

TEST_P(MixedFix, ShapesTheRunsBetweenLatinWords)
{
    EXPECT_EQ(Hex(RightToLeftUtility::Fix(Text(GetParam().input), false)), Hex(Text(GetParam().expected)));
}

// A shaped run carries its trailing blank, which a right-to-left line puts at its left end.
INSTANTIATE_TEST_SUITE_P(Vectors, MixedFix,
    ::testing::Values(MixedCase { "latin_only", U"Level up", U"Level up " },
        MixedCase { "latin_then_arabic", U"Level \u0645\u0631\u062D\u0628\u0627", U"Level  \uFE8E\uFE92\uFEA3\uFEAE\uFEE3" },
        MixedCase { "arabic_then_latin", U"\u0628\u0628 \u0644\u0627 Zof", U" \uFEFB \uFE90\uFE91Zof " },
        MixedCase { "capitals_count_as_latin", U"ZOF \u0628", U"ZOF  \uFE8F" },
        MixedCase { "digits_are_not_latin", U"12 Zof", U" \u0661\u0662Zof " },
        MixedCase { "double_blank_is_an_empty_word", U"Zof  \u0632\u0648\u0641", U"Zof  \uFED1\uFEED\uFEAF " },
        MixedCase { "empty", U"", U" " }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

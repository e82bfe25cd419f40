/*
 * Puts text into display order by handing it to the Arabic shaper one line at a time. The
 * overloads set the shaper's shared switches and come down to FixLines, which cuts the text at
 * line feeds. The mixed form first parts the text into Latin words and runs of other words, and
 * sends only the runs down that path.
 */
#include "localisation/RightToLeftUtility.h"

#include "engine/core/Utf8.h"
#include "localisation/ArabicShaper.h"
#include "localisation/InvariantText.h"

namespace Brackle::Localisation {

namespace {

// Lines are separated by a line feed on this platform.
constexpr char LINE_SEPARATOR = '\n';

} // namespace

std::string RightToLeftUtility::Fix(std::string_view text) { return Fix(text, false, true); }

std::string RightToLeftUtility::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers)
{
    ArabicShaper::SetShowTashkeel(showTashkeel);
    ArabicShaper::SetUseHinduNumbers(useHinduNumbers);
    return FixLines(text);
}

std::string RightToLeftUtility::Fix(std::string_view text, bool showTashkeel, bool combineTashkeel, bool useHinduNumbers)
{
    ArabicShaper::SetCombineTashkeel(combineTashkeel);
    return Fix(text, showTashkeel, useHinduNumbers);
}

std::string RightToLeftUtility::Fix(std::string_view text, bool rtl)
{
    if (rtl)
        return Fix(text);

    // Words gather in `run` until a Latin one comes, so that neighbouring right-to-left words are
    // shaped together. With R1 and R2 as such words, "R1 R2 ok" gives the shaped run "R1 R2 " and
    // then "ok ".
    std::string result;
    std::string run;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(' ', start);
        std::string_view word = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (IsLatinWord(word)) {
            result += Fix(run);
            run.clear();
            result += word;
            result += ' ';
        } else {
            run += word;
            run += ' ';
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (!run.empty())
        result += Fix(run);
    return result;
}

std::string RightToLeftUtility::FixLines(std::string_view text)
{
    if (text.find(LINE_SEPARATOR) == std::string_view::npos)
        return ArabicShaper::ShapeLine(text);
    std::string result;
    result.reserve(text.size() * 2);
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(LINE_SEPARATOR, start);
        result += ArabicShaper::ShapeLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        result += LINE_SEPARATOR;
        start = end + 1;
    }
    return result;
}

// Judges a word by its middle character alone, which passes over brackets and quotes at its ends:
// in "(ok)" that is index 2, 'k'. Lower-casing first lets capitals count too.
bool RightToLeftUtility::IsLatinWord(std::string_view word)
{
    std::u32string codePoints = engine::Utf8::Decode(word);
    if (codePoints.empty())
        return false;
    return InvariantText::IsLower(InvariantText::ToLower(codePoints[codePoints.size() / 2]));
}

} // namespace Brackle::Localisation

#include "localisation/ArabicShaper.h"

#include "engine/core/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace Brackle::Localisation {

namespace {

constexpr char32_t SHADDA = 0x0651;
// What the shaper leaves where a ligature took two characters.
constexpr FriBidiChar FILLER = FRIBIDI_CHAR_FILL;

// The combined form of a shadda with the vowel mark beside it; 0 when the pair has none.
FriBidiChar CombinedWithShadda(FriBidiChar mark)
{
    switch (mark) {
    case 0x064C: return 0xFC5E; // dammatan
    case 0x064D: return 0xFC5F; // kasratan
    case 0x064E: return 0xFC60; // fatha
    case 0x064F: return 0xFC61; // damma
    case 0x0650: return 0xFC62; // kasra
    case 0x0670: return 0xFC63; // superscript alef
    default: return 0;
    }
}

// Works on the shaped line in logical order, after joining, so the combined form cannot break the
// joining of the letters around it.
void CombineShaddaPairs(std::vector<FriBidiChar>& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        FriBidiChar first = text[i];
        FriBidiChar second = text[i + 1];
        FriBidiChar combined = 0;
        if (first == SHADDA)
            combined = CombinedWithShadda(second);
        else if (second == SHADDA)
            combined = CombinedWithShadda(first);
        if (combined) {
            text[i] = combined;
            text[i + 1] = FILLER;
            ++i;
        }
    }
}

} // namespace

bool ArabicShaper::IsTashkeel(char32_t codePoint) { return (codePoint >= 0x064B && codePoint <= 0x0652) || codePoint == 0x0670; }

std::u32string ArabicShaper::ShapeLine(std::u32string_view line)
{
    std::vector<FriBidiChar> text;
    text.reserve(line.size());
    for (char32_t codePoint : line) {
        if (!_showTashkeel && IsTashkeel(codePoint))
            continue;
        if (_useHinduNumbers && codePoint >= U'0' && codePoint <= U'9')
            codePoint = 0x0660 + (codePoint - U'0');
        text.push_back(codePoint);
    }
    auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0)
        return {};

    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    bool ordered = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) != 0;
    if (ordered) {
        fribidi_get_joining_types(text.data(), length, joining.data());
        fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
        fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), length,
            joining.data(), text.data());
        if (_showTashkeel && _combineTashkeel)
            CombineShaddaPairs(text);
        // Marks stay after their letter in display order, where a left-to-right renderer expects them.
        ordered
            = fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), length, 0, direction, levels.data(), text.data(), nullptr) != 0;
    }
    if (!ordered) {
        // FriBidi only fails when out of memory; show the text in reading order rather than nothing.
        text.assign(line.begin(), line.end());
    }

    std::u32string shaped;
    shaped.reserve(text.size());
    for (FriBidiChar codePoint : text) {
        if (codePoint != FILLER)
            shaped.push_back(static_cast<char32_t>(codePoint));
    }
    return shaped;
}

std::string ArabicShaper::ShapeLine(std::string_view line) { return engine::Utf8::Encode(ShapeLine(engine::Utf8::Decode(line))); }

} // namespace Brackle::Localisation

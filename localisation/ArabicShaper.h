#pragma once

#include <string>
#include <string_view>

namespace Brackle::Localisation {

// Shapes one line of right-to-left text for a left-to-right renderer: Arabic letters take their
// contextual presentation forms (lam-alef as one ligature), mirrored characters such as brackets
// are swapped, and the line is put into display order, read left to right. Its three switches stay
// as last set, for every later line:
// - show tashkeel: keep the vowel marks (U+064B..U+0652, U+0670), else drop them;
// - combine tashkeel: write a shadda and the vowel mark on the same letter as their one combined
//   form (U+FC5E..U+FC63);
// - use Hindu numbers: write the digits 0-9 as Arabic-Indic digits (U+0660..U+0669).
class ArabicShaper {
public:
    static bool ShowTashkeel() { return _showTashkeel; }
    static void SetShowTashkeel(bool show) { _showTashkeel = show; }
    static bool CombineTashkeel() { return _combineTashkeel; }
    static void SetCombineTashkeel(bool combine) { _combineTashkeel = combine; }
    static bool UseHinduNumbers() { return _useHinduNumbers; }
    static void SetUseHinduNumbers(bool use) { _useHinduNumbers = use; }

    // The line's base direction is right to left. A line break inside the text is not a line break
    // here: callers split lines first.
    static std::u32string ShapeLine(std::u32string_view line);
    static std::string ShapeLine(std::string_view line);

    static bool IsTashkeel(char32_t codePoint);

private:
    static inline bool _showTashkeel = false;
    static inline bool _combineTashkeel = true;
    static inline bool _useHinduNumbers = true;
};

} // namespace Brackle::Localisation

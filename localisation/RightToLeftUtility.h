#pragma once

#include <string>
#include <string_view>

namespace Brackle::Localisation {

// Turns right-to-left text into display order, line by line, through the Arabic shaper: for a renderer
// that does no bidirectional layout of its own. Nothing the engine lays out goes through it (the
// engine's text takes reading order and a direction, TextDirection.h). The shaper's switches stay as
// the last call set them.
class RightToLeftUtility {
public:
    // Tashkeel hidden, Hindu numbers.
    static std::string Fix(std::string_view text);
    // Sets the shaper's tashkeel and number switches, then shapes every line on its own, keeping the
    // lines in their order.
    static std::string Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers);
    // Also sets the combine switch.
    static std::string Fix(std::string_view text, bool showTashkeel, bool combineTashkeel, bool useHinduNumbers);
    // With `rtl` true as Fix(text). With `rtl` false the text is mixed: runs of words that are not Latin
    // are shaped one by one and the Latin words between them are kept as they are, each followed by a blank.
    static std::string Fix(std::string_view text, bool rtl);

private:
    static std::string FixLines(std::string_view text);
    static bool IsLatinWord(std::string_view word);
};

} // namespace Brackle::Localisation

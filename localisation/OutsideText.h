#pragma once

#include "engine/ui/Forward.h"

#include <functional>
#include <string>
#include <string_view>

namespace Brackle::Localisation {

// Text that does not come from the term table (the player's name, a screen name) and is put into a
// localised text: it must show as written and never act as a term reference, an icon key or markup.
class OutsideText {
public:
    // A plain decimal number ("12", "-3", "1.5"), which is safe to put in as it is.
    static bool IsNumber(std::string_view text);
    // The text with a word joiner (U+2060, drawn as nothing) after every '{' and '<', so that no
    // "{key}" or "<tag>" can form from it.
    static std::string Escape(std::string_view text);
    // The form it takes inside a localised text: escaped, and held between a first-strong isolate
    // (U+2068) and its pop (U+2069), drawn as nothing, so that it reads in the direction of its own
    // first letter as one piece and leaves the sentence's order alone (an Arabic name's closing
    // ellipsis at its left in an English sentence). Isolate marks of its own are left out, so that
    // none can end the pair early, and bytes that are not UTF-8 come in as U+FFFD. Only for what is
    // laid out: what is kept or sent is the text as given.
    static std::string Isolated(std::string_view text);
    // Puts outside text alone into a UI text with its markup off, so that "<b>" shows as typed, laid
    // out in the direction of its first letter whatever the language (an Arabic name from the right).
    static void Show(engine::ui::Text& shown, std::string text);
    // Shows it as Show does on one line of the text's width: at `fontSize` where it fits, else smaller
    // down to `minimumFontSize`, and cut at its end with an ellipsis where even that is too wide.
    static void ShowFitted(engine::ui::Text& shown, std::string text, int fontSize, int minimumFontSize);
    // Fits a one-line text that holds the outside text `part` to its width as ShowFitted does, `show`
    // putting the part in (whole, then cut with its ellipsis): for outside text inside a localised
    // one ("Hello @name!"), of which only the outside part is cut.
    static void Fit(engine::ui::Text& shown, std::string_view part, int fontSize, int minimumFontSize,
        const std::function<void(const std::string&)>& show);
};

} // namespace Brackle::Localisation

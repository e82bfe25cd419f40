#pragma once

#include "engine/core/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/text/TextDirection.h"

#include <string_view>

namespace Brackle::Localisation {

// Rasterises glyphs ahead of the frame that first shows them: laying a text out puts the glyphs it
// needs into its font's atlas at the size it is drawn at, so that a text switched on later, or given
// that string, finds them there.
class GlyphWarmup {
public:
    // Every text under `root`, active or not, as it will show in the current language: a text with a
    // localizer showing a term that term, any other its own string, and the ten digits as well where
    // that string is a number or empty (counts and levels that code writes in).
    static void Texts(const engine::GameObject& root);
    // `text` showing `shown`, laid out in `direction`.
    static void Text(const engine::ui::Text& text, std::string_view shown, engine::ui::TextDirection direction);
};

} // namespace Brackle::Localisation

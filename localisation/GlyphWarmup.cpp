/*
 * Lays texts out into throwaway vertex buffers, purely for what the layout leaves behind in the
 * font atlas. Both entry points end in LayOut, which works from the component's own rectangle and
 * generation settings. The walk over a tree first picks the string and direction for each text,
 * from the term table or from the component itself. The components are only read.
 */
#include "localisation/GlyphWarmup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/OutsideText.h"

#include <typeinfo>
#include <vector>

namespace Brackle::Localisation {

namespace {

constexpr std::string_view DIGITS = "0123456789";

void LayOut(engine::ui::TextGenerator& layout, std::vector<engine::ui::UIVertex>& vertices, const engine::ui::Text& text,
    std::string_view shown, engine::ui::TextDirection direction)
{
    const engine::ui::Font* font = text.font();
    // An empty string would ask for no glyphs, and bitmap fonts are passed over as well.
    if (!font || font->IsBitmap() || shown.empty())
        return;
    engine::ui::TextGenerationSettings settings = text.GetGenerationSettings(text.rectTransform().rect().size());
    settings.direction = direction;
    // Every line's glyphs, also those of lines the rectangle would cut.
    settings.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
    layout.Populate(shown, settings, vertices);
}

} // namespace

void GlyphWarmup::Texts(const engine::GameObject& root)
{
    // One generator and one vertex buffer serve the whole walk; the vertices are scratch output
    // that nothing here reads.
    engine::ui::TextGenerator layout;
    std::vector<engine::ui::UIVertex> vertices;
    for (const engine::ui::Text* text : root.GetComponentsInChildren<engine::ui::Text>(true)) {
        const Localizer* localizer = text->gameObject().GetComponent<Localizer>();
        // The term processor serves the exact text type only.
        const LocalizerTextProcessor* term
            = localizer && localizer->Text().Enabled() && typeid(*text) == typeid(engine::ui::Text) ? &localizer->Text() : nullptr;
        // A key the table lacks falls through to the component's own string, as does a text
        // without an enabled text processor. A term's text gets no extra digits.
        if (term && Localizer::DoesTermExist(term->Key())) {
            LayOut(layout, vertices, *text, term->LayoutText(term->Key()), term->LayoutDirection(term->Key()));
            continue;
        }
        LayOut(layout, vertices, *text, text->text(), text->direction());
        // An empty text is filled in by code, with a number as often as not.
        if (text->text().empty() || OutsideText::IsNumber(text->text()))
            LayOut(layout, vertices, *text, DIGITS, engine::ui::TextDirection::LeftToRight);
    }
}

void GlyphWarmup::Text(const engine::ui::Text& text, std::string_view shown, engine::ui::TextDirection direction)
{
    engine::ui::TextGenerator layout;
    std::vector<engine::ui::UIVertex> vertices;
    LayOut(layout, vertices, text, shown, direction);
}

} // namespace Brackle::Localisation

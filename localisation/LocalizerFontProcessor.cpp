/*
 * Chooses a font path for UI texts and text meshes each time the processor executes. The init
 * handlers record every component's starting path when the processor starts, and the later
 * handlers pass that record to GetResourcePath as the fallback.
 */
#include "localisation/LocalizerFontProcessor.h"

#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"

namespace Brackle::Localisation {

namespace {

bool FontLoads(const std::string& path) { return engine::ui::Font::Load(path) != nullptr; }

} // namespace

LocalizerFontProcessor::LocalizerFontProcessor()
{
    AddInitMethod<engine::ui::Text>([this](Localizer&, engine::ui::Text& text) { _authored.Remember(text, text.fontPath()); });
    AddInitMethod<engine::ui::TextMesh>([this](Localizer&, engine::ui::TextMesh& text) { _authored.Remember(text, text.fontPath()); });
    AddProcessorMethod<engine::ui::Text>([this](Localizer&, engine::ui::Text& text) {
        // After a language with font B, a language without a usable value gets the recorded path
        // A, not the B still showing.
        std::string path = GetResourcePath(text.fontPath(), _authored.Find(text), FontLoads);
        if (path != text.fontPath())
            text.SetFontPath(std::move(path));
    });
    AddProcessorMethod<engine::ui::TextMesh>([this](Localizer&, engine::ui::TextMesh& text) {
        std::string path = GetResourcePath(text.fontPath(), _authored.Find(text), FontLoads);
        if (path != text.fontPath())
            text.SetFontPath(std::move(path));
    });
}

} // namespace Brackle::Localisation

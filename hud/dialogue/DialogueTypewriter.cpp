#include "hud/dialogue/DialogueTypewriter.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/text/UITextCharacterHider.h"
#include "localisation/GlyphWarmup.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <memory>
#include <string>

namespace {

// Waits `seconds` of scaled engine time, adding each frame's delta; a positive wait lasts a frame at
// least. A skip ends it, so that a tap during a pause shows the line at once.
engine::Routine Wait(float seconds, std::shared_ptr<bool> skipped)
{
    float waited = 0;
    while (waited < seconds && !*skipped) {
        co_await engine::WaitFrame {};
        waited += engine::Time::DeltaTime();
    }
}

// Marks the line skipped in the first frame from now in which any input goes down.
engine::Routine SkipWatcher(std::shared_ptr<bool> skipped)
{
    for (;;) {
        if (DialogueTypewriter::AnyInputDown()) {
            *skipped = true;
            co_return;
        }
        co_await engine::WaitFrame {};
    }
}

// The line a text without a Localizer gets, in reading order.
std::string PlainLine(const std::string& key) { return Localizer::GetReplacementText(Localizer::GetTerm(key)); }

} // namespace

void DialogueTypewriter::ShowLine(engine::ui::Text* text, Localizer* localizer, const std::string& key)
{
    if (!text)
        return;
    // A right-to-left line is laid out from its reading order, broken at the box's width first, so the
    // typewriter reveals it from its first word on; the text processor puts its start on the right.
    if (localizer) {
        // The text processor is authored off, so that the box has no term to show before its first line.
        localizer->Text().SetKey(key);
        localizer->Text().SetEnabled(true);
        return;
    }
    const engine::ui::TextDirection direction = Localizer::GetTextDirection();
    text->SetAlignment(
        direction == engine::ui::TextDirection::RightToLeft ? engine::ui::TextAnchor::UpperRight : engine::ui::TextAnchor::UpperLeft);
    text->SetDirection(direction);
    text->SetText(PlainLine(key));
}

void DialogueTypewriter::PrepareLine(const engine::ui::Text* text, const Localizer* localizer, const std::string& key)
{
    if (!text)
        return;
    if (localizer)
        Brackle::Localisation::GlyphWarmup::Text(*text, localizer->Text().LayoutText(key), localizer->Text().LayoutDirection(key));
    else
        Brackle::Localisation::GlyphWarmup::Text(*text, PlainLine(key), Localizer::GetTextDirection());
}

bool DialogueTypewriter::AnyInputDown()
{
    if (engine::input::Input::AnyKeyDown())
        return true;
    for (const engine::input::Touch& touch : engine::input::Input::Touches()) {
        if (touch.phase == engine::input::TouchPhase::Began)
            return true;
    }
    return false;
}

engine::Routine DialogueTypewriter::Type(engine::Component& owner, Line line, bool& talking)
{
    auto skipped = std::make_shared<bool>(false);
    engine::RoutineHandle watcher;
    if (line.skipOnInput)
        watcher = owner.StartRoutine(SkipWatcher(skipped));

    // The characters that take room, in string order, which is reading order in either direction: the
    // typewriter reveals them one by one.
    std::u32string visible;
    if (engine::ui::Text* text = line.text.Get()) {
        text->RebuildIfNeeded();
        const std::u32string characters = engine::Utf8::Decode(text->text());
        const auto& laid = text->cachedTextGenerator().characters();
        for (std::size_t c = 0; c < laid.size() && c < characters.size(); ++c) {
            if (laid[c].charWidth >= 0.0001f)
                visible.push_back(characters[c]);
        }
    }
    UITextCharacterHider* hider = line.hider.Get();
    const int total = hider ? hider->TotalVisibleCharacterCount() : static_cast<int>(visible.size());
    const int known = static_cast<int>(visible.size());

    talking = true;
    for (int i = 0; i <= total; ++i) {
        hider = line.hider.Get();
        if (*skipped) {
            if (hider)
                hider->SetCount(total);
            co_await engine::WaitFrame {};
            break;
        }
        if (hider)
            hider->SetCount(i);
        // The character just revealed and the next; blanks at either end of the line, so that the
        // last character is followed by the character delay whatever it is.
        const bool inside = i > 0 && i < total;
        const char32_t revealed = inside && i - 1 < known ? visible[static_cast<std::size_t>(i - 1)] : U' ';
        const char32_t next = inside && i < known ? visible[static_cast<std::size_t>(i)] : U' ';
        bool pause = false;
        const float delay = line.delays.DelayAfter(revealed, next, pause);
        if (pause)
            talking = false;
        co_await Wait(delay, skipped);
        if (pause)
            talking = true;
    }
    talking = false;
    watcher.Stop();

    if (line.waitForInput) {
        if (engine::ui::RectTransform* icon = line.waitIcon.Get())
            icon->gameObject().SetActive(true);
        while (!AnyInputDown())
            co_await engine::WaitFrame {};
        if (engine::ui::RectTransform* icon = line.waitIcon.Get())
            icon->gameObject().SetActive(false);
    }
    co_await engine::WaitFrame {};
    DialogueSystem::Continue();
}

#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "hud/Forward.h"
#include "hud/dialogue/SubtitleDelays.h"
#include "localisation/Forward.h"

#include <string>

// The typewriter both dialogue boxes share: it reveals a line's characters one by one through the
// hider, pausing after sentences and commas, shows the whole line at a tap, waits for the tap that
// goes on, and then continues the dialogue.
class DialogueTypewriter {
public:
    struct Line {
        engine::Ref<engine::ui::Text> text;
        engine::Ref<UITextCharacterHider> hider;
        engine::Ref<engine::ui::RectTransform> waitIcon;
        SubtitleDelays delays;
        bool skipOnInput = true;
        bool waitForInput = true;
    };

    // Types the line shown in `line.text` out, runs on `owner`; `talking` follows the typing (false
    // during pauses) for the owner to read each frame. Ends by calling DialogueSystem::Continue.
    static engine::Routine Type(engine::Component& owner, Line line, bool& talking);
    // Any key, button or touch went down this frame.
    static bool AnyInputDown();
    // Puts the line of `key` into the text: through its Localizer when it has one. A right-to-left
    // line goes in in reading order for the text's right-to-left layout, right-aligned.
    static void ShowLine(engine::ui::Text* text, Localizer* localizer, const std::string& key);
    // Rasterises the glyphs ShowLine(text, localizer, key) will show, changing nothing, so that the
    // line's first show does not.
    static void PrepareLine(const engine::ui::Text* text, const Localizer* localizer, const std::string& key);
};

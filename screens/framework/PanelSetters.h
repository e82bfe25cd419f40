#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"

#include <string>

// Setters for a screen's template references; a reference the template does not fill is passed over.

inline void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha)
{
    if (engine::ui::CanvasGroup* panel = group.Get())
        panel->SetAlpha(alpha);
}

inline void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value)
{
    if (engine::ui::Text* shown = text.Get())
        shown->SetText(value);
}

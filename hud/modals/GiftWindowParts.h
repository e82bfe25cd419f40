/*
 * Sets scale, alpha and touch state on parts that a window may lack: an unset reference is
 * skipped.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"

#include <glm/vec3.hpp>

// Small setters the gift windows share.
namespace GiftWindowParts {

inline void SetScale(const engine::Ref<engine::ui::RectTransform>& rect, float scale)
{
    if (rect)
        rect->transform().SetLocalScale(glm::vec3(scale));
}

inline void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha)
{
    if (group)
        group->SetAlpha(alpha);
}

// Both flags move together, so a group switched off also lets touches through, unlike
// AbstractModalWindow::SetInteractive, which keeps blocking them.
inline void SetInteractive(const engine::Ref<engine::ui::CanvasGroup>& group, bool interactive)
{
    if (group) {
        group->SetInteractable(interactive);
        group->SetBlocksRaycasts(interactive);
    }
}

} // namespace GiftWindowParts

/*
 * Takes the clip rectangle from the RectTransform on the same object and tests screen points
 * against it once a canvas has mapped them into local space.
 */
#include "engine/ui/core/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectTransform.h"

namespace engine::ui {

Rect RectMask2D::ClipRectLocal() const
{
    auto* element = ComponentKinds::Find<RectTransform>(gameObject());
    return element ? element->rect() : Rect {};
}

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera*) const
{
    auto* element = ComponentKinds::Find<RectTransform>(gameObject());
    auto* canvas = gameObject().GetComponentInParent<Canvas>(true);
    // With no element or canvas to test against, the point passes; a failed conversion below
    // rejects it.
    if (!element || !canvas)
        return true;
    glm::vec2 local;
    return canvas->ScreenPointToLocal(*element, screenPoint, local) && element->rect().Contains(local);
}

} // namespace engine::ui

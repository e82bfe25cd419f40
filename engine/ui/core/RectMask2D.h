#pragma once

#include "engine/core/Component.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/events/RaycastFilter.h"

namespace engine::ui {

// Clips the graphics below it to its rectangle (as seen by the canvas that draws them) and turns down
// touches outside it.
class RectMask2D : public Component, public RaycastFilter {
public:
    RectMask2D() = default;

    // The clipping rectangle in this element's local space.
    Rect ClipRectLocal() const;
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;
};

} // namespace engine::ui

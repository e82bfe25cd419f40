#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/core/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Screen placement of UI rectangles.
class RectTransformExtensions {
public:
    // Turns a world point into a screen point (a camera's projection); none means an overlay canvas,
    // whose world space is screen space.
    using WorldToScreen = std::function<glm::vec2(const glm::vec3&)>;

    // The screen rectangle around the element's four world corners.
    static engine::ui::Rect GetScreenRect(const engine::ui::RectTransform& rect, const WorldToScreen& camera = {});
    // Takes the target's parent (keeping the world placement), then its world position, scale, world
    // rotation, anchored position, anchors, offsets, pivot and size delta.
    static engine::ui::RectTransform& Copy(engine::ui::RectTransform& rect, const engine::ui::RectTransform& target);
};

#pragma once

#include "engine/render/Forward.h"

#include <glm/glm.hpp>

namespace engine::ui {

// A component that can turn down touches at some points of the graphics on its object and below it
// (a rectangle mask, for one). Asked for every enabled filter from the hit object upwards;
// `eventCamera` is null for overlay canvases.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace engine::ui

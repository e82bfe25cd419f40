#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

// One vertex of a UI mesh, in the graphic's local space.
struct UIVertex {
    glm::vec3 position { 0 };
    glm::vec4 color { 1 };
    glm::vec2 uv0 { 0 };

    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

} // namespace engine::ui

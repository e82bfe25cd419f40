#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in the XY plane of the world.
struct Bounds2D {
    glm::vec2 min { 0 };
    glm::vec2 max { 0 };

    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

} // namespace engine

#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line: an origin and a unit direction.
struct Ray {
    glm::vec3 origin { 0 };
    glm::vec3 direction { 0, 0, 1 };

    Ray() = default;
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : origin(origin)
        , direction(glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 0, 1))
    {
    }
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine

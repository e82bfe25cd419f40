#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal { 0.f, 1.f, 0.f };
    float distance = 0.f;

    Plane() = default;
    // The plane through `point` with the given normal (normalised).
    Plane(const glm::vec3& inNormal, const glm::vec3& point)
        : normal(glm::normalize(inNormal))
        , distance(-glm::dot(glm::normalize(inNormal), point))
    {
    }

    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
};

#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace RektTransform {

// An anchor box: both corners as fractions 0..1 of the parent rectangle; every component is clamped.
struct MinMax {
    glm::vec2 min { 0.f };
    glm::vec2 max { 0.f };

    MinMax() = default;
    MinMax(glm::vec2 min, glm::vec2 max)
        : min(glm::clamp(min, glm::vec2(0.f), glm::vec2(1.f)))
        , max(glm::clamp(max, glm::vec2(0.f), glm::vec2(1.f)))
    {
    }
    MinMax(float minX, float minY, float maxX, float maxY)
        : MinMax(glm::vec2(minX, minY), glm::vec2(maxX, maxY))
    {
    }
};

} // namespace RektTransform

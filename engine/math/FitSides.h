#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Two sides of one direction (a nine-slice border's left and right, say) inside `length`: each at
// least 0, shrunk alike when together they are longer.
inline glm::vec2 FitSides(float first, float second, float length)
{
    first = std::isfinite(first) ? std::max(first, 0.0f) : 0;
    second = std::isfinite(second) ? std::max(second, 0.0f) : 0;
    const float sum = first + second;
    if (sum > length && sum > 0) {
        const float scale = std::max(length, 0.0f) / sum;
        first *= scale;
        second *= scale;
    }
    return { first, second };
}

} // namespace engine

#pragma once

#include <glm/vec3.hpp>

#include <optional>

// Three optional floats; an absent axis is left unchanged by the setters and tweens that take it.
struct Nullable3 {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> z;

    Nullable3() = default;
    Nullable3(std::optional<float> x, std::optional<float> y, std::optional<float> z)
        : x(x)
        , y(y)
        , z(z)
    {
    }
    // All three axes given.
    Nullable3(const glm::vec3& vector)
        : x(vector.x)
        , y(vector.y)
        , z(vector.z)
    {
    }

    // `current` with each given axis replaced.
    glm::vec3 Apply(glm::vec3 current) const
    {
        if (x)
            current.x = *x;
        if (y)
            current.y = *y;
        if (z)
            current.z = *z;
        return current;
    }
};

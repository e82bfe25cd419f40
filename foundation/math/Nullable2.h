#pragma once

#include <optional>

// Two optional floats; an absent axis is left unchanged by the setters and tweens that take it.
struct Nullable2 {
    std::optional<float> x;
    std::optional<float> y;

    Nullable2() = default;
    Nullable2(std::optional<float> x, std::optional<float> y)
        : x(x)
        , y(y)
    {
    }
};

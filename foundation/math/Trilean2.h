/*
 * Pairs two Trilean values and leaves their conversion to Trilean's own constructors, so the
 * argument type decides what is stored.
 */
#pragma once

#include "foundation/math/Trilean.h"

#include <glm/vec2.hpp>

#include <cstdlib>
#include <string>

// Two three-way values, one per axis (a swipe or step direction).
struct Trilean2 {
    Trilean x;
    Trilean y;

    Trilean2() = default;
    // Keeps only the signs: (0.3, -2) becomes (1, -1).
    Trilean2(const glm::vec2& vector)
        : x(vector.x)
        , y(vector.y)
    {
    }
    Trilean2(float x, float y)
        : x(x)
        , y(y)
    {
    }
    Trilean2(bool x, bool y)
        : x(x)
        , y(y)
    {
    }
    // Ints are stored as given, not reduced to a sign.
    Trilean2(std::int32_t x, std::int32_t y)
        : x(x)
        , y(y)
    {
    }

    operator glm::vec2() const { return { static_cast<float>(x.value), static_cast<float>(y.value) }; }
    // Adds the sizes of both axes, so a diagonal (1, -1) gives 2.
    float Magnitude() const { return static_cast<float>(std::abs(x.value) + std::abs(y.value)); }
    std::string ToString() const { return "Trilean2: " + x.ToString() + ", " + y.ToString(); }
};

#pragma once

#include <glm/vec2.hpp>

#include <optional>

// Operations on 2D vectors.
class Vector2Extensions {
public:
    // The vector with each given axis replaced.
    static glm::vec2 Set(glm::vec2 vector, std::optional<float> x = {}, std::optional<float> y = {});
    // The component-wise quotient.
    static glm::vec2 Divide(const glm::vec2& vector, const glm::vec2& divisor);
};

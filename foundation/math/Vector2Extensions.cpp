/*
 * Replaces or divides vector components, returning a new vector and leaving the caller's
 * untouched.
 */
#include "foundation/math/Vector2Extensions.h"

glm::vec2 Vector2Extensions::Set(glm::vec2 vector, std::optional<float> x, std::optional<float> y)
{
    if (x)
        vector.x = *x;
    if (y)
        vector.y = *y;
    return vector;
}

glm::vec2 Vector2Extensions::Divide(const glm::vec2& vector, const glm::vec2& divisor) { return vector / divisor; }

/*
 * Rounds each axis on its own: (0.5, 1.5, -2.5) becomes (0, 2, -2).
 */
#include "foundation/math/Int3.h"

#include <cmath>

Int3::Int3(const glm::vec3& vector)
    : x(static_cast<std::int32_t>(std::nearbyint(vector.x)))
    , y(static_cast<std::int32_t>(std::nearbyint(vector.y)))
    , z(static_cast<std::int32_t>(std::nearbyint(vector.z)))
{
}

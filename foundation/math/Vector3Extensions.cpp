/*
 * Replaces, scales and snaps 3D vectors, returning each result as a new vector.
 */
#include "foundation/math/Vector3Extensions.h"

#include <algorithm>

glm::vec3 Vector3Extensions::Set(glm::vec3 vector, std::optional<float> x, std::optional<float> y, std::optional<float> z)
{
    if (x)
        vector.x = *x;
    if (y)
        vector.y = *y;
    if (z)
        vector.z = *z;
    return vector;
}

glm::vec3 Vector3Extensions::Multiply(const glm::vec3& vector, float x, float y, float z)
{
    return { vector.x * x, vector.y * y, vector.z * z };
}

glm::vec3 Vector3Extensions::Multiply(const glm::vec3& vector, const glm::vec3& factors) { return vector * factors; }

glm::vec3 Vector3Extensions::RoundToNearestCardinalDirection(const glm::vec3& vector)
{
    float forward = vector.z;
    float right = vector.x;
    float up = vector.y;
    // The largest signed component names the winning axis: for (0.2, -0.9, 0.5) it is 0.9, which
    // matches -up and gives (0, -1, 0).
    float largest = std::max({ forward, right, up, -forward, -right, -up });
    // Exact comparison works because max returns one of these values unchanged. The order of the
    // tests settles ties, so a zero vector gives forward.
    if (largest == forward)
        return { 0.f, 0.f, 1.f };
    if (largest == right)
        return { 1.f, 0.f, 0.f };
    if (largest == -forward)
        return { 0.f, 0.f, -1.f };
    if (largest == -right)
        return { -1.f, 0.f, 0.f };
    if (largest == -up)
        return { 0.f, -1.f, 0.f };
    return { 0.f, 1.f, 0.f };
}

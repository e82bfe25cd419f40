#pragma once

#include <glm/vec3.hpp>

#include <optional>

// Operations on 3D vectors.
class Vector3Extensions {
public:
    // The vector with each given axis replaced.
    static glm::vec3 Set(glm::vec3 vector, std::optional<float> x = {}, std::optional<float> y = {}, std::optional<float> z = {});
    static glm::vec3 Multiply(const glm::vec3& vector, float x, float y, float z);
    static glm::vec3 Multiply(const glm::vec3& vector, const glm::vec3& factors);
    static glm::vec3 GetXY(const glm::vec3& vector) { return { vector.x, vector.y, 0.f }; }
    static glm::vec3 GetXZ(const glm::vec3& vector) { return { vector.x, 0.f, vector.z }; }
    static glm::vec3 GetYZ(const glm::vec3& vector) { return { 0.f, vector.y, vector.z }; }
    // The axis direction nearest to the vector; ties go forward, right, back, left, down, then up.
    static glm::vec3 RoundToNearestCardinalDirection(const glm::vec3& vector);
};

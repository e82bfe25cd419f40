#pragma once

#include "foundation/math/Int2.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

// The shared arithmetic of the game.
class MathUtils {
public:
    // One step of a 0..1 progress value: moves it by frame time / `time` towards 1 (forward) or 0 and
    // clamps it. Reads the engine frame time, not a time layer; a time of 0 or less jumps to the end.
    static float FrameLerp(float previousValue, float time, bool forward);

    // (t - min) / (max - min), not clamped.
    static float GetPercentage(float min, float max, float t);
    static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);

    // Row-major cell index x + y * width, and back. A width of 0 logs an error and gives (0, 0).
    static int IndexFrom2D(int x, int y, int width);
    static Int2 IndexTo2D(int index, int width);

    static float GetPathDistance(std::span<const glm::vec2> path);
    static float GetPathDistance(std::span<const glm::vec3> path);
    // The point at fraction t of the path's length; the first point for t <= 0, the last for t >= 1
    // and for paths without length.
    static glm::vec2 GetPointAlongPath(std::span<const glm::vec2> path, float t);
    static glm::vec3 GetPointAlongPath(std::span<const glm::vec3> path, float t);
    // A Bezier curve through all points as control points, with n x round(max(smoothness, 1)) points.
    static std::vector<glm::vec3> SmoothPath(std::span<const glm::vec3> arrayToCurve, float smoothness);

    // The rotation that turns `from` into `to`.
    static glm::quat GetRotationDifference(const glm::quat& from, const glm::quat& to);
    // Each element interpolated, t clamped to 0..1.
    static glm::mat4 MatrixLerp(const glm::mat4& from, const glm::mat4& to, float time);

    // Smooth noise offsets driven by engine time.
    static glm::vec3 ShakeVector3(
        float maxDistance = 0.05f, float frequency = 0.4f, const glm::vec3& seeds = glm::vec3(2.f, 3112.f, 123.f));
    static glm::quat ShakeQuaternion(
        float maxAngle = 0.75f, float frequency = 0.4f, const glm::vec3& seeds = glm::vec3(2004.f, 32.f, 805.f));
};

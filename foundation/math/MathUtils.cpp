/*
 * Supplies stateless helpers for progress values, grid indices, paths, rotations and shakes. The
 * 2D and 3D path methods share two templates, with PointAlongPath measuring the whole path before
 * walking it. FrameLerp and the shakes read the engine clock, so their results depend on when they
 * are called as well as on their arguments.
 */
#include "foundation/math/MathUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/math/PerlinNoise.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

template<typename Vector> float PathDistance(std::span<const Vector> path)
{
    float total = 0.f;
    // Starting at 1 pairs each point with the one before it; a path of no points or one point has
    // length 0.
    for (std::size_t i = 1; i < path.size(); ++i)
        total += glm::distance(path[i - 1], path[i]);
    return total;
}

template<typename Vector> Vector PointAlongPath(std::span<const Vector> path, float t)
{
    if (path.empty()) {
        engine::Log::Error("[MathUtils] GetPointAlongPath needs at least one point");
        return Vector(0.f);
    }
    if (t <= 0.f)
        return path.front();
    if (t >= 1.f)
        return path.back();
    float total = PathDistance(path);
    float before = 0.f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        float after = before + glm::distance(path[i - 1], path[i]);
        // For (0, 0), (3, 0), (3, 1) and t = 0.5 the total is 4, the first segment ends at 0.75,
        // and local is 0.5 / 0.75, giving (2, 0). A segment without length ends where it began and
        // is passed over, so the division below never meets a zero span.
        if (t < after / total) {
            float local = (t - before / total) / (after / total - before / total);
            return glm::mix(path[i - 1], path[i], std::clamp(local, 0.f, 1.f));
        }
        before = after;
    }
    // Reached when the path has no length: 0 / 0 is NaN, and no comparison with it holds.
    return path.back();
}

} // namespace

float MathUtils::FrameLerp(float previousValue, float time, bool forward)
{
    // Returns before the division, which a time of 0 would break.
    if (time <= 0.f)
        return forward ? 1.f : 0.f;
    // With a frame of 0.1 and a time of 0.5, the step is 0.2, so a full run takes five such
    // frames.
    float step = engine::Time::DeltaTime() / time;
    return std::clamp(forward ? previousValue + step : previousValue - step, 0.f, 1.f);
}

float MathUtils::GetPercentage(float min, float max, float t) { return (t - min) / (max - min); }

float MathUtils::Remap(float value, float oldMin, float oldMax, float newMin, float newMax)
{
    // Not clamped: 5 from 0..10 into 20..40 gives 30, and 15 gives 50.
    return (value - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
}

int MathUtils::IndexFrom2D(int x, int y, int width) { return x + y * width; }

Int2 MathUtils::IndexTo2D(int index, int width)
{
    if (width == 0) {
        engine::Log::Error("[MathUtils] IndexTo2D needs a width other than 0; using (0, 0)");
        return Int2::Zero();
    }
    // Index 7 with width 3 gives (1, 2), and 1 + 2 * 3 is 7 again.
    return { index % width, index / width };
}

float MathUtils::GetPathDistance(std::span<const glm::vec2> path) { return PathDistance(path); }

float MathUtils::GetPathDistance(std::span<const glm::vec3> path) { return PathDistance(path); }

glm::vec2 MathUtils::GetPointAlongPath(std::span<const glm::vec2> path, float t) { return PointAlongPath(path, t); }

glm::vec3 MathUtils::GetPointAlongPath(std::span<const glm::vec3> path, float t) { return PointAlongPath(path, t); }

std::vector<glm::vec3> MathUtils::SmoothPath(std::span<const glm::vec3> arrayToCurve, float smoothness)
{
    std::size_t n = arrayToCurve.size();
    int steps = static_cast<int>(std::nearbyint(std::max(smoothness, 1.f)));
    // Four points with smoothness 2.5 give 4 * 2 = 8 samples. An empty input gives 0, which skips
    // the loop and with it the unsigned n - 1 that would wrap.
    std::size_t count = n * static_cast<std::size_t>(steps);
    std::vector<glm::vec3> output;
    output.reserve(count);
    std::vector<glm::vec3> points;
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads t evenly from 0 to 1 with both ends included; a lone sample would otherwise
        // divide 0 by 0.
        float t = count == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(count - 1);
        // The reduction below overwrites its points, so each sample starts from a fresh copy.
        points.assign(arrayToCurve.begin(), arrayToCurve.end());
        // De Casteljau's scheme: each pass blends neighbours and leaves one point fewer, until
        // points[0] lies on the curve. Ascending k reads points[k + 1] before it is overwritten.
        for (std::size_t j = n - 1; j >= 1; --j)
            for (std::size_t k = 0; k < j; ++k)
                points[k] = (1.f - t) * points[k] + t * points[k + 1];
        output.push_back(points[0]);
    }
    return output;
}

// Multiplies from the left: the result times `from` gives `to`.
glm::quat MathUtils::GetRotationDifference(const glm::quat& from, const glm::quat& to) { return to * glm::inverse(from); }

glm::mat4 MathUtils::MatrixLerp(const glm::mat4& from, const glm::mat4& to, float time)
{
    float t = std::clamp(time, 0.f, 1.f);
    glm::mat4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            result[column][row] = from[column][row] + (to[column][row] - from[column][row]) * t;
    return result;
}

glm::vec3 MathUtils::ShakeVector3(float maxDistance, float frequency, const glm::vec3& seeds)
{
    auto time = static_cast<float>(engine::Time::TimeSinceStart());
    // Stretches noise of about 0..1 to -1..1 and scales it. Each seed shifts the time, so the axes
    // read different stretches of the same noise; equal seeds would move them together.
    auto axis = [&](float seed) { return (2.f * PerlinNoise::Sample(0.f, (seed + time) * frequency) - 1.f) * maxDistance; };
    return { axis(seeds.x), axis(seeds.y), axis(seeds.z) };
}

glm::quat MathUtils::ShakeQuaternion(float maxAngle, float frequency, const glm::vec3& seeds)
{
    return engine::Transform::EulerToQuaternion(ShakeVector3(maxAngle, frequency, seeds));
}

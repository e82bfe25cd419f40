/*
 * Keeps a polygon as an ordered list of corners and answers questions about it: centre, bounds,
 * containment, random points and nearest edge point. The random search draws from the bounds and
 * filters with the containment test, and the edge search relies on index wrapping to close the
 * outline. An empty list is allowed and each query has an answer for it.
 */
#include "foundation/math/Area2D.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "foundation/math/Line.h"

#include <glm/geometric.hpp>

#include <limits>

const std::vector<glm::vec2>& Area2D::SQUARE()
{
    static const std::vector<glm::vec2> points { { -0.5f, -0.5f }, { -0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, -0.5f } };
    return points;
}

const std::vector<glm::vec2>& Area2D::CIRCLE()
{
    static const std::vector<glm::vec2> points { { -0.5f, -0.5f }, { -0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, -0.5f } };
    return points;
}

Area2D::Area2D()
    : _points(SQUARE())
{
}

namespace {

int Wrap(int index, int count)
{
    // The remainder keeps the sign of the index in C++: with 4 points, -1 % 4 is -1 and becomes 3,
    // while 4 becomes 0. The count must not be 0, which the callers check first.
    int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

} // namespace

glm::vec2 Area2D::operator[](int index) const
{
    if (_points.empty()) {
        engine::Log::Error("[Area2D] The area has no points");
        return glm::vec2(0.f);
    }
    return _points[static_cast<std::size_t>(Wrap(index, static_cast<int>(_points.size())))];
}

void Area2D::Set(int index, const glm::vec2& point)
{
    if (_points.empty()) {
        engine::Log::Error("[Area2D] The area has no points");
        return;
    }
    _points[static_cast<std::size_t>(Wrap(index, static_cast<int>(_points.size())))] = point;
}

// The average of the corners, not the centroid of the surface; for a concave outline it can lie
// outside.
glm::vec2 Area2D::Center() const
{
    if (_points.empty())
        return glm::vec2(0.f);
    glm::vec2 sum(0.f);
    for (const auto& point : _points)
        sum += point;
    return sum / static_cast<float>(_points.size());
}

engine::Bounds Area2D::GetBounds() const
{
    if (_points.empty())
        return {};
    // Starting from the first point rather than zero keeps the origin out of the box when the area
    // lies away from it.
    glm::vec3 low(_points[0], 0.f);
    glm::vec3 high = low;
    for (const auto& point : _points) {
        low = glm::min(low, glm::vec3(point, 0.f));
        high = glm::max(high, glm::vec3(point, 0.f));
    }
    return engine::Bounds::MinMax(low, high);
}

bool Area2D::ContainsPoint(const glm::vec2& point) const
{
    bool inside = false;
    std::size_t count = _points.size();
    // j trails i by one, starting at the last point, so the closing edge is tested too. With no
    // points, j wraps around but the loop never runs.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const glm::vec2& pi = _points[i];
        const glm::vec2& pj = _points[j];
        // The first condition is false for a horizontal edge, which keeps the division from having
        // a zero divisor. For (0, 0) in SQUARE, only the right edge, crossed at x = 0.5, lies to
        // the right: one flip, so inside.
        if ((point.y < pi.y) != (point.y < pj.y) && point.x < (pj.x - pi.x) * (point.y - pi.y) / (pj.y - pi.y) + pi.x)
            inside = !inside;
    }
    return inside;
}

glm::vec2 Area2D::GetRandomPointWithin() const
{
    engine::Bounds bounds = GetBounds();
    auto& random = engine::Services::Rng();
    for (int attempt = 0; attempt < MAX_RANDOM_POINT_TRIES; ++attempt) {
        float x = random.Range(bounds.min().x, bounds.max().x);
        float y = random.Range(bounds.min().y, bounds.max().y);
        if (ContainsPoint({ x, y }))
            return { x, y };
    }
    engine::Log::Warning(
        "[Area2D] No random point found inside the area after " + std::to_string(MAX_RANDOM_POINT_TRIES) + " tries; using its centre");
    return Center();
}

glm::vec2 Area2D::GetClosestPointOnEdge(const glm::vec2& inputPoint) const
{
    if (_points.empty() || ContainsPoint(inputPoint))
        return inputPoint;
    glm::vec2 best = inputPoint;
    float bestDistance = std::numeric_limits<float>::infinity();
    int count = static_cast<int>(_points.size());
    for (int k = 0; k < count; ++k) {
        // For the last k, k + 1 wraps to point 0, which gives the closing edge: with 4 points, k =
        // 3 joins point 3 to point 0.
        glm::vec3 nearest = Line::NearestPoint(glm::vec3((*this)[k], 0.f), glm::vec3((*this)[k + 1], 0.f), glm::vec3(inputPoint, 0.f));
        float distance = glm::distance(glm::vec2(nearest), inputPoint);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = glm::vec2(nearest);
        }
    }
    return best;
}

// The span must not view this area's own points, because vector assign does not allow a range from
// itself.
void Area2D::SetPoints(std::span<const glm::vec2> points) { _points.assign(points.begin(), points.end()); }

void Area2D::ResetToSquare() { _points = SQUARE(); }

void Area2D::ResetToCircle() { _points = CIRCLE(); }

void Area2D::Fields(engine::FieldVisitor& visitor) { visitor.Field("_points", _points); }

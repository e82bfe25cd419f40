/*
 * Builds 2D boxes and circles along with their bounding rectangles, and tests two shapes for a
 * shared area. Overlap picks the test from the two kinds: separating axes for two boxes, centre
 * distance for two circles, and a clamp in the box's own coordinates for a mixed pair. Each test
 * takes Tolerance off the reach, so shapes must intrude by more than that margin to count.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float relativeTolerance = 1e-5f;
constexpr float positionTolerance = 4e-7f; // float rounding grows with the distance from the origin

float Tolerance(float sizes, glm::vec2 a, glm::vec2 b)
{
    // For sizes adding up to 1 and centres at (1000, 0) and (1001, 0), the position term is about
    // 8e-4 and outweighs the 1e-5 of the size term.
    return relativeTolerance * sizes + positionTolerance * (std::abs(a.x) + std::abs(a.y) + std::abs(b.x) + std::abs(b.y));
}

glm::vec2 Perpendicular(glm::vec2 v) { return { -v.y, v.x }; }

float Reach(const Shape2D& box, glm::vec2 axis)
{
    // Half the box's extent along the axis. The corners are the centre plus or minus each
    // half-axis, so the farthest one adds both projections with matching signs. The result is a
    // distance only if the axis has length 1.
    return std::abs(glm::dot(box.halfAxisX, axis)) + std::abs(glm::dot(box.halfAxisY, axis));
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b)
{
    // Two convex shapes that are apart can be separated along the normal of one of their edges. A
    // parallelogram's edges run along its half-axes, so two normals for each box are enough.
    const glm::vec2 axes[4]
        = { Perpendicular(a.halfAxisX), Perpendicular(a.halfAxisY), Perpendicular(b.halfAxisX), Perpendicular(b.halfAxisY) };
    glm::vec2 between = b.center - a.center;
    for (glm::vec2 axis : axes) {
        float length = glm::length(axis);
        if (length <= 0)
            continue; // a box flattened to a line: its other axis still separates
        axis /= length;
        float reachA = Reach(a, axis);
        float reachB = Reach(b, axis);
        // Unit squares centred at x = 0 and x = 1 have a gap of 1 and reaches of 0.5 + 0.5; 1 is
        // not below 1 minus the tolerance, so they are separate.
        if (std::abs(glm::dot(between, axis)) >= reachA + reachB - Tolerance(reachA + reachB, a.center, b.center))
            return false;
    }
    return true;
}

bool CirclesOverlap(const Shape2D& a, const Shape2D& b)
{
    float reach = a.radius + b.radius;
    return glm::length(b.center - a.center) < reach - Tolerance(reach, a.center, b.center);
}

bool BoxCircleOverlap(const Shape2D& box, const Shape2D& circle)
{
    // The circle's centre in the box's own coordinates, where the box is [-1, 1] on both axes.
    float determinant = box.halfAxisX.x * box.halfAxisY.y - box.halfAxisX.y * box.halfAxisY.x;
    if (std::abs(determinant) <= 1e-20f)
        return false; // a box without area touches nothing
    glm::vec2 offset = circle.center - box.center;
    // Cramer's rule solves offset = u * halfAxisX + v * halfAxisY. With halfAxisX (0.5, 0) and an
    // offset of (3, 0), u is 6 and is clamped to 1, the box's edge. A centre inside the box is
    // left as it is, giving distance 0.
    float u = (offset.x * box.halfAxisY.y - offset.y * box.halfAxisY.x) / determinant;
    float v = (box.halfAxisX.x * offset.y - box.halfAxisX.y * offset.x) / determinant;
    glm::vec2 nearest = box.center + std::clamp(u, -1.f, 1.f) * box.halfAxisX + std::clamp(v, -1.f, 1.f) * box.halfAxisY;
    float size = circle.radius + glm::length(box.halfAxisX) + glm::length(box.halfAxisY);
    return glm::length(circle.center - nearest) < circle.radius - Tolerance(size, box.center, circle.center);
}

} // namespace

Shape2D Shape2D::Box(glm::vec2 center, glm::vec2 halfAxisX, glm::vec2 halfAxisY)
{
    Shape2D shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.halfAxisX = halfAxisX;
    shape.halfAxisY = halfAxisY;
    // Summing absolute components covers all four corners: a unit square turned by 45 degrees has
    // a reach of about 0.707 on each axis.
    glm::vec2 reach = glm::abs(halfAxisX) + glm::abs(halfAxisY);
    shape.bounds = { center - reach, center + reach };
    return shape;
}

Shape2D Shape2D::Circle(glm::vec2 center, float radius)
{
    Shape2D shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    // The bounds and the overlap tests need a radius that is not negative.
    shape.radius = std::abs(radius);
    shape.bounds = { center - glm::vec2(shape.radius), center + glm::vec2(shape.radius) };
    return shape;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b)
{
    if (a.kind == Kind::Box && b.kind == Kind::Box)
        return BoxesOverlap(a, b);
    if (a.kind == Kind::Circle && b.kind == Kind::Circle)
        return CirclesOverlap(a, b);
    return a.kind == Kind::Box ? BoxCircleOverlap(a, b) : BoxCircleOverlap(b, a);
}

} // namespace engine

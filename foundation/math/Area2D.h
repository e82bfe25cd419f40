#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/math/Bounds.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

// A closed polygon (the last point joins the first). A new area is a copy of SQUARE.
class Area2D {
public:
    static const std::vector<glm::vec2>& SQUARE();
    // The same four corners as SQUARE.
    static const std::vector<glm::vec2>& CIRCLE();
    // How many random points GetRandomPointWithin tries before it gives up.
    static constexpr int MAX_RANDOM_POINT_TRIES = 1000;

    Area2D();

    const std::vector<glm::vec2>& Points() const { return _points; }
    // The point at i wrapped into the list (-1 is the last point).
    glm::vec2 operator[](int index) const;
    void Set(int index, const glm::vec2& point);

    glm::vec2 Center() const;
    // From the smallest to the largest x and y, z 0 at both corners.
    engine::Bounds GetBounds() const;
    // Even-odd crossing test.
    bool ContainsPoint(const glm::vec2& point) const;
    // A random point inside; after MAX_RANDOM_POINT_TRIES misses (an area without inner surface) the
    // centre, with a warning.
    glm::vec2 GetRandomPointWithin() const;
    // The point itself when inside, else the nearest point on the edges.
    glm::vec2 GetClosestPointOnEdge(const glm::vec2& inputPoint) const;

    void SetPoints(std::span<const glm::vec2> points);
    void ResetToSquare();
    void ResetToCircle();

    void Fields(engine::FieldVisitor& visitor);

private:
    std::vector<glm::vec2> _points;
};

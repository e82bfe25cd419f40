/*
 * Measures a segment, interpolates along it and projects points onto it. NearestPoint builds on
 * the other helpers: it projects onto the infinite line, then lets Side decide whether to keep
 * that foot or use an end.
 */
#include "foundation/math/Line.h"

#include <glm/geometric.hpp>

#include <algorithm>

float Line::Length() const { return glm::distance(start, end); }

glm::vec3 Line::GetPoint(float t) const { return GetPointUnclamped(std::clamp(t, 0.f, 1.f)); }

glm::vec3 Line::GetPointUnclamped(float t) const { return start + (end - start) * t; }

glm::vec3 Line::NearestPointUnclamped(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point)
{
    glm::vec3 offset = b - a;
    float length = glm::length(offset);
    // Coinciding ends have no direction, and dividing by the zero length would give NaN.
    if (length <= 0.f)
        return a;
    glm::vec3 direction = offset / length;
    // With a at the origin, b at (4, 0, 0) and the point (3, 5, 0), the dot product is 3 and the
    // foot (3, 0, 0).
    return a + direction * glm::dot(point - a, direction);
}

glm::vec3 Line::NearestPointUnclamped(const Line& line, const glm::vec3& point)
{
    return NearestPointUnclamped(line.start, line.end, point);
}

int Line::Side(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point)
{
    glm::vec3 direction = b - a;
    glm::vec3 offset = point - a;
    if (glm::dot(offset, direction) <= 0.f)
        return 1;
    // Compares straight-line distances from a, so "within" is exact only for points on the line,
    // such as the foot that NearestPoint passes.
    return glm::length(offset) <= glm::length(direction) ? 0 : 2;
}

glm::vec3 Line::NearestPoint(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point)
{
    glm::vec3 foot = NearestPointUnclamped(a, b, point);
    switch (Side(a, b, foot)) {
    case 0: return foot;
    case 1: return a;
    default: return b;
    }
}

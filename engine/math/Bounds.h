/*
 * Represents a box by centre and half-size, and derives its corners from them when they are
 * needed. Growing a box goes through MinMax, which turns two corners back into that form.
 */
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace engine {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center { 0 };
    glm::vec3 extents { 0 };

    Bounds() = default;
    Bounds(const glm::vec3& center, const glm::vec3& size)
        : center(center)
        , extents(size * 0.5f)
    {
    }
    // Corners 0 and 4 on an axis give centre 2 and size 4, which the constructor halves to extents
    // 2.
    static Bounds MinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    // A default box is the single point at the origin, so growing one keeps the origin inside.
    void Encapsulate(const glm::vec3& point) { *this = MinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) { *this = MinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }
    bool Contains(const glm::vec3& point) const
    {
        return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
    }
    // Boxes that merely touch count as intersecting.
    bool Intersects(const Bounds& other) const
    {
        return glm::all(glm::lessThanEqual(min(), other.max())) && glm::all(glm::greaterThanEqual(max(), other.min()));
    }

    // The box around this box carried by a transform matrix (its eight corners).
    Bounds Transformed(const glm::mat4& matrix) const
    {
        glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
        glm::vec3 newExtents(0);
        // Absolute values keep a mirroring or rotating matrix from cancelling the reach of an
        // axis: extents (1, 2, 0) turned 90 degrees about z give (2, 1, 0).
        for (int column = 0; column < 3; ++column)
            newExtents += glm::abs(glm::vec3(matrix[column])) * extents[column];
        Bounds result;
        result.center = newCenter;
        result.extents = newExtents;
        return result;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace engine

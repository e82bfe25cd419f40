#pragma once

#include "engine/core/FieldVisitor.h"

#include <glm/vec3.hpp>

// A segment between two points.
struct Line {
    glm::vec3 start { 0.f };
    glm::vec3 end { 0.f };

    Line() = default;
    Line(const glm::vec3& start, const glm::vec3& end)
        : start(start)
        , end(end)
    {
    }

    float Length() const;
    glm::vec3 GetPoint(float t) const;
    glm::vec3 GetPointUnclamped(float t) const;

    // The foot of the perpendicular from `point` on the infinite line through a and b (a itself when
    // a and b coincide).
    static glm::vec3 NearestPointUnclamped(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
    static glm::vec3 NearestPointUnclamped(const Line& line, const glm::vec3& point);
    // 1 at or before a, 0 within the segment, 2 beyond b.
    static int Side(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
    // The nearest point of the segment.
    static glm::vec3 NearestPoint(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("start", start);
        visitor.Field("end", end);
    }
};

/*
 * Answers bounds and ray queries for a box kept as a local centre and size. The ray is carried
 * into local space and clipped against the three pairs of faces, then the hit is carried back to
 * world space. Negative sizes count as their absolute value in both queries.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

Bounds BoxCollider::bounds() const { return Bounds(_center, glm::abs(_size)).Transformed(transform().localToWorldMatrix()); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The direction is carried without normalising, so the ray parameter stays the world distance.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    const glm::vec3 half = glm::abs(_size) * 0.5f;
    const glm::vec3 low = _center - half;
    const glm::vec3 high = _center + half;

    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces would divide by almost zero: it is either outside them
        // for its whole length or not limited by this axis.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return false;
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        float sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        // The latest entry and the earliest exit bound the part inside the box: x 2..5 and y 3..6
        // leave 3..5, a hit at 3 on a y face.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, far);
        if (enter > exit)
            return false;
    }
    // A ray that starts inside the box does not hit it (as with the common engines).
    if (enter < 0 || enter > maxDistance || enterAxis < 0)
        return false;
    glm::vec3 localNormal(0);
    localNormal[enterAxis] = enterSign;
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    // The inverse transpose keeps the normal perpendicular to its face under uneven scale.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

void BoxCollider::Fields(FieldVisitor& visitor)
{
    Collider::Fields(visitor);
    visitor.Field("_center", _center);
    visitor.Field("_size", _size);
}

} // namespace engine

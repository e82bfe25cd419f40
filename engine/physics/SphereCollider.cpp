/*
 * Places a sphere in world space through the object's transform and answers bounds and ray queries
 * from it. Both queries call worldCenter and worldRadius afresh, so no world-space value is stored
 * here.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

glm::vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(_center); }

float SphereCollider::worldRadius() const
{
    glm::vec3 scale = glm::abs(transform().lossyScale());
    // A radius of 0.5 under scale (1, -3, 2) gives 1.5.
    return std::abs(_radius) * std::max({ scale.x, scale.y, scale.z });
}

Bounds SphereCollider::bounds() const { return Bounds(worldCenter(), glm::vec3(worldRadius() * 2)); }

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    const glm::vec3 centre = worldCenter();
    const float radius = worldRadius();
    const glm::vec3 offset = ray.origin - centre;
    const float b = glm::dot(offset, ray.direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    // Starting inside the sphere is not a hit.
    if (c < 0)
        return false;
    // The hit distances are the roots of t * t + 2bt + c = 0, which needs a ray direction of
    // length 1. From 5 units away, aimed at the centre of a sphere of radius 1, b is -5, c is 24
    // and the nearer root is 4.
    const float discriminant = b * b - c;
    if (discriminant < 0 || b > 0)
        return false;
    const float distance = -b - std::sqrt(discriminant);
    if (distance < 0 || distance > maxDistance)
        return false;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    // At radius 0 the hit point can equal the centre, which leaves nothing to normalize.
    hit.normal = radius > 0 ? glm::normalize(hit.point - centre) : -ray.direction;
    hit.collider = const_cast<SphereCollider*>(this);
    return true;
}

void SphereCollider::Fields(FieldVisitor& visitor)
{
    Collider::Fields(visitor);
    visitor.Field("_center", _center);
    visitor.Field("_radius", _radius);
}

} // namespace engine

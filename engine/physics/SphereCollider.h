#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a local centre; its world radius is the radius times the largest axis of the
// object's scale.
class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    glm::vec3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    void Fields(FieldVisitor& visitor) override;

private:
    glm::vec3 _center { 0 };
    float _radius = 0.5f;
};

} // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space (centre and size), carried by the object's transform.
class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    void Fields(FieldVisitor& visitor) override;

private:
    glm::vec3 _center { 0 };
    glm::vec3 _size { 1 };
};

} // namespace engine

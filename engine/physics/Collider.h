#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

// Base of the 3D colliders. A collider takes part in queries while enabled and on an active object;
// its object's layer is matched against the query's layer mask.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }

    // The world-space box around the collider.
    virtual Bounds bounds() const = 0;
    // The nearest hit of `ray` on this collider within `maxDistance`; false when it misses.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    // Colliders that take part in queries, in the order they were enabled.
    static const std::vector<Collider*>& ActiveColliders();

    void Fields(FieldVisitor& visitor) override;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isTrigger = false;
    bool _listed = false;
};

} // namespace engine

#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` (local units) around the collider's offset, scaled by the larger of its
// transform's X and Y scales.
class CircleCollider2D final : public Collider2D {
public:
    void Fields(FieldVisitor& visitor) override;

    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    Shape2D WorldShape() const override;

private:
    float _radius = 0.5f;
};

} // namespace engine

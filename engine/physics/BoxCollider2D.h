#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box of `size` (local units, 1 × 1 by default: a unit quad) around the collider's offset; it turns
// and scales with its transform.
class BoxCollider2D final : public Collider2D {
public:
    void Fields(FieldVisitor& visitor) override;

    glm::vec2 size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

    Shape2D WorldShape() const override;

private:
    glm::vec2 _size { 1, 1 };
};

} // namespace engine

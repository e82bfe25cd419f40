#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/Shape2D.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Base of the 2D colliders. While enabled on an active object a collider takes part in the 2D contacts
// of every fixed step (Physics2DWorld); it moves with its transform (there are no dynamics). Two
// colliders whose shapes overlap (touching edges do not count) and whose objects' layers collide are
// in contact: OnCollisionEnter2D/Stay2D/Exit2D, or OnTrigger…2D when either is a trigger, reach every
// component of both objects. Disabling or destroying a collider that touches others ends those
// contacts at once, with their exit hooks.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    void Fields(FieldVisitor& visitor) override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    glm::vec2 offset() const { return _offset; }
    void SetOffset(glm::vec2 offset) { _offset = offset; }

    // Whether the last fixed step found this collider in contact with `other`.
    bool IsTouching(const Collider2D& other) const;
    // Whether the last fixed step found it in contact with any collider on a layer of `layerMask`.
    bool IsTouchingLayers(std::uint32_t layerMask = ~0u) const;

    // The shape in world space now, and the box around it.
    virtual Shape2D WorldShape() const = 0;
    Bounds2D bounds() const { return WorldShape().bounds; }

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

    // The shape's centre in world space (the offset goes through the object's transform).
    glm::vec2 WorldCenter() const;

private:
    friend class Physics2DWorld;

    bool _isTrigger = false;
    glm::vec2 _offset { 0 };
    int _worldSlot = -1;
};

} // namespace engine

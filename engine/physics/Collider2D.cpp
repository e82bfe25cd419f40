/*
 * Ties a 2D collider's lifetime to the contact world: enabling adds it, disabling removes it with
 * exit hooks, and destruction drops it silently. Apart from enabling, these paths first check that
 * a runtime and its world exist, so they do nothing, or answer false, without one.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2DWorld.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

Collider2D::~Collider2D()
{
    // The derived part is already destroyed here, so no hooks may run on this collider; a slot of
    // -1 means that it has left the world already.
    if (_worldSlot >= 0 && Runtime::Exists())
        if (auto* world = Runtime::Current().GetSystem<Physics2DWorld>())
            world->Forget(*this);
}

void Collider2D::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_isTrigger", _isTrigger);
    visitor.Field("_offset", _offset);
}

void Collider2D::OnEnable() { Physics2DWorld::Instance().Add(*this); }

void Collider2D::OnDisable()
{
    if (Runtime::Exists())
        if (auto* world = Runtime::Current().GetSystem<Physics2DWorld>())
            world->Remove(*this);
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    auto* world = Runtime::Exists() ? Runtime::Current().GetSystem<Physics2DWorld>() : nullptr;
    return world && world->IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(std::uint32_t layerMask) const
{
    auto* world = Runtime::Exists() ? Runtime::Current().GetSystem<Physics2DWorld>() : nullptr;
    return world && world->IsTouchingLayers(*this, layerMask);
}

glm::vec2 Collider2D::WorldCenter() const
{
    // With w = 1 the object's translation applies to the offset too.
    glm::vec4 center = transform().localToWorldMatrix() * glm::vec4(_offset, 0, 1);
    return { center.x, center.y };
}

} // namespace engine

/*
 * Keeps the list of enabled 3D colliders that physics queries walk. Enabling appends, and
 * disabling or destruction erases, so the rest keep their order.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Collider*>& Listed()
{
    static RunLocal<std::vector<Collider*>> colliders;
    return *colliders;
}

} // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

Collider::~Collider()
{
    if (_listed)
        std::erase(Listed(), this);
}

// This is the live list: enabling or disabling a collider while iterating over it invalidates the
// iteration.
const std::vector<Collider*>& Collider::ActiveColliders() { return Listed(); }

void Collider::OnEnable()
{
    // A duplicate entry would make RaycastAll report the collider twice.
    if (!_listed) {
        Listed().push_back(this);
        _listed = true;
    }
}

void Collider::OnDisable()
{
    if (_listed) {
        std::erase(Listed(), this);
        _listed = false;
    }
}

void Collider::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_isTrigger", _isTrigger);
}

} // namespace engine

#pragma once

#include "engine/core/Forward.h"
#include "engine/physics/Forward.h"

namespace engine {

// Hands physics contacts to the contact hooks of every live, awake component of an object (disabled
// ones too, as contacts may be what wakes them). A hook that throws is logged; the others still run.
class PhysicsDispatch {
public:
    static void CollisionEnter2D(GameObject& object, const Collision2D& collision);
    static void CollisionStay2D(GameObject& object, const Collision2D& collision);
    static void CollisionExit2D(GameObject& object, const Collision2D& collision);
    static void TriggerEnter2D(GameObject& object, Collider2D& other);
    static void TriggerStay2D(GameObject& object, Collider2D& other);
    static void TriggerExit2D(GameObject& object, Collider2D& other);

private:
    static bool Receives(const Component& component);
};

} // namespace engine

#pragma once

#include "engine/core/Forward.h"
#include "engine/physics/Forward.h"

namespace engine {

// A 2D contact as one side sees it, passed to OnCollisionEnter2D, OnCollisionStay2D and
// OnCollisionExit2D: `collider` is the other side's collider, `otherCollider` this side's own.
// It is valid only during the call.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;

    // The other side's object and transform.
    GameObject& gameObject() const;
    Transform& transform() const;
};

} // namespace engine

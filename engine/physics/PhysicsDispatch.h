#pragma once

namespace engine {

class Collider2D;
class Component;
class GameObject;
struct Collision2D;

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

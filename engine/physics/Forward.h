#pragma once

// The colliders and collisions that headers pass by reference, pointer or Ref.

namespace engine {
class BoxCollider;
class Collider;
class Collider2D;
struct Collision2D;
class SphereCollider;
} // namespace engine

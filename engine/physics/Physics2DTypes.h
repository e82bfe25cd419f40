#pragma once

namespace engine {

// Registers the 2D colliders by name: "BoxCollider2D", "CircleCollider2D".
void RegisterPhysics2DTypes();

} // namespace engine

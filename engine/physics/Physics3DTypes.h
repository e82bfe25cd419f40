#pragma once

namespace engine {

// Registers the 3D colliders by name: "BoxCollider", "SphereCollider", "MeshCollider".
void RegisterPhysics3DTypes();

} // namespace engine

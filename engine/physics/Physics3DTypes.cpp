/*
 * Binds the box, sphere and mesh collider classes to their string names, with one
 * TypeRegistry::Register call for each class.
 */
#include "engine/physics/Physics3DTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysics3DTypes()
{
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
}

} // namespace engine

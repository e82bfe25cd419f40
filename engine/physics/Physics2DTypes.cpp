/*
 * Binds the two concrete 2D collider classes to their names in TypeRegistry; the abstract
 * Collider2D gets no entry.
 */
#include "engine/physics/Physics2DTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void RegisterPhysics2DTypes()
{
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D");
}

} // namespace engine

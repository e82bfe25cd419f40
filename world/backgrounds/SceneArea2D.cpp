/*
 * Passes the outline to the visitor after the fields of the base class.
 */
#include "world/backgrounds/SceneArea2D.h"

#include "engine/core/FieldVisitor.h"

void SceneArea2D::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("area", area);
}

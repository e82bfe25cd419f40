/*
 * Passes the action and its price to the visitor after the base fields.
 */
#include "screens/care/CareScreenAction.h"

#include "engine/core/FieldVisitor.h"

void CareScreenAction::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_careAction", _careAction);
    visitor.Field("_cost", _cost);
}

/*
 * Passes the serialized sorting priority to the field visitor after the base raycaster's own
 * fields.
 */
#include "phone/shell/PhoneGraphicRaycaster.h"

#include "engine/core/FieldVisitor.h"

void PhoneGraphicRaycaster::Fields(engine::FieldVisitor& visitor)
{
    GraphicRaycaster::Fields(visitor);
    visitor.Field("_sortOrderPriority", _sortOrderPriority);
}

/*
 * Hands a clip's two regions and its easing curve to the visitor.
 */
#include "world/camera/CameraRegionPlayableBehaviour.h"

#include "engine/core/FieldVisitor.h"

void CameraRegionPlayableBehaviour::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("from", from);
    visitor.Field("to", to);
    visitor.Field("tween", tween);
}

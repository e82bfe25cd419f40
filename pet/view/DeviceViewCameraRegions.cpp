/*
 * The getters return whatever the three references hold, null for an empty one, and Fields exposes
 * those references by name to a visitor; nothing else here sets them.
 */
#include "pet/view/DeviceViewCameraRegions.h"

#include "engine/core/FieldVisitor.h"
#include "pet/camera/CameraRegion.h"

CameraRegion* DeviceViewCameraRegions::Screen() const { return _screen.Get(); }

CameraRegion* DeviceViewCameraRegions::HomeIn() const { return _homeIn.Get(); }

CameraRegion* DeviceViewCameraRegions::HomeOut() const { return _homeOut.Get(); }

void DeviceViewCameraRegions::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_screen", _screen);
    visitor.Field("_homeIn", _homeIn);
    visitor.Field("_homeOut", _homeOut);
}

#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void DeviceCameraProperties::Set(const engine::Camera& camera)
{
    _fieldOfView = camera.fieldOfView();
    _position = camera.transform().position();
    _rotation = camera.transform().rotation();
}

void DeviceCameraProperties::Lerp(const DeviceCameraProperties& from, const DeviceCameraProperties& to, float t)
{
    _fieldOfView = from._fieldOfView + (to._fieldOfView - from._fieldOfView) * t;
    _position = from._position + (to._position - from._position) * t;
    _rotation = glm::quat(from._rotation.w + (to._rotation.w - from._rotation.w) * t,
        from._rotation.x + (to._rotation.x - from._rotation.x) * t,
        from._rotation.y + (to._rotation.y - from._rotation.y) * t,
        from._rotation.z + (to._rotation.z - from._rotation.z) * t);
}

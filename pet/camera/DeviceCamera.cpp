#include "pet/camera/DeviceCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

engine::Camera* DeviceCamera::Camera() const
{
    if (!_camera)
        _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    return _camera.Get();
}

void DeviceCamera::SetDeviceTarget(const CameraProperties* newTarget)
{
    if (!newTarget) {
        engine::Log::Error("Device Target can not be 'null'");
        return;
    }
    _deviceCameraProperties = newTarget;
}

#include "pet/camera/DeviceCameraTarget.h"

#include "engine/render/Camera.h"
#include "pet/device/Device.h"

void DeviceCameraTarget::Setup(::Device& device)
{
    _device = engine::Ref<::Device>(device);
    if (engine::Camera* camera = Camera())
        camera->SetEnabled(false);
}

::Device* DeviceCameraTarget::Device() const { return _device.Get(); }

engine::Camera* DeviceCameraTarget::Camera() const
{
    if (!_camera)
        _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    return _camera.Get();
}

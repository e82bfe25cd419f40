#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// The main camera's component: after every frame it copies the pose of its current source (the start
// view, the background, the focused device or the screenshot mode). The scene's one instance is
// DeviceManager::DeviceCamera().
class DeviceCamera : public AbstractBehaviour {
public:
    using CameraProperties = DeviceCameraProperties;

    // The camera component on the same object, looked up once.
    engine::Camera* Camera() const;

    // The pose followed in the device state; the owner keeps the object alive and changes its values
    // in place. A null target is refused with an error.
    void SetDeviceTarget(const CameraProperties* newTarget);
    const CameraProperties* DeviceTarget() const { return _deviceCameraProperties; }

private:
    mutable engine::Ref<engine::Camera> _camera;
    // NOTE: owned by the device manager of the same scene, which is unloaded with this camera.
    const CameraProperties* _deviceCameraProperties = nullptr;
};

// The navigation half of DeviceManager: after every frame the zoom, the swipe and the pose the main
// camera follows while it looks at the devices.
#include "pet/device/DeviceManager.h"

#include "engine/render/Camera.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/device/Device.h"

void DeviceManager::UpdateNavigation() { UpdateCameraProperties(); }

void DeviceManager::UpdateCameraProperties()
{
    const Device* device = CurrentDevice();
    const DeviceCameraTarget* target = device ? device->Camera() : nullptr;
    if (const engine::Camera* camera = target ? target->Camera() : nullptr)
        _cameraProperties.Set(*camera);
}

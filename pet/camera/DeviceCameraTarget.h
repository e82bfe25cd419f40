#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/camera/CameraRegionID.h"

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class Device;

// Holds the pose from which its device is seen: its own camera (switched off, it never draws) is
// placed by the device model's camera regions and follows the zoom. Not a device element, but set up
// by its device like one.
class DeviceCameraTarget : public AbstractBehaviour {
public:
    // Called once by Device::Setup.
    void Setup(::Device& device);

    ::Device* Device() const;
    // Its own camera component, looked up once.
    engine::Camera* Camera() const;
    // The region it stands in; -1 while moving between regions.
    CameraRegionID CurrentRegion() const { return _currentRegion; }

private:
    engine::Ref<::Device> _device;
    mutable engine::Ref<engine::Camera> _camera;
    CameraRegionID _currentRegion = CameraRegionID::Home;
};

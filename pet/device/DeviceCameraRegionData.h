#pragma once

#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "pet/camera/CameraRegion.h"
#include "pet/camera/CameraRegionID.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

// Picks the camera regions for one device's camera poses (Device::CameraRegionData): the loaded
// model's region of each name where it has one, else the device's default region of that name.
class DeviceCameraRegionData {
public:
    enum class RawCameraRegionID : int {
        HomeIn = 0,
        HomeOut = 100,
        Screen = 1000,
    };

    DeviceCameraRegionData(const Device& device, const DeviceViewCameraRegions* defaultRegions, const DeviceViewManager* viewManager);

    // Null when neither the model nor the defaults have the region.
    CameraRegion* GetRegion(RawCameraRegionID id) const;
    CameraRegion* HomeIn() const { return GetRegion(RawCameraRegionID::HomeIn); }
    CameraRegion* HomeOut() const { return GetRegion(RawCameraRegionID::HomeOut); }
    CameraRegion* Screen() const { return GetRegion(RawCameraRegionID::Screen); }

    // The pose of a region id for the camera. Home blends from HomeOut to HomeIn at the manager's
    // zoom (unclamped); an id other than Home or Screen warns and answers as Home. A region that is
    // missing everywhere answers the camera's current pose.
    CameraRegion::Values Get(const engine::Camera& camera, CameraRegionID id) const;

private:
    engine::Ref<Device> _device;
    engine::Ref<DeviceViewCameraRegions> _defaultRegions;
    engine::Ref<DeviceViewManager> _viewManager;
};

constexpr auto EnumEntries(DeviceCameraRegionData::RawCameraRegionID)
{
    using enum DeviceCameraRegionData::RawCameraRegionID;
    return std::to_array<EnumEntry<DeviceCameraRegionData::RawCameraRegionID>>({
        { HomeIn, "HomeIn" },
        { HomeOut, "HomeOut" },
        { Screen, "Screen" },
    });
}

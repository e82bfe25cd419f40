/*
 * Chooses a camera region for a device and turns it into a pose for a given camera. Get maps the
 * requested id to one region or to a blend of two, GetRegion finds each of them, and ValuesOf
 * supplies the camera's present pose where none exists. The model is looked up at each call, so a
 * newly loaded one counts at once.
 */
#include "pet/device/DeviceCameraRegionData.h"

#include "engine/core/Log.h"
#include "pet/camera/CameraExtensions.h"
#include "pet/device/Device.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"

namespace {

CameraRegion* RegionOf(const DeviceViewCameraRegions& regions, DeviceCameraRegionData::RawCameraRegionID id)
{
    using enum DeviceCameraRegionData::RawCameraRegionID;
    switch (id) {
    case HomeIn: return regions.HomeIn();
    case HomeOut: return regions.HomeOut();
    case Screen: return regions.Screen();
    }
    // Covers numbers outside the enumeration; callers treat the null as a missing region.
    return nullptr;
}

CameraRegion::Values ValuesOf(const CameraRegion* region, const engine::Camera& camera)
{
    return region ? region->GetValuesForCamera(camera) : CameraExtensions::GetRegionValues(camera);
}

} // namespace

DeviceCameraRegionData::DeviceCameraRegionData(
    const Device& device, const DeviceViewCameraRegions* defaultRegions, const DeviceViewManager* viewManager)
    : _device(device)
    , _defaultRegions(defaultRegions)
    , _viewManager(viewManager)
{
}

CameraRegion* DeviceCameraRegionData::GetRegion(RawCameraRegionID id) const
{
    if (const DeviceViewManager* manager = _viewManager.Get()) {
        if (const DeviceView* view = manager->DeviceView()) {
            if (const DeviceViewCameraRegions* regions = view->CameraRegions()) {
                // The fallback works per region, not per model: a model with HomeIn but no HomeOut
                // keeps its own HomeIn and borrows only the default HomeOut.
                if (CameraRegion* region = RegionOf(*regions, id))
                    return region;
            }
        }
    }
    const DeviceViewCameraRegions* defaults = _defaultRegions.Get();
    return defaults ? RegionOf(*defaults, id) : nullptr;
}

CameraRegion::Values DeviceCameraRegionData::Get(const engine::Camera& camera, CameraRegionID id) const
{
    switch (id) {
    case CameraRegionID::Home: break;
    case CameraRegionID::Screen: return ValuesOf(Screen(), camera);
    default: engine::Log::Warning("[SceneCameraRegionManager] CameraRegionID '' has not yet been configured"); break;
    }
    const Device* device = _device.Get();
    float zoom = device ? device->CameraZoom() : 1.f;
    // A zoom of 0 gives HomeOut, 1 gives HomeIn, and 0.25 lies a quarter of the way from HomeOut.
    // If the device is gone, the zoom of 1 selects HomeIn.
    return CameraRegion::Values::Lerp(ValuesOf(HomeOut(), camera), ValuesOf(HomeIn(), camera), zoom);
}

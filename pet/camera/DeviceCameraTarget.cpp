/*
 * Drives a disabled camera that serves as a pose holder for one device. Setup copies the main
 * camera's lens values and stands the holder in Home; after that a pose comes either from a jump,
 * from a timed move run as a routine, or, while in Home, from the per-frame zoom blend. The
 * current region decides who may write the pose: the zoom blend acts only in Home, and a running
 * move marks itself as MOVING to keep it out.
 */
#include "pet/camera/DeviceCameraTarget.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "pet/camera/CameraExtensions.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/Device.h"

#include <algorithm>

void DeviceCameraTarget::Setup(::Device& device)
{
    _device = engine::Ref<::Device>(device);
    engine::Camera* own = Camera();
    if (own)
        own->SetEnabled(false);
    const DeviceCamera* main = device.GlobalDeviceCamera();
    _cameraToMirror = engine::Ref<engine::Camera>(main ? main->Camera() : nullptr);
    // The regions are fitted to the field of view, so the main camera's is taken before the first pose.
    if (const engine::Camera* mirror = _cameraToMirror.Get(); mirror && own) {
        own->SetFieldOfView(mirror->fieldOfView());
        own->SetOrthographicSize(mirror->orthographicSize());
    }
    Set(CameraRegionID::Home);
    // Starts at the device's zoom, so the first frames do not ease in from the default 1.
    _lerpedZoom = device.CameraZoom();
}

::Device* DeviceCameraTarget::Device() const { return _device.Get(); }

engine::Camera* DeviceCameraTarget::Camera() const
{
    if (!_camera)
        _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    return _camera.Get();
}

void DeviceCameraTarget::Set(CameraRegionID region)
{
    // A move still running would overwrite this pose on its next frame.
    StopMovement();
    const ::Device* device = Device();
    engine::Camera* own = Camera();
    const ::Device::CameraRegionData* regions = device ? device->CameraRegions() : nullptr;
    if (own && regions)
        CameraExtensions::RegionSet(*own, regions->Get(*own, region));
    _currentRegion = region;
}

void DeviceCameraTarget::MoveTo(CameraRegionID region, float time, Easing::Type ease)
{
    StopMovement();
    _moveRoutine = StartRoutine(MoveRoutine(region, time, ease));
}

void DeviceCameraTarget::StopMovement()
{
    _moveRoutine.Stop();
    _moveRoutine = {};
}

engine::Routine DeviceCameraTarget::MoveRoutine(CameraRegionID region, float time, Easing::Type ease)
{
    engine::Camera* own = Camera();
    const ::Device* device = Device();
    const ::Device::CameraRegionData* regions = device ? device->CameraRegions() : nullptr;
    if (!own || !regions) {
        // With nothing to move, the region counts as reached at once.
        _currentRegion = region;
        co_return;
    }
    const CameraRegion::Values from = CameraExtensions::GetRegionValues(*own);
    const CameraRegion::Values to = regions->Get(*own, region);
    _currentRegion = MOVING;
    _lerpedZoom = device->CameraZoom();
    // A time of zero or less skips the loop, so t / time never divides by zero.
    for (float t = 0; t < time; t += engine::Time::DeltaTime()) {
        CameraExtensions::RegionLerp(*own, from, to, Easing::Ease(ease, 0.f, 1.f, t / time));
        co_await engine::WaitFrame {};
    }
    // The loop stops short of the end: 0.5 seconds at 0.2 per frame blends at 0, 0.4 and 0.8, and
    // this line covers the rest.
    CameraExtensions::RegionSet(*own, to);
    _currentRegion = region;
}

void DeviceCameraTarget::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const ::Device* device = Device();
    if (!device)
        return;
    // The clamp keeps a long frame from overshooting: 0.02 seconds closes 0.2 of the gap, and 0.25
    // seconds would give 2.5 but closes exactly all of it.
    const float step = std::clamp(ZOOM_FOLLOW_SPEED * LocalDeltaTime(), 0.f, 1.f);
    _lerpedZoom += (device->CameraZoom() - _lerpedZoom) * step;
    if (_currentRegion != CameraRegionID::Home)
        return;
    engine::Camera* own = Camera();
    const ::Device::CameraRegionData* regions = device->CameraRegions();
    const CameraRegion* homeOut = regions ? regions->HomeOut() : nullptr;
    const CameraRegion* homeIn = regions ? regions->HomeIn() : nullptr;
    // Zoom 0 is the HomeOut pose and 1 is HomeIn. Both are fitted again each frame, so a changed
    // aspect is picked up here.
    if (own && homeOut && homeIn)
        CameraExtensions::RegionLerp(*own, *homeOut, *homeIn, _lerpedZoom);
}

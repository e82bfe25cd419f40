/*
 * Flies the device camera to a photo view and back, and keeps it on the chosen view in between.
 * The pose lives in _cameraProperties, whose address is handed to DeviceCamera: the flight
 * routines write it while engaging and disengaging, and OnFrame glides it in the Ready state. The
 * state runs from Waiting through Engaging, Ready and Disengaging back to Waiting, and either
 * flight can be turned round midway. OnLateFrame copies the device camera's transform to the
 * screenshot camera.
 */
#include "world/photo/ScreenshotRegionManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/render/Camera.h"
#include "foundation/tween/Easing.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/DeviceManager.h"
#include "world/photo/ScreenshotRegion.h"

#include <algorithm>
#include <cmath>

namespace {

engine::Ref<ScreenshotRegionManager>& Registered()
{
    static engine::RunLocal<engine::Ref<ScreenshotRegionManager>> instance;
    return *instance;
}

} // namespace

ScreenshotRegionManager* ScreenshotRegionManager::Instance() { return Registered().Get(); }

void ScreenshotRegionManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Registered())
        Registered() = engine::Ref(this);
    _regions.clear();
    // The order found here is the order in which IncrementViewIndex steps through the views.
    for (ScreenshotRegion* region : gameObject().GetComponentsInChildren<ScreenshotRegion>())
        _regions.emplace_back(region);
    if (engine::Camera* camera = _screenshotCamera.Get())
        camera->gameObject().SetActive(false);
}

void ScreenshotRegionManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (Registered().Get() == this)
        Registered().Reset();
    // DeviceCamera was given a pointer into this object, so it is withdrawn before the object
    // goes. A target set by someone else is left alone.
    if (DeviceCamera* camera = _deviceCamera.Get(); camera && camera->TargetOf(DeviceCamera::State::ScreenshotCamera) == &_cameraProperties)
        camera->SetScreenshotCameraTarget(nullptr);
}

ScreenshotRegion* ScreenshotRegionManager::CurrentRegion() const
{
    if (_currentRegionIndex < 0 || _currentRegionIndex >= RegionCount())
        return nullptr;
    return _regions[static_cast<std::size_t>(_currentRegionIndex)].Get();
}

void ScreenshotRegionManager::SetZoomAmount(float zoom)
{
    _zoom = std::clamp(zoom, 0.f, 1.f);
    UpdateRegionZooms();
}

void ScreenshotRegionManager::UpdateRegionZooms()
{
    // The regions share one zoom, so a change of view keeps it.
    for (const auto& region : _regions)
        if (ScreenshotRegion* each = region.Get())
            each->UpdateZoom(_zoom);
}

void ScreenshotRegionManager::ResetAll()
{
    ResetViewIndex();
    ResetZoom();
}

void ScreenshotRegionManager::IncrementViewIndex(int direction)
{
    const int count = RegionCount();
    if (count == 0)
        return;
    const int step = direction >= 0 ? 1 : -1;
    // The added count keeps a step back in range: with 3 views, index 0 and step -1 give -1, then
    // 2.
    _currentRegionIndex = ((_currentRegionIndex + step) % count + count) % count;
}

DeviceCameraProperties ScreenshotRegionManager::RegionPose(const ScreenshotRegion& region) const
{
    DeviceCameraProperties pose;
    pose.SetPosition(region.Position());
    pose.SetRotation(region.Rotation());
    pose.SetFieldOfView(region.FieldOfView());
    return pose;
}

DeviceCameraProperties ScreenshotRegionManager::CurrentCameraPose() const
{
    const DeviceCamera* deviceCamera = _deviceCamera.Get();
    const engine::Camera* camera = deviceCamera ? deviceCamera->Camera() : nullptr;
    return camera ? DeviceCameraProperties(*camera) : _cameraProperties;
}

void ScreenshotRegionManager::EngageCamera()
{
    // From Disengaging too: opening the camera app again while the camera flies home turns it round.
    if (_state != State::Waiting && _state != State::Disengaging)
        return;
    // A flight still running would write the same pose as the new one.
    _flight.Stop();
    if (engine::Camera* camera = _screenshotCamera.Get())
        camera->gameObject().SetActive(true);
    engine::Log::Info("[ScreenshotRegionManager] Engaging Camera\r\n", this);
    _flight = StartRoutine(EngageRoutine());
}

void ScreenshotRegionManager::DisengageCamera()
{
    // From Engaging too: closing the app during the flight out must still give the world camera back.
    if (_state != State::Ready && _state != State::Engaging)
        return;
    _flight.Stop();
    if (engine::Camera* camera = _screenshotCamera.Get())
        camera->gameObject().SetActive(false);
    engine::Log::Info("[ScreenshotRegionManager] Disengaging Camera\r\n", this);
    _flight = StartRoutine(DisengageRoutine());
}

engine::Routine ScreenshotRegionManager::EngageRoutine()
{
    _state = State::Engaging;
    UpdateRegionZooms();
    _currentRegionIndex = 0;
    // Read before DeviceCamera gets its new target, so that the flight starts from where the
    // camera is now.
    const DeviceCameraProperties from = CurrentCameraPose();
    if (const ScreenshotRegion* region = CurrentRegion())
        _cameraProperties = RegionPose(*region);
    else
        _cameraProperties = from;
    if (DeviceCamera* camera = _deviceCamera.Get())
        camera->SetScreenshotCameraTarget(&_cameraProperties);
    DeviceCameraProperties to = _cameraProperties;

    float t = 0;
    while (t < FLIGHT_TIME) {
        if (const ScreenshotRegion* region = CurrentRegion())
            to = RegionPose(*region); // a view that moves is followed
        // Time is added only after the pose is set, so the first pose is the starting one.
        // CubicOut is fast at first: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is
        // done.
        _cameraProperties.Lerp(from, to, Easing::Ease(Easing::Type::CubicOut, 0, 1, t / FLIGHT_TIME));
        t += LocalDeltaTime();
        co_await engine::WaitFrame {};
    }
    // The loop stops before the blend reaches its full value, so the last pose is set here.
    _cameraProperties = to;
    _state = State::Ready;
}

engine::Routine ScreenshotRegionManager::DisengageRoutine()
{
    _state = State::Disengaging;
    const DeviceCameraProperties from = CurrentCameraPose();
    // After a flight out the target is normally still this object's. If it is not, the properties
    // take the camera's present pose before they are handed over, so that the view does not jump.
    if (DeviceCamera* camera = _deviceCamera.Get();
        camera && camera->TargetOf(DeviceCamera::State::ScreenshotCamera) != &_cameraProperties) {
        _cameraProperties = from;
        camera->SetScreenshotCameraTarget(&_cameraProperties);
    }
    // Asked again at each step, so the flight ends at the devices' camera pose even if that
    // changes meanwhile.
    auto devices = [this] {
        const DeviceManager* manager = DeviceManager::Instance();
        return manager ? manager->CameraProperties() : _cameraProperties;
    };

    float t = 0;
    while (t < FLIGHT_TIME) {
        _cameraProperties.Lerp(from, devices(), Easing::Ease(Easing::Type::CubicOut, 0, 1, t / FLIGHT_TIME));
        t += LocalDeltaTime();
        co_await engine::WaitFrame {};
    }
    _cameraProperties = devices();
    // Withdrawn only after the flight has reached the devices' pose, to keep the handover from
    // jumping.
    if (DeviceCamera* camera = _deviceCamera.Get())
        camera->SetScreenshotCameraTarget(nullptr);
    _state = State::Waiting;
}

void ScreenshotRegionManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_state != State::Ready)
        return;
    const ScreenshotRegion* region = CurrentRegion();
    if (!region)
        return;
    // On a long frame the product could exceed 1 and carry the camera past the view, and glm::lerp
    // needs a factor from 0 to 1. With a step of 0.1, a value of 10 aiming at 20 becomes 11.
    const float step = std::clamp(LocalDeltaTime() * GLIDE_SPEED, 0.f, 1.f);
    _cameraProperties.SetPosition(glm::mix(_cameraProperties.Position(), region->Position(), step));
    // A linear blend of two different rotations is not of unit length, so it is normalized.
    _cameraProperties.SetRotation(glm::normalize(glm::lerp(_cameraProperties.Rotation(), region->Rotation(), step)));
    _cameraProperties.SetFieldOfView(std::lerp(_cameraProperties.FieldOfView(), region->FieldOfView(), step));
}

void ScreenshotRegionManager::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    engine::Camera* camera = _screenshotCamera.Get();
    const DeviceCamera* deviceCamera = _deviceCamera.Get();
    if (!camera || !deviceCamera || !camera->enabled() || !camera->gameObject().activeInHierarchy())
        return;
    const engine::Transform& world = deviceCamera->transform();
    engine::Transform& own = camera->transform();
    own.SetPosition(world.position());
    own.SetLocalScale(world.localScale());
    own.SetRotation(world.rotation());
    // The field of view comes straight from the region, so here it follows a change of view at
    // once instead of gliding.
    if (const ScreenshotRegion* region = CurrentRegion())
        camera->SetFieldOfView(region->FieldOfView());
}

void ScreenshotRegionManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_deviceCamera", _deviceCamera);
    visitor.Field("_screenshotCamera", _screenshotCamera);
}

#include "world/BackgroundManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RunLocal.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/tween/Easing.h"
#include "pet/camera/DeviceCamera.h"
#include "pet/device/DeviceManager.h"
#include "world/BackgroundScene.h"

#include <algorithm>

namespace {

engine::Ref<BackgroundManager>& Registered()
{
    static engine::RunLocal<engine::Ref<BackgroundManager>> instance;
    return *instance;
}

DeviceCameraProperties DevicesPose(const DeviceCameraProperties& fallback)
{
    const DeviceManager* manager = DeviceManager::Instance();
    return manager ? manager->CameraProperties() : fallback;
}

} // namespace

BackgroundManager* BackgroundManager::Instance() { return Registered().Get(); }

engine::Camera* BackgroundManager::StartCamera() const
{
    const BackgroundScene* scene = BackgroundScene::Instance();
    engine::Camera* camera = scene ? scene->StartCamera() : nullptr;
    return camera ? camera : _defaultStartCamera.Get();
}

engine::Camera* BackgroundManager::BackgroundCamera() const
{
    const BackgroundScene* scene = BackgroundScene::Instance();
    engine::Camera* camera = scene ? scene->BackgroundCamera() : nullptr;
    return camera ? camera : _defaultBackgroundCamera.Get();
}

void BackgroundManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Registered())
        Registered() = engine::Ref(this);
    Messenger::GameStart.Join(engine::Handler<>(this, &BackgroundManager::StartCameraGameStart));
    Messenger::TransitionToBackgroundFromDevices.Join(engine::Handler<>(this, &BackgroundManager::TransitionToBackgroundFromDevices));
    Messenger::TransitionToDevicesFromBackground.Join(engine::Handler<>(this, &BackgroundManager::TransitionToDevicesFromBackground));
    _cameraState = CameraState::Start;
}

void BackgroundManager::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (const engine::Camera* camera = StartCamera())
        _startCameraProperties.Set(*camera);
    if (DeviceCamera* deviceCamera = _deviceCamera.Get())
        deviceCamera->SetStartCameraTarget(&_startCameraProperties);
    if (const engine::Camera* camera = BackgroundCamera())
        _backgroundCameraProperties.Set(*camera);
}

void BackgroundManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_cameraState == CameraState::Start) {
        if (const engine::Camera* camera = StartCamera())
            _startCameraProperties.Set(*camera);
    } else if (_cameraState == CameraState::Background) {
        // NOTE: the HUD's background panel sends the player back; until it exists a tap, the back key
        // or the wheel turned towards the devices do.
        using engine::input::Input;
        const bool tapped = std::any_of(Input::Touches().begin(), Input::Touches().end(),
            [](const engine::input::Touch& touch) { return touch.phase == engine::input::TouchPhase::Began; });
        if (tapped || Input::GetKeyDown(engine::input::KeyCode::Escape) || Input::ScrollDelta().y > 0)
            Messenger::TransitionToDevicesFromBackground.Raise();
    }
}

void BackgroundManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    Messenger::GameStart.Leave(engine::Handler<>(this, &BackgroundManager::StartCameraGameStart));
    Messenger::TransitionToBackgroundFromDevices.Leave(engine::Handler<>(this, &BackgroundManager::TransitionToBackgroundFromDevices));
    Messenger::TransitionToDevicesFromBackground.Leave(engine::Handler<>(this, &BackgroundManager::TransitionToDevicesFromBackground));
    if (Registered().Get() == this)
        Registered().Reset();
    // The camera may outlive this manager: it must not keep reading poses that go with it.
    if (DeviceCamera* deviceCamera = _deviceCamera.Get()) {
        if (deviceCamera->TargetOf(DeviceCamera::State::Start) == &_startCameraProperties)
            deviceCamera->SetStartCameraTarget(nullptr);
        if (deviceCamera->TargetOf(DeviceCamera::State::Background) == &_backgroundCameraProperties)
            deviceCamera->SetBackgroundCameraTarget(nullptr);
    }
}

void BackgroundManager::StartCameraGameStart() { StartRoutine(Flight(Leg::StartToDevices)); }

void BackgroundManager::TransitionToBackgroundFromDevices() { StartRoutine(Flight(Leg::DevicesToBackground)); }

void BackgroundManager::TransitionToDevicesFromBackground() { StartRoutine(Flight(Leg::BackgroundToDevices)); }

engine::Routine BackgroundManager::Flight(Leg leg)
{
    DeviceCamera* deviceCamera = _deviceCamera.Get();
    const bool toDevices = leg != Leg::DevicesToBackground;
    DeviceCameraProperties& written = leg == Leg::StartToDevices ? _startCameraProperties : _backgroundCameraProperties;
    const float duration = leg == Leg::StartToDevices ? START_FLIGHT_TIME : BACKGROUND_FLIGHT_TIME;

    if (const engine::Camera* camera = leg == Leg::StartToDevices ? StartCamera() : BackgroundCamera())
        written.Set(*camera);
    if (deviceCamera) {
        if (leg == Leg::StartToDevices)
            deviceCamera->SetStartCameraTarget(&written);
        else
            deviceCamera->SetBackgroundCameraTarget(&written);
    }
    _cameraState = leg == Leg::StartToDevices ? CameraState::Start_Transitioning : CameraState::Background_Transitioning;

    const DeviceCameraProperties from = leg == Leg::DevicesToBackground ? DevicesPose(written) : written;
    const DeviceCameraProperties fixedTarget = written; // the background pose when the flight starts
    auto target = [&] { return toDevices ? DevicesPose(written) : fixedTarget; };

    float elapsed = 0;
    while (elapsed < duration) {
        const float progress = elapsed / duration;
        // Towards the devices the camera first travels, then turns.
        const float turn = toDevices ? std::clamp((progress - 0.5f) * 2.f, 0.f, 1.f) : progress;
        const DeviceCameraProperties to = target();
        written.SetPosition(Easing::Vector3Ease(Easing::Type::CubicInOut, from.Position(), to.Position(), progress));
        written.SetRotation(Easing::QuaternionEase(Easing::Type::SineInOut, from.Rotation(), to.Rotation(), turn));
        co_await engine::WaitFrame {};
        elapsed += LocalDeltaTime();
    }
    written.Set(target());
    co_await engine::WaitFrame {};

    if (!toDevices) {
        _cameraState = CameraState::Background;
        co_return;
    }
    if (deviceCamera) {
        if (leg == Leg::StartToDevices)
            deviceCamera->SetStartCameraTarget(nullptr);
        else
            deviceCamera->SetBackgroundCameraTarget(nullptr);
    }
    _cameraState = CameraState::None;
    if (leg == Leg::BackgroundToDevices)
        PlayerInput::SetState(PlayerInput::State::Game, "Returning from Background");
}

void BackgroundManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_deviceCamera", _deviceCamera);
    visitor.Field("_defaultStartCamera", _defaultStartCamera);
    visitor.Field("_defaultBackgroundCamera", _defaultBackgroundCamera);
}

// The navigation half of DeviceManager: after every frame the zoom, the swipe, the focus keys and the
// pose the main camera follows while it looks at the devices; and the focus moves between devices.
#include "pet/device/DeviceManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/tween/Easing.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/device/Device.h"
#include "pet/navigation/DeviceBackgroundSwipeDetector.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::input::Input;
using engine::input::KeyCode;
using engine::input::Touch;
using engine::input::TouchPhase;

// A blend clamped to its two ends, as the smoothing steps expect.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

bool IsDown(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

int TouchesDown()
{
    const auto& touches = Input::Touches();
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), IsDown));
}

glm::vec2 OnScreen(const glm::vec2& pixels)
{
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    const float height = static_cast<float>(std::max(engine::Screen::height(), 1));
    return { pixels.x / width, pixels.y / height };
}

const engine::Camera* PoseCameraOf(const Device* device)
{
    const DeviceCameraTarget* target = device ? device->Camera() : nullptr;
    return target ? target->Camera() : nullptr;
}

} // namespace

DeviceBackgroundSwipeDetector* DeviceManager::BackgroundSwipeDetector() const { return _backgroundSwipeDetector.Get(); }

void DeviceManager::UpdateNavigation()
{
    // A move whose routine was cut short (the manager's object switched off) must not lock the
    // navigation for good.
    if (_transitionState == TransitionState::Transitioning && !_transitionRoutine.IsRunning())
        _transitionState = TransitionState::Idle;
    UpdateZoom();
    UpdateSwipe();
    UpdateFocusKeys();
    UpdateCameraProperties();
}

void DeviceManager::UpdateZoom()
{
    const Device* device = CurrentDevice();
    const DeviceCameraTarget* target = device ? device->Camera() : nullptr;
    if (!target || target->CurrentRegion() != CameraRegionID::Home || PlayerInput::CurrentState() != PlayerInput::State::Game)
        return;

    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    if (!_previouslyZooming && now - _lastZoomTime > ZOOM_WAIT_RETURN_TIME)
        _zoomMode = ZoomMode::Waiting;
    _zooming = false;

    auto startGesture = [&] {
        _zooming = true;
        _lastZoomTime = now;
        if (!_previouslyZooming)
            _zoomMode = _cameraZoom < ZOOM_THRESSHOLD_BEFORE_BG ? ZoomMode::Background : ZoomMode::Device;
    };
    // In Device mode the zoom stays within 0..1; otherwise it may run below 0 towards the background
    // until it rises above the threshold again. True when the mode just became Device.
    auto applyZoom = [&](float zoom) {
        if (_zoomMode == ZoomMode::Device) {
            _cameraZoom = std::clamp(zoom, 0.f, 1.f);
            return false;
        }
        _cameraZoom = zoom;
        if (zoom > ZOOM_THRESSHOLD_BEFORE_BG) {
            _zoomMode = ZoomMode::Device;
            return true;
        }
        return false;
    };

    if (TouchesDown() == 2) {
        startGesture();
        _lastWheelTime = now - WHEEL_PULL_HOLD_TIME;
        const Touch* pair[2] = {};
        int found = 0;
        for (const Touch& touch : Input::Touches())
            if (IsDown(touch) && found < 2)
                pair[found++] = &touch;
        const glm::vec2 now0 = OnScreen(pair[0]->position);
        const glm::vec2 now1 = OnScreen(pair[1]->position);
        const glm::vec2 before0 = OnScreen(pair[0]->position - pair[0]->deltaPosition);
        const glm::vec2 before1 = OnScreen(pair[1]->position - pair[1]->deltaPosition);
        const float d0 = glm::distance(before0, before1);
        const float d1 = glm::distance(now0, now1);
        applyZoom(_cameraZoom - 3.f * (d0 - d1));
    }

    bool skipSpringBack = false;
    const glm::vec2 wheel = Input::ScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        startGesture();
        _lastWheelTime = now;
        skipSpringBack = applyZoom(_cameraZoom + 0.1f * wheel.y);
    }

    const bool wheelHoldsPull = now - _lastWheelTime < WHEEL_PULL_HOLD_TIME && TouchesDown() < 2;
    if (!skipSpringBack && _zoomMode == ZoomMode::Waiting) {
        if (_cameraZoom > 1.f)
            _cameraZoom = 1.f;
        else if (_cameraZoom < 0.f && !wheelHoldsPull)
            _cameraZoom = Lerp(_cameraZoom, 0.f, 10.f * LocalDeltaTime());
    }

    if (_previouslyZooming && !_zooming && _cameraZoom < ZOOM_TRANSITION_THRESSHOLD)
        TransitionToBackground();
    _previouslyZooming = _zooming;
}

void DeviceManager::TransitionToBackground()
{
    // The background manager is the listener that flies the camera away and gives the input back when
    // it returns; without one the devices would stay without input for good.
    if (!Messenger::TransitionToBackgroundFromDevices.HasListeners())
        return;
    PlayerInput::SetState(PlayerInput::State::Inactive, "Transitioning to Background");
    Messenger::TransitionToBackgroundFromDevices.Raise();
    _cameraZoom = 0.5f;
}

void DeviceManager::UpdateSwipe()
{
    const float delta = LocalDeltaTime();
    _swipeAmount = Lerp(_swipeAmount, _targetSwipeAmount, 10.f * delta);

    const DeviceBackgroundSwipeDetector* detector = _backgroundSwipeDetector.Get();
    const bool dragging = detector && detector->IsDragging();
    const bool released = detector && detector->WasReleasedThisFrame();
    if (dragging && TouchesDown() > 1)
        _pinchedDuringDrag = true;
    else if (!dragging && !released)
        _pinchedDuringDrag = false;

    const Device* device = CurrentDevice();
    if (!device || !device->CanChangeDevice()) {
        _targetSwipeAmount = 0;
        return;
    }
    const float n = detector ? detector->SwipeDistanceNormalized().x : 0.f;
    if (_transitionState == TransitionState::Transitioning || PlayerInput::CurrentState() != PlayerInput::State::Game)
        return;

    if (released && !_pinchedDuringDrag) {
        const float flick = detector->SwipeDeltaCMOnRelease().x;
        if (std::abs(_targetSwipeAmount) > 0.2f) {
            if (Transition(_targetSwipeAmount > 0 ? -1 : 1)) {
                _targetSwipeAmount = _swipeAmount = 0;
                return;
            }
        } else if (std::abs(flick) > 0.35f) {
            if (Transition(flick > 0 ? -1 : 1)) {
                _targetSwipeAmount = _swipeAmount = 0;
                return;
            }
        }
    }

    const int visible = PlayerData::Data().GetDeviceSlotsVisibleCount();
    bool drag = visible != 1 && dragging;
    auto decay = [&] { _targetSwipeAmount = Lerp(_targetSwipeAmount, 0.f, 15.f * delta); };
    if (visible == 2) {
        // Two slots: the view does not follow a drag beyond either end of the row.
        if (n > 0 && CurrentIndex() == 0) {
            decay();
            return;
        }
        drag = drag && !(n < 0 && CurrentIndex() == 1);
    }
    if (drag && TouchesDown() <= 1)
        _targetSwipeAmount = _swipeAmount = std::clamp(n, -1.f, 1.f);
    else
        decay();
}

void DeviceManager::UpdateFocusKeys()
{
    // For players without a mouse: Tab and Page Down move to the next device, Page Up to the previous.
    // (Shift is the shake key, so Shift+Tab is not used.)
    if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::PageDown))
        Transition(1);
    else if (Input::GetKeyDown(KeyCode::PageUp))
        Transition(-1);
}

void DeviceManager::UpdateCameraProperties()
{
    if (_transitionState == TransitionState::Transitioning)
        return;
    const engine::Camera* camera = PoseCameraOf(CurrentDevice());
    if (!camera)
        return;
    _cameraProperties.Set(*camera);
    // The view slides up to one unit sideways against the finger.
    const float side = -_swipeAmount >= 0 ? 1.f : -1.f;
    const glm::vec3 right = camera->transform().right() * side;
    const glm::vec3 position = _cameraProperties.Position();
    _cameraProperties.SetPosition(Easing::Vector3Ease(Easing::Type::SineOut, position, position + right, std::abs(_swipeAmount)));
}

int DeviceManager::GetNextDeviceIndex(int direction) const
{
    const int visible = PlayerData::Data().GetDeviceSlotsVisibleCount();
    const int next = CurrentIndex() + (direction < 0 ? -1 : 1);
    return std::clamp(next, 0, std::max(visible - 1, 0));
}

bool DeviceManager::Transition(int direction)
{
    const Device* focused = CurrentDevice();
    if (!focused || !focused->CanChangeDevice() || PlayerInput::CurrentState() != PlayerInput::State::Game
        || _transitionState == TransitionState::Transitioning)
        return false;
    const int index = GetNextDeviceIndex(direction);
    if (index == CurrentIndex())
        return false;
    Device* to = GetDevice(index);
    if (!to)
        return false;

    AudioManager::PlaySFX("device_whoosh");
    engine::Log::Info(LOG_HEADER() + " Transition to " + std::to_string(index));
    engine::Ref<Device> from(*CurrentDevice());
    SetCurrentIndex(index);
    _transitionRoutine = StartRoutine(TransitionRoutine(from, engine::Ref<Device>(*to)));
    return true;
}

engine::Routine DeviceManager::TransitionRoutine(engine::Ref<Device> from, engine::Ref<Device> to)
{
    const DeviceCameraProperties start = _cameraProperties;
    auto targetPose = [&] {
        DeviceCameraProperties pose = _cameraProperties;
        if (const engine::Camera* camera = PoseCameraOf(to.Get()))
            pose.Set(*camera);
        return pose;
    };
    _transitionState = TransitionState::Transitioning;
    if (Device* device = to.Get())
        device->SetActive(true);

    float t = 0;
    while (t < TRANSITION_TIME) {
        // The pose holder may still be moving: follow it live.
        _cameraProperties.Lerp(start, targetPose(), Easing::Ease(Easing::Type::CubicOut, 0, 1, t / TRANSITION_TIME));
        t += LocalDeltaTime();
        co_await engine::WaitFrame {};
    }
    _cameraProperties = targetPose();
    co_await engine::WaitFrame {};

    // The focus may have been moved elsewhere meanwhile (the phone): never switch off the focused screen.
    if (Device* device = from.Get(); device && device != CurrentDevice())
        device->SetActive(false);
    _transitionState = TransitionState::Idle;
}

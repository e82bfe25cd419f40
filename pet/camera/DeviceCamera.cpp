/*
 * Places the camera object each late frame from one of four borrowed poses, chosen by the current
 * state, then adds noise on top. Setting a start, background or screenshot pose also switches the
 * state, while the device pose is only stored and is what the camera falls back to when the
 * current state's pose is cleared. The pose is read afresh every frame, so changes its owner makes
 * in place show up without another call.
 */
#include "pet/camera/DeviceCamera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/PerlinNoise.h"

#include <cmath>

namespace {

// Noise in -1..1 along one line of the noise field.
float Wobble(float t, float offset) { return 2.f * PerlinNoise::Sample(0.f, (t + offset) * DeviceCamera::SHAKE_FREQUENCY) - 1.f; }

// A pose's rotation as a unit rotation; one that is no rotation at all (all zero, not a number)
// leaves the fallback.
glm::quat UnitRotation(const glm::quat& rotation, const glm::quat& fallback)
{
    const float length = glm::length(rotation);
    // Comparisons with NaN are false, so the negated test sends a NaN length to the fallback as
    // well. A pose whose rotation was never set is all zero and also ends here.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return fallback;
    return rotation / length;
}

} // namespace

engine::Camera* DeviceCamera::Camera() const
{
    if (!_camera)
        _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    return _camera.Get();
}

engine::ui::PhysicsRaycaster* DeviceCamera::Raycaster() const
{
    // A raycaster already held in the field wins; the lookup runs only while the reference is
    // empty.
    if (!_raycaster)
        _raycaster = engine::Ref<engine::ui::PhysicsRaycaster>(GetComponent<engine::ui::PhysicsRaycaster>());
    return _raycaster.Get();
}

void DeviceCamera::SetDeviceTarget(const CameraProperties* newTarget)
{
    if (!newTarget) {
        engine::Log::Error("Device Target can not be 'null'");
        return;
    }
    // The state is left alone: a device pose set during Start is not followed until the state
    // becomes Device.
    _deviceCameraProperties = newTarget;
}

void DeviceCamera::SetStartCameraTarget(const CameraProperties* newTarget) { SetStateTarget(State::Start, newTarget); }

void DeviceCamera::SetBackgroundCameraTarget(const CameraProperties* newTarget) { SetStateTarget(State::Background, newTarget); }

void DeviceCamera::SetScreenshotCameraTarget(const CameraProperties* newTarget) { SetStateTarget(State::ScreenshotCamera, newTarget); }

void DeviceCamera::SetStateTarget(State state, const CameraProperties* newTarget)
{
    // Any state other than Start and Background lands in the screenshot slot, so Device must not
    // be passed here; it has its own setter.
    const CameraProperties** slot = state == State::Start ? &_startCameraProperties
        : state == State::Background                      ? &_backgroundCameraProperties
                                                          : &_screenshotCameraProperties;
    *slot = newTarget;
    // The last pose set wins. With Start set and then Background, clearing Start changes nothing
    // visible, while clearing Background goes to Device even if the start pose is still set.
    if (newTarget)
        _state = state;
    else if (_state == state)
        _state = State::Device;
}

const DeviceCamera::CameraProperties* DeviceCamera::TargetOf(State state) const
{
    switch (state) {
    case State::Start: return _startCameraProperties;
    case State::Background: return _backgroundCameraProperties;
    case State::Device: return _deviceCameraProperties;
    case State::ScreenshotCamera: return _screenshotCameraProperties;
    }
    return nullptr;
}

bool DeviceCamera::IsShakeAllowed(State state) const
{
    const auto index = static_cast<std::size_t>(state);
    return index < _stateShakeAllowances.size() && _stateShakeAllowances[index];
}

void DeviceCamera::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    // The influence builds up from its last value while wobbling is allowed, but drops to 0 at
    // once in a state that forbids it.
    if (IsShakeAllowed(_state))
        _shakeInfluence = MathUtils::FrameLerp(_shakeInfluence, 1.f, true);
    else
        _shakeInfluence = 0;

    const CameraProperties* pose = nullptr;
    switch (_state) {
    case State::Start:
    case State::Background:
    case State::Device:
    case State::ScreenshotCamera: pose = TargetOf(_state); break;
    default: engine::Log::Error("[DeviceCamera] State." + EnumName(_state) + " has not yet been configured", this); break;
    }

    // Without a pose the camera stays where it stands, unwobbled: a wobble is only ever added to a pose
    // taken the same frame, so it never adds up.
    if (!pose)
        return;
    engine::Transform& own = transform();
    own.SetPosition(pose->Position());
    // The camera's present rotation is the fallback, so a pose without a usable rotation still
    // moves the camera but does not turn it.
    own.SetRotation(UnitRotation(pose->Rotation(), own.rotation()));
    ApplyWobble();
}

void DeviceCamera::ApplyWobble()
{
    if (_shakeInfluence <= 0)
        return;
    engine::Transform& own = transform();
    // Each axis adds its own offset to the same clock, so the six wobbles read different stretches
    // of the noise and do not move in step. At 10 seconds, offset 2 samples at (10 + 2) * 0.4 =
    // 4.8.
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    const float distance = SHAKE_DISTANCE * _shakeInfluence;
    // The three shifts come before the turn, so they all use the axes of the unwobbled pose.
    own.SetPosition(own.position() + own.right() * (Wobble(t, 2.f) * distance));
    own.SetPosition(own.position() + own.up() * (Wobble(t, 3112.f) * distance));
    own.SetPosition(own.position() + own.forward() * (Wobble(t, 123.f) * distance));
    const float angle = SHAKE_ANGLE * _shakeInfluence;
    const glm::vec3 euler(Wobble(t, 20045.f) * angle, Wobble(t, 82.f) * angle, Wobble(t, 345.f) * angle);
    // Multiplied on the right, the small turn is about the camera's own axes rather than its
    // parent's.
    own.SetLocalRotation(own.localRotation() * engine::Transform::EulerToQuaternion(euler));
}

void DeviceCamera::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_raycaster", _raycaster);
}

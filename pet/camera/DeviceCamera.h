#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <array>

// The main camera's component: after every frame it copies the pose of its current source (the start
// view, the background, the focused device or the screenshot mode) and adds a slow hand-held wobble.
// The scene's one instance is DeviceManager::DeviceCamera().
class DeviceCamera : public AbstractBehaviour {
public:
    using CameraProperties = DeviceCameraProperties;

    enum class State : int {
        Start = 0,
        Background = 1,
        Device = 2,
        ScreenshotCamera = 3,
    };

    // The wobble: metres along each own axis and degrees about each, at full influence.
    static constexpr float SHAKE_DISTANCE = 0.05f;
    static constexpr float SHAKE_ANGLE = 0.75f;
    static constexpr float SHAKE_FREQUENCY = 0.4f;

    // The camera component on the same object, looked up once.
    engine::Camera* Camera() const;
    // The pointer raycaster through which touches reach the devices' colliders: the authored one, else
    // the one on the same object.
    engine::ui::PhysicsRaycaster* Raycaster() const;

    // The poses are owned by whoever sets them, who keeps them alive while set and may change their
    // values in place; the camera only reads them.
    // The pose followed in the device state. A null target is refused with an error.
    void SetDeviceTarget(const CameraProperties* newTarget);
    // A pose for its state, switched to at once; null forgets it and, while the camera is in that
    // state, returns it to Device.
    void SetStartCameraTarget(const CameraProperties* newTarget);
    void SetBackgroundCameraTarget(const CameraProperties* newTarget);
    void SetScreenshotCameraTarget(const CameraProperties* newTarget);

    const CameraProperties* DeviceTarget() const { return _deviceCameraProperties; }
    // The pose set for a state, or null.
    const CameraProperties* TargetOf(State state) const;
    State CurrentState() const { return _state; }
    // 0..1: how strongly the camera wobbles now.
    float ShakeInfluence() const { return _shakeInfluence; }
    // Device, ScreenshotCamera and Background wobble; Start does not.
    bool IsShakeAllowed(State state) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnLateFrame() override;

private:
    void SetStateTarget(State state, const CameraProperties* newTarget);
    void ApplyWobble();

    State _state = State::Start;
    mutable engine::Ref<engine::ui::PhysicsRaycaster> _raycaster;
    mutable engine::Ref<engine::Camera> _camera;
    // NOTE: owned by the device manager, the background manager and the screenshot mode, each of which
    // clears its pose (or is unloaded with this camera) before the pose goes.
    const CameraProperties* _deviceCameraProperties = nullptr;
    const CameraProperties* _startCameraProperties = nullptr;
    const CameraProperties* _backgroundCameraProperties = nullptr;
    const CameraProperties* _screenshotCameraProperties = nullptr;
    // By state number.
    std::array<bool, 4> _stateShakeAllowances { false, true, true, true };
    float _shakeInfluence = 0;
};

constexpr auto EnumEntries(DeviceCamera::State)
{
    using enum DeviceCamera::State;
    return std::to_array<EnumEntry<DeviceCamera::State>>({
        { Start, "Start" },
        { Background, "Background" },
        { Device, "Device" },
        { ScreenshotCamera, "ScreenshotCamera" },
    });
}

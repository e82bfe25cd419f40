#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

class DeviceBackgroundSwipeDetector;

// The main scene's single owner of the devices: it makes exactly ten devices from one template, one
// per save slot, lays the unlocked slots out side by side and shrinks the others to nothing, and
// knows which device is focused (the one the camera looks at and the buttons act on). The focused slot
// lives in the save and is read from it on every use.
class DeviceManager : public AbstractBehaviour {
public:
    static constexpr int MAX_DEVICE_COUNT = 10;
    static constexpr float DEVICE_SPACING_X = 2.75f;
    static constexpr float DEVICE_SPACING_Z = 2.0f;
    static constexpr float DEVICE_MIN_ROTATION = 5.0f;
    static constexpr float DEVICE_MAX_ROTATION = 10.0f;
    // "[DeviceManager] " coloured OrangeRed, in front of the manager's log lines.
    static const std::string& LOG_HEADER();

    // Navigation: a pinch that starts below this zoom heads for the background.
    static constexpr float ZOOM_THRESSHOLD_BEFORE_BG = 0.001f;
    // Seconds without zoom input after which a gesture counts as over.
    static constexpr float ZOOM_WAIT_RETURN_TIME = 0.05f;
    // Letting go of a pinch below this zoom flies to the background.
    static constexpr float ZOOM_TRANSITION_THRESSHOLD = -1.0f;
    // A wheel's notches come one by one, each a gesture of its own: the pull below a full zoom-out that
    // they build holds this long after the last notch before it springs back, so notches at a turning
    // pace add up to the background.
    static constexpr float WHEEL_PULL_HOLD_TIME = 2.0f;
    static constexpr float TRANSITION_TIME = 0.3f;

    enum class TransitionState : int { Idle = 0, Transitioning = 1 };
    enum class ZoomMode : int { Waiting = 0, Device = 1, Background = 2 };

    // The scene's registered manager, or null.
    static DeviceManager* Instance();

    // The saved focused slot, limited to the visible slots.
    int CurrentIndex() const;
    // Saves the new focused slot; raises OnDeviceChangeEvent once when the focus read back differs.
    void SetCurrentIndex(int index);
    // The device at CurrentIndex; null before the devices are set up.
    Device* CurrentDevice() const;
    bool IsDeviceActive(const Device& device) const;
    // The device of a slot 0..9, or null.
    Device* GetDevice(int index) const;
    int DeviceCount() const { return static_cast<int>(_devices.size()); }

    ::DeviceCamera* DeviceCamera() const;
    // The pose the main camera follows while it looks at the devices.
    const DeviceCameraProperties& CameraProperties() const { return _cameraProperties; }
    // 0 frames the focused device's HomeOut region, 1 its HomeIn region.
    float CameraZoom() const { return _cameraZoom; }
    void SetCameraZoom(float zoom) { _cameraZoom = zoom; }

    // The layout place of a slot for the visible count read now; every call draws a new depth offset
    // and a new angle.
    void GetDeviceTransform(int deviceIndex, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;
    // The visible slot count the layout was last made for.
    int PreviousDeviceCount() const { return _previousDeviceCount; }

    // Navigation (DeviceManagerNavigation.cpp)

    // A focus move to the neighbour on the side of `direction` (negative: the lower index). Refused
    // (false) while the focused device allows no change, the input state is not Game, a move runs, or
    // there is no neighbour on that side.
    bool Transition(int direction);
    // Starts the flight to the background scene; nothing while no background manager listens.
    void TransitionToBackground();
    // CurrentIndex moved one step by the sign of `direction`, kept within the visible slots.
    int GetNextDeviceIndex(int direction) const;
    TransitionState CurrentTransitionState() const { return _transitionState; }
    ZoomMode CurrentZoomMode() const { return _zoomMode; }
    // How far the current drag pushes the view sideways (-1..1) and its smoothed follower.
    float TargetSwipeAmount() const { return _targetSwipeAmount; }
    float SwipeAmount() const { return _swipeAmount; }
    DeviceBackgroundSwipeDetector* BackgroundSwipeDetector() const;

    // Raised when the focused device changes and whenever any device's model changes.
    engine::Event<> OnDeviceChangeEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    void SetupDevices();
    void OnCameraZoomIn();
    void OnStartGame() { }
    // The navigation after every frame: zoom, swipe, then the camera pose (see DeviceManagerNavigation.cpp).
    void UpdateNavigation();
    void UpdateZoom();
    void UpdateSwipe();
    void UpdateFocusKeys();
    void UpdateCameraProperties();
    engine::Routine TransitionRoutine(engine::Ref<Device> from, engine::Ref<Device> to);

    engine::Ref<Device> _defaultDevice;
    engine::Ref<::DeviceCamera> _deviceCamera;
    std::vector<engine::Ref<Device>> _devices;
    int _previousDeviceCount = 0;
    DeviceCameraProperties _cameraProperties;
    float _cameraZoom = 1.f;

    engine::Ref<DeviceBackgroundSwipeDetector> _backgroundSwipeDetector;
    TransitionState _transitionState = TransitionState::Idle;
    engine::RoutineHandle _transitionRoutine;
    float _lastZoomTime = 0;
    float _lastWheelTime = -WHEEL_PULL_HOLD_TIME;
    bool _zooming = false;
    bool _previouslyZooming = false;
    ZoomMode _zoomMode = ZoomMode::Waiting;
    float _targetSwipeAmount = 0;
    float _swipeAmount = 0;
    // A second finger came down during the drag: its end is a pinch's end, never a swipe.
    bool _pinchedDuringDrag = false;
};

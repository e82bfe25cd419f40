#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class DeviceCamera;

// The main scene's background manager, as far as the devices need it: it flies the device camera
// between the start view, the devices and the background view. It never moves the camera itself: it
// owns the start and background poses, hands them to the device camera and writes into them. Which
// background scene is loaded is not its concern yet; the poses come from the background scene when
// one is loaded, else from the main scene's default cameras.
class BackgroundManager : public AbstractBehaviour {
public:
    enum class CameraState : int { None = 0, Start = 1, Start_Transitioning = 2, Background_Transitioning = 3, Background = 4 };

    static constexpr float START_FLIGHT_TIME = 2.8f;
    static constexpr float BACKGROUND_FLIGHT_TIME = 2.0f;

    static BackgroundManager* Instance();

    engine::Camera* StartCamera() const;
    engine::Camera* BackgroundCamera() const;
    // Always true.
    bool CanTransitionToBackground() const { return true; }
    // After the flight to the background has ended and before the flight back begins.
    bool IsViewingBackground() const { return _cameraState == CameraState::Background; }
    CameraState CurrentCameraState() const { return _cameraState; }

    void TransitionToBackgroundFromDevices();
    void TransitionToDevicesFromBackground();
    // The start-to-devices flight, as on GameStart.
    void StartCameraGameStart();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    enum class Leg { StartToDevices, DevicesToBackground, BackgroundToDevices };
    engine::Routine Flight(Leg leg);

    engine::Ref<DeviceCamera> _deviceCamera;
    engine::Ref<engine::Camera> _defaultStartCamera;
    engine::Ref<engine::Camera> _defaultBackgroundCamera;
    CameraState _cameraState = CameraState::Start;
    DeviceCameraProperties _startCameraProperties;
    DeviceCameraProperties _backgroundCameraProperties;
};

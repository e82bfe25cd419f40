#pragma once

#include "foundation/scenes/Scenes.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AsyncOperation;
} // namespace engine

// The main scene's background manager. It keeps the loaded background scene equal to the player's
// saved choice by watching it every frame, and flies the device camera between the start view, the
// devices and the background view. It never moves the camera itself: it owns the start and background
// poses, hands them to the device camera and writes into them. The poses come from the background scene
// when one is loaded, else from the main scene's default cameras.
class BackgroundManager : public AbstractBehaviour {
public:
    enum class CameraState : int { None = 0, Start = 1, Start_Transitioning = 2, Background_Transitioning = 3, Background = 4 };

    static constexpr const char* SCENE_NAME_ROOT = "scene_background_";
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

    // One flight runs at a time: a flight asked for while another runs replaces it and starts from
    // where the camera stands.
    void TransitionToBackgroundFromDevices();
    void TransitionToDevicesFromBackground();
    // The start-to-devices flight, as on GameStart.
    void StartCameraGameStart();

    // Starts unloading every loaded background scene (those whose name holds SCENE_NAME_ROOT).
    void UnloadBackgroundScenes();
    // Starts loading the scene additively unless it is loaded or already on its way; an undeclared
    // value is an error.
    void LoadBackgroundScene(Scenes scene);
    static bool DoesSceneExist(Scenes scene);
    // Loaded and not being unloaded.
    bool IsSceneLoaded(Scenes scene) const;
    // Whether a load or unload it started has not arrived yet.
    bool HasPendingOperations() const { return !_pendingLoads.empty() || !_pendingUnloads.empty(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    enum class Leg { StartToDevices, DevicesToBackground, BackgroundToDevices };
    struct PendingLoad {
        Scenes scene;
        std::shared_ptr<engine::AsyncOperation> operation;
    };
    struct PendingUnload {
        int sceneHandle;
        std::shared_ptr<engine::AsyncOperation> operation;
    };

    void StartFlight(Leg leg);
    void PointAtProps(bool props);
    engine::Routine Flight(Leg leg, std::optional<DeviceCameraProperties> from);
    void UpdateBackgroundScene();
    // The scene the saved choice names, or None.
    Scenes WantedScene() const;
    void SettleLoads();
    bool IsUnloading(const engine::Scene& scene) const;
    void Unload(engine::Scene& scene);

    engine::Ref<DeviceCamera> _deviceCamera;
    engine::Ref<engine::Camera> _defaultStartCamera;
    engine::Ref<engine::Camera> _defaultBackgroundCamera;
    CameraState _cameraState = CameraState::Start;
    DeviceCameraProperties _startCameraProperties;
    DeviceCameraProperties _backgroundCameraProperties;
    std::optional<std::string> _currentSceneID;
    engine::RoutineHandle _flight;
    std::optional<Leg> _flightLeg;
    bool _inputOwed = false;
    // The pointer ray's layers at the devices, kept while the background view narrows them to the props.
    std::optional<std::uint32_t> _devicesEventMask;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<PendingUnload> _pendingUnloads;
};

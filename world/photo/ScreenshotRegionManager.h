#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "pet/camera/DeviceCameraProperties.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <vector>

class ScreenshotRegion;

// Photo mode: while the phone's camera app is open, the device camera flies to the selected photo view
// and glides after its view and zoom; when the app closes it flies back to the devices. The photo
// views are the ScreenshotRegion components below this object. Photo mode can be left, or entered
// again, at any point of either flight: the new flight starts from where the camera stands.
class ScreenshotRegionManager : public AbstractBehaviour {
public:
    enum class State : int { Waiting = 0, Engaging = 1, Ready = 2, Disengaging = 3 };

    static constexpr float FLIGHT_TIME = 1.f;
    static constexpr float GLIDE_SPEED = 5.f;

    static ScreenshotRegionManager* Instance();

    State CurrentState() const { return _state; }
    int CurrentRegionIndex() const { return _currentRegionIndex; }
    int RegionCount() const { return static_cast<int>(_regions.size()); }
    // The selected view, or null without views.
    ScreenshotRegion* CurrentRegion() const;
    // The pose the device camera follows while photo mode is engaged.
    const DeviceCameraProperties& CameraProperties() const { return _cameraProperties; }

    float ZoomAmount() const { return _zoom; }
    // Kept within 0..1 and given to every view at once.
    void SetZoomAmount(float zoom);
    void UpdateRegionZooms();

    // View 0 and zoom 1 (the views receive the zoom when the camera engages).
    void ResetAll();
    void ResetViewIndex() { _currentRegionIndex = 0; }
    void ResetZoom() { _zoom = 1; }
    // One view forwards for a direction of 0 or more, one back for a negative one, wrapping round.
    void IncrementViewIndex(int direction);

    void EngageCamera();
    void DisengageCamera();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine EngageRoutine();
    engine::Routine DisengageRoutine();
    DeviceCameraProperties CurrentCameraPose() const;
    DeviceCameraProperties RegionPose(const ScreenshotRegion& region) const;

    engine::Ref<DeviceCamera> _deviceCamera;
    engine::Ref<engine::Camera> _screenshotCamera;
    State _state = State::Waiting;
    int _currentRegionIndex = 0;
    DeviceCameraProperties _cameraProperties;
    std::vector<engine::Ref<ScreenshotRegion>> _regions;
    float _zoom = 1;
    engine::RoutineHandle _flight;
};

constexpr auto EnumEntries(ScreenshotRegionManager::State)
{
    using enum ScreenshotRegionManager::State;
    return std::to_array<EnumEntry<ScreenshotRegionManager::State>>({
        { Waiting, "Waiting" },
        { Engaging, "Engaging" },
        { Ready, "Ready" },
        { Disengaging, "Disengaging" },
    });
}

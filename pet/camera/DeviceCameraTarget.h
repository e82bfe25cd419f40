#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "foundation/tween/Easing.h"
#include "pet/Forward.h"
#include "pet/camera/CameraRegionID.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

// Holds the pose from which its device is seen: its own camera (switched off, it never draws) is
// placed by the device model's camera regions and follows the zoom. Not a device element, but set up
// by its device like one.
class DeviceCameraTarget : public AbstractBehaviour {
public:
    // The region while the pose holder moves between two.
    static constexpr CameraRegionID MOVING = static_cast<CameraRegionID>(-1);
    // How fast the followed zoom catches up with the player's (share of the gap per second).
    static constexpr float ZOOM_FOLLOW_SPEED = 10.f;

    // Called once by Device::Setup: the own camera goes off, takes the main camera's field of view and
    // orthographic size, and stands in Home.
    void Setup(::Device& device);

    // Jumps to a region at once, ending a move.
    void Set(CameraRegionID region);
    // Moves there over `time` seconds, replacing a move under way; the end pose is taken at the start.
    void MoveTo(CameraRegionID region, float time, Easing::Type ease = Easing::Type::SineInOut);
    // Ends a move where it stands; the region stays MOVING until the next Set or MoveTo.
    void StopMovement();

    ::Device* Device() const;
    // Its own camera component, looked up once.
    engine::Camera* Camera() const;
    // The region it stands in; MOVING while moving between regions.
    CameraRegionID CurrentRegion() const { return _currentRegion; }
    bool IsMoving() const { return _moveRoutine.IsRunning(); }
    // The zoom it follows, a smoothed copy of the manager's.
    float LerpedZoom() const { return _lerpedZoom; }

protected:
    void OnFrame() override;

private:
    engine::Routine MoveRoutine(CameraRegionID region, float time, Easing::Type ease);

    engine::Ref<::Device> _device;
    mutable engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _cameraToMirror;
    CameraRegionID _currentRegion = CameraRegionID::Home;
    float _lerpedZoom = 1.f;
    engine::RoutineHandle _moveRoutine;
};

#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine
class DeviceViewCameraRegions;
class DeviceViewManager;
class DeviceViewShakeManager;

// The root component of a device model: its screen, buttons, skinned body, battery tab root and the
// box where soap bubbles may appear, with the part managers that make them work.
class DeviceView : public AbstractBehaviour {
public:
    // The model manager that shows this model; null until the model is set up.
    DeviceViewManager* Manager() const;
    engine::MeshRenderer* ScreenRenderer() const;
    // The skin manager's material, or null without a skin manager.
    engine::Material* SkinMaterial() const;
    // The authored box in the model's space where soap bubbles may appear.
    const engine::Bounds& Bounds() const { return _bounds; }
    DeviceViewCameraRegions* CameraRegions() const;
    DeviceViewShakeManager* ShakeManager() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    engine::Ref<DeviceViewManager> _manager;
    engine::Ref<engine::MeshRenderer> _screen;
    engine::Bounds _bounds;
    engine::Ref<DeviceViewCameraRegions> _cameraRegions;
    engine::Ref<DeviceViewShakeManager> _shakeManager;
};

#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Forward.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

class DeviceViewBatteryTabManager;
class DeviceViewBodyManager;
class DeviceViewShakeManager;
class DeviceViewSkinManager;

// The root component of a device model: its screen, buttons, skinned body, battery tab root and the
// box where soap bubbles may appear, with the part managers that make them work. Every size it
// measures (the body's collider, the poop mapping) is taken in the model's own space, so a model set
// up inside a device at scale 0 comes out the same as at full size.
class DeviceView : public AbstractBehaviour {
public:
    // Assembles the model under `container` for its model manager. The placeholder (a skin the
    // catalogue does not know) keeps its authored materials and gets no buttons, skin, body, tab,
    // poop mapping or material copies. `screenMaterial` is the device's screen material, shared, not
    // copied; it may be null.
    void Setup(DeviceViewManager& manager, engine::Transform& container, engine::Material* screenMaterial);

    // The model manager that shows this model; null until the model is set up.
    DeviceViewManager* Manager() const;
    engine::MeshRenderer* ScreenRenderer() const;
    // The skin manager's material, or null without a skin manager.
    engine::Material* SkinMaterial() const;
    // The authored box in the model's space where soap bubbles may appear.
    const engine::Bounds& Bounds() const { return _bounds; }
    engine::GameObject* ModelRoot() const;
    engine::GameObject* TabRoot() const;

    DeviceViewCameraRegions* CameraRegions() const;
    DeviceViewShakeManager* ShakeManager() const;
    DeviceViewButtonManager* ButtonManager() const;
    DeviceViewSkinManager* SkinManager() const;
    DeviceViewBatteryTabManager* BatteryTabManager() const;
    DeviceViewBodyManager* BodyManager() const;
    // The model's own material copies, which receive the poop mask and threshold.
    std::vector<engine::Material*> InstancedMaterials() const;

    // The renderers that draw the model: under its root, enabled and on objects active within the
    // model, the drop shadow left out.
    std::vector<engine::Renderer*> ModelRenderers() const;
    // Their union in `space` (this model's root or a part inside it); an empty box without renderers.
    engine::Bounds ModelBounds(const engine::Transform& space) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    template<typename T> T& FindOrAdd(engine::Ref<T>& authored);
    void SetPoopUVs();
    void SetupMaterialInstances(const engine::Material* screenMaterial);
    void ApplyPoopValues();

    engine::Ref<DeviceViewManager> _manager;
    engine::Ref<engine::MeshRenderer> _screen;
    engine::Ref<engine::MeshRenderer> _buttonLeft;
    engine::Ref<engine::MeshRenderer> _buttonCenter;
    engine::Ref<engine::MeshRenderer> _buttonRight;
    std::vector<engine::Ref<engine::MeshRenderer>> _bodyRenderers;
    engine::Ref<engine::GameObject> _modelRoot;
    engine::Ref<engine::GameObject> _tabRoot;
    engine::Bounds _bounds;

    engine::Ref<DeviceViewButtonManager> _buttonManager;
    engine::Ref<DeviceViewCameraRegions> _cameraRegions;
    engine::Ref<DeviceViewSkinManager> _skinManager;
    engine::Ref<DeviceViewBatteryTabManager> _batteryTabManager;
    engine::Ref<DeviceViewBodyManager> _bodyManager;
    engine::Ref<DeviceViewShakeManager> _shakeManager;

    std::vector<std::unique_ptr<engine::Material>> _instancedMaterials;
    engine::Ref<DevicePooper> _pooper;
};

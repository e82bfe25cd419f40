/*
 * Publishes one shadow material to the device shaders for as long as its registered manager lives.
 * A manager registers on creation when the run-local slot is empty and hands its material to
 * DeviceShaders; its destruction empties both.
 */
#include "world/ZofZofShadowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "foundation/extensions/Layers.h"
#include "pet/view/DeviceShaders.h"

namespace {

engine::Ref<ZofZofShadowManager>& Registered()
{
    static engine::RunLocal<engine::Ref<ZofZofShadowManager>> instance;
    return *instance;
}

} // namespace

ZofZofShadowManager* ZofZofShadowManager::Instance() { return Registered().Get(); }

engine::Material* ZofZofShadowManager::DeviceShadowMaterial() const { return _deviceShadowMaterial.Get(); }

void ZofZofShadowManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (engine::GameObject* renderer = _deviceShadowRenderer.Get())
        renderer->SetLayer(static_cast<int>(Layers::Device));
    // Checked after the layer is set, so a duplicate's renderer still lands on the Device layer.
    if (Registered())
        return;
    Registered() = engine::Ref(this);
    // The device models read the shadow material through the devices' own shader table.
    DeviceShaders::SetDeviceShadowMaterial(_deviceShadowMaterial.Get());
}

void ZofZofShadowManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // A duplicate that goes away must not clear the material of the manager still registered.
    if (Registered().Get() != this)
        return;
    Registered().Reset();
    DeviceShaders::SetDeviceShadowMaterial(nullptr);
}

void ZofZofShadowManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    engine::VisitAsset(visitor, "_deviceShadowMaterial", _deviceShadowMaterial);
    visitor.Field("_deviceShadowRenderer", _deviceShadowRenderer);
}

/*
 * Dresses the gift box and plays its opening. SetMaterials chooses one source for all skinned
 * renderers: the current device's material, or else copies of the fallback skin's.
 * PlayOpenAnimation only sets the trigger; the confetti follows when the animation's event reaches
 * OnAnimationEvent.
 */
#include "hud/modals/ItemModelGift.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceManager.h"

ItemModelGift::ItemModelGift() = default;

ItemModelGift::~ItemModelGift() = default;

void ItemModelGift::SetMaterials()
{
    engine::Material* skin = nullptr;
    if (DeviceManager* manager = DeviceManager::Instance())
        if (Device* device = manager->CurrentDevice())
            skin = device->SkinMaterial();
    engine::Material* fallback = nullptr;
    // The fallback is loaded only when there is no manager, no current device or no skin material
    // on it.
    if (!skin) {
        if (DeviceDatabase* database = DeviceDatabase::Instance())
            fallback = engine::Material::Load(database->GetBasicFromID(FALLBACK_SKIN_ID).MaterialPath());
    }
    _fallbackMaterials.clear();
    for (const auto& renderer : _deviceSkinRenderers) {
        if (!renderer)
            continue;
        if (skin) {
            renderer->SetSharedMaterial(skin);
        } else if (fallback) {
            // The copy belongs to this model and the renderer gets a plain pointer to it. Held by
            // unique_ptr, a copy keeps its address when the vector grows.
            _fallbackMaterials.push_back(std::make_unique<engine::Material>(*fallback));
            renderer->SetSharedMaterial(_fallbackMaterials.back().get());
        }
    }
}

void ItemModelGift::PlayOpenAnimation()
{
    if (_animator)
        _animator->SetTrigger("OnUse");
}

void ItemModelGift::EmitConfetti()
{
    if (_particlesConfetti)
        _particlesConfetti->Play();
}

bool ItemModelGift::OnAnimationEvent(const engine::AnimationEvent& event)
{
    // False tells the caller that the event was not handled here.
    if (event.functionName != "EmitConfetti")
        return false;
    EmitConfetti();
    return true;
}

void ItemModelGift::Fields(engine::FieldVisitor& visitor)
{
    AbstractItemModel::Fields(visitor);
    visitor.Field("_deviceSkinRenderers", _deviceSkinRenderers);
    visitor.Field("_particlesConfetti", _particlesConfetti);
}

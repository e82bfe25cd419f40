/*
 * Shows one bubble and runs its life from forming to popping. Creation gives it a material of its
 * own, Setup stores its place and size and animates only new bubbles, and a touch marks it popped,
 * tells listeners and starts the routine that plays the pop and destroys the object.
 */
#include "pet/poop/DeviceBubblerBubble.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/audio/AudioManager.h"
#include "pet/poop/PoopShaders.h"

void DeviceBubblerBubble::OnCreated()
{
    AbstractBehaviour::OnCreated();
    PoopShaders::Register();
    _collider = engine::Ref<engine::SphereCollider>(gameObject().GetComponentInChildren<engine::SphereCollider>(true));
    engine::Renderer* renderer = _bubbleRenderer.Get();
    if (!renderer) {
        engine::Log::Error("[DeviceBubblerBubble] " + gameObject().Name() + " names no renderer; it cannot pop visibly", this);
        return;
    }
    // The authored material must be set before the copy is taken below, or the copy would come
    // from the renderer's previous material.
    if (engine::Material* authored = _bubbleMaterialRef.Get())
        renderer->SetSharedMaterial(authored);
    // The renderer's own copy, so that one bubble's pop leaves the others whole.
    _material = engine::Ref<engine::Material>(renderer->material());
}

void DeviceBubblerBubble::Setup(const glm::vec3& position, float size, bool isNew)
{
    _position = glm::vec2(position.x, position.y);
    _size = size;
    // The size goes on the renderer's transform while the forming tween drives this object's own
    // scale from 0 to 1, so the renderer has to sit on a child for both to hold.
    if (engine::Renderer* renderer = _bubbleRenderer.Get())
        renderer->transform().SetLocalScale(glm::vec3(size));
    if (!isNew)
        return;
    AudioManager::PlaySFX("bubble_form");
    transform().SetLocalScale(glm::vec3(0));
    TweenScale(Nullable3(glm::vec3(0)), Nullable3(glm::vec3(1)), FORM_TIME, Easing::Type::ElasticOut);
}

void DeviceBubblerBubble::OnTouched()
{
    if (_popped)
        return;
    // Set before the event is raised: the bubbler's handler takes its snapshot during that call,
    // and IsPopped keeps this bubble out of it.
    _popped = true;
    if (engine::SphereCollider* collider = _collider.Get())
        collider->SetEnabled(false);
    OnPopEvent.Raise(*this);
    StartRoutine(PopRoutine());
}

engine::Routine DeviceBubblerBubble::PopRoutine()
{
    AudioManager::PlaySFX("bubble_pop");
    // Without a material the tween still runs its time, so the bubble is destroyed all the same.
    co_await TweenValue(0.f, 1.f, POP_TIME, Easing::Type::Linear, [this](float value) {
        if (engine::Material* material = _material.Get())
            material->SetFloat(SHADER_PROPERTY_POP, value);
    });
    co_await engine::WaitFrame {};
    engine::Destroy(gameObject());
}

void DeviceBubblerBubble::OnPointerDown(engine::ui::PointerEventData&) { OnTouched(); }

void DeviceBubblerBubble::OnPointerEnter(engine::ui::PointerEventData& eventData)
{
    // A finger held down and slid onto the bubble touches it; a hovering mouse does not.
    if (eventData.pointerPress || eventData.rawPointerPress || eventData.pointerDrag)
        OnTouched();
}

void DeviceBubblerBubble::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    engine::VisitAsset(visitor, "_bubbleMaterialRef", _bubbleMaterialRef);
    visitor.Field("_bubbleRenderer", _bubbleRenderer);
}

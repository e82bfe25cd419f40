#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

// One soap bubble on a device body, the root component of the "Devices/Bubble" template. A press on
// its sphere collider, or a held pointer sliding onto it, pops it.
class DeviceBubblerBubble : public AbstractBehaviour, public engine::ui::PointerDownHandler, public engine::ui::PointerEnterHandler {
public:
    static constexpr const char* RESOURCES_PATH = "Devices/Bubble";
    static constexpr const char* SHADER_PROPERTY_POP = "_PopValue";
    static constexpr float FORM_TIME = 0.8f;
    static constexpr float POP_TIME = 0.05f;

    // `position`'s x and y are where on the body (each 0..1), as the save keeps them; a new bubble
    // grows in with "bubble_form", a restored one stands at once.
    void Setup(const glm::vec3& position, float size, bool isNew);
    // Pops the bubble, once: the collider goes off, OnPopEvent is raised, "bubble_pop" plays, the
    // material pops and the bubble is destroyed a frame after.
    void OnTouched();

    const glm::vec2& Position() const { return _position; }
    float Size() const { return _size; }
    bool IsPopped() const { return _popped; }
    engine::SphereCollider* Collider() const { return _collider.Get(); }
    // The renderer's own copy of the bubble material (null without a renderer).
    engine::Material* Material() const { return _material.Get(); }

    engine::Event<DeviceBubblerBubble&> OnPopEvent;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine PopRoutine();

    engine::Ref<engine::Material> _bubbleMaterialRef;
    engine::Ref<engine::Renderer> _bubbleRenderer;

    engine::Ref<engine::SphereCollider> _collider;
    engine::Ref<engine::Material> _material;
    glm::vec2 _position { 0 };
    float _size = 1;
    bool _popped = false;
};

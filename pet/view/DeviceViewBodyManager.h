#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"

#include <glm/glm.hpp>

class DeviceViewBodyManagerBody;

// Makes a device model's body touchable for rubbing off poop (a flat box collider over the model's
// footprint) and gives it a drop shadow (a flattened copy of the model in the shared shadow material).
class DeviceViewBodyManager : public AbstractBehaviour {
public:
    static constexpr glm::vec3 SHADOW_SCALE { 1.05f, 0.01f, 1.05f };
    static constexpr glm::vec3 SHADOW_OFFSET { 0, 0, -0.05f };
    static constexpr float COLLIDER_HEIGHT = 0.01f;
    static constexpr float RUB_RAY_LENGTH = 1000.f;

    // `meshContainer` is the model root: it moves under "[Body]", whose collider covers the model's
    // footprint measured in the model's own space.
    void Setup(DeviceView& model, engine::Transform& meshContainer);

    engine::BoxCollider* Collider() const;
    DeviceViewBodyManagerBody* Body() const;
    engine::GameObject* Shadow() const;

    // A pointer rests on the body at this screen position: the poop mask is cleaned under it.
    void Rub(const glm::vec2& screenPosition);

private:
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<DeviceViewBodyManagerBody> _body;
    engine::Ref<engine::GameObject> _shadow;
    engine::Ref<DeviceView> _model;
};

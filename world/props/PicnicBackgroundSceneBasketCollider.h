#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

// The picnic basket: a tap while the background is viewed springs its lid open (the egg beside it is
// a pickup of its own). Once the picnic egg has been found the lid stands open and the basket takes no
// taps. Without its lid it does nothing.
class PicnicBackgroundSceneBasketCollider : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float OPEN_TIME = 1.1f;

    bool Activated() const { return _activated; }
    float Value() const { return _value; }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    std::string _lidModelName;
    glm::vec3 _rotationOpen { 0 };
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::audio::AudioSource> _audio;
    glm::quat _closedRotation { 1, 0, 0, 0 };
    glm::quat _openRotation { 1, 0, 0, 0 };
    engine::Ref<engine::GameObject> _lidTransform;
    bool _activated = false;
    float _value = 0;
};

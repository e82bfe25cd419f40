#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>

// The lodge's mug of coffee: each tap while the background is viewed sips a third of it, the sound
// rising in pitch; the third sip gives the snow egg and the mug goes.
class LodgeBackgroundSceneEgg : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr int TAP_COUNTS = 3;
    static constexpr float Y_TOP = 3.4f;
    static constexpr float Y_BOTTOM = 1.6f;
    static constexpr float SIP_TIME = 0.3f;
    static constexpr float EGG_DELAY = 0.3f;

    int TapCount() const { return _tapCount; }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine SipRoutine();

    engine::Ref<engine::GameObject> _coffee;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    glm::vec3 _startPosition { 0 };
    glm::vec3 _endPosition { 0 };
    int _tapCount = 0;
};

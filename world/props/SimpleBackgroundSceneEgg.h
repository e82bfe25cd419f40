#pragma once

#include "data/vocabulary/EggID.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <string>

// An egg lying in a background scene: one tap while the background is viewed picks it up. Gone from
// the start when its id is no real egg or the egg has been found.
class SimpleBackgroundSceneEgg : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float HUD_DELAY = 0.5f;

    EggID EggId() const { return _eggID; }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine PickUp();

    EggID _eggID = EggID::None;
    engine::Ref<engine::GameObject> _egg;
    std::string _audioClip;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    engine::Ref<engine::Collider> _collider;
};

#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

// A sticky note in the office. A plain note flies down and away when tapped; the one that hides the
// office egg rises, gives the egg and shrinks. The notes show only to a player who has the cool egg
// and not yet the office egg.
class OfficeBackgroundSceneNote : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float MOVE_TIME = 0.3f;
    static constexpr float EGG_RISE = 8.f;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine TapRoutine();

    bool _isEgg = false;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    engine::Ref<engine::Collider> _collider;
};

#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

// One bubble rising through the underwater scene: it swells in, lives ten seconds and shrinks away. A
// tap while the background is viewed pops it; the bubble that carries the water egg gives it half a
// second after the pop.
class UnderwaterBackgroundSceneBubble : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float LIFE_TIME = 10.f;
    static constexpr float SWELL_TIME = 2.2f;
    static constexpr float SHRINK_TIME = 0.3f;
    static constexpr float EGG_DELAY = 0.5f;

    void Setup(float speed, float size, bool containsEgg);
    bool ContainsEgg() const { return _containsEgg; }
    bool IsTapped() const { return _tapped; }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    engine::Routine Pop();

    engine::Ref<engine::GameObject> _egg;
    bool _initialized = false;
    bool _tapped = false;
    engine::Ref<engine::Collider> _collider;
    float _speed = 0;
    float _size = 0;
    bool _containsEgg = false;
    float _value = 0;
    float _timeOfDeath = 0;
};

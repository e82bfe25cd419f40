#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "screens/Forward.h"
#include "screens/minigames/arcade/invaders/InvadersTypes.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <glm/vec3.hpp>

namespace Invaders {

// A one-shot animation (a spawn flash, an explosion): plays its animator's state "effect" once,
// randomly mirrored, and goes when the animation leaves that state.
class Effect : public AbstractBehaviour {
public:
    using Type = EffectType;

    static constexpr const char* STATE_NAME = "effect";

    void Setup(InvadersGame& game, const glm::vec3& position);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Routine PlayRoutine();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<InvadersGame> _game;
};

} // namespace Invaders

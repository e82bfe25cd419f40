/*
 * Shows a one-shot effect and removes it. Setup finds the animator and renderer, mirrors and
 * places the sprite, then starts the routine that plays the animation and destroys the object at
 * its end.
 */
#include "screens/minigames/arcade/invaders/InvadersEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/AnimatorExtensions.h"
#include "screens/minigames/arcade/invaders/InvadersGame.h"

namespace Invaders {

void Effect::Setup(InvadersGame& game, const glm::vec3& position)
{
    _game = engine::Ref(&game);
    // A reference set through Fields is kept; only an empty one is filled by searching the object
    // and its children.
    if (!_animator)
        _animator = engine::Ref(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (!_renderer)
        _renderer = engine::Ref(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
    if (engine::SpriteRenderer* renderer = _renderer.Get()) {
        // The two axes are drawn separately, so one animation appears in four orientations.
        renderer->SetFlipX(engine::Services::Rng().Value() > 0.5f);
        renderer->SetFlipY(engine::Services::Rng().Value() > 0.5f);
    }
    transform().SetLocalPosition(glm::vec3(position.x, position.y, 0));
    StartRoutine(PlayRoutine());
}

engine::Routine Effect::PlayRoutine()
{
    if (engine::Animator* animator = _animator.Get()) {
        animator->Play(STATE_NAME);
        co_await engine::WaitFrame {};
        // The animator is fetched again because it may have been destroyed during the frame just
        // waited. Without one the effect is destroyed at once instead of staying on screen.
        if ((animator = _animator.Get()))
            co_await AnimatorExtensions::WaitForAnimationToEnd(*animator, *this);
    }
    engine::Destroy(gameObject());
}

void Effect::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_animator", _animator);
    visitor.Field("_renderer", _renderer);
}

} // namespace Invaders

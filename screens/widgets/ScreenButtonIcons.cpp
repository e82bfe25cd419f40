/*
 * Keeps a wanted animation state and speed and pushes both to the Animator through Apply. The
 * setters store first and apply second, so a change made while the hint is hidden is kept and
 * takes effect when it is shown.
 */
#include "screens/widgets/ScreenButtonIcons.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"

void ScreenButtonIcons::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    // Plays the authored state and speed without waiting for a setter.
    Apply();
}

void ScreenButtonIcons::SetState(AnimationState state)
{
    _state = state;
    Apply();
}

void ScreenButtonIcons::SetSpeed(float speed)
{
    _speed = speed;
    Apply();
}

bool ScreenButtonIcons::Visible() const { return gameObject().activeSelf(); }

void ScreenButtonIcons::SetVisible(bool visible)
{
    // The object is switched before Apply, which returns early while it is inactive.
    gameObject().SetActive(visible);
    Apply();
}

void ScreenButtonIcons::Apply()
{
    // An animator that is off cannot take a state; the next setter after showing plays it.
    if (!isActiveAndEnabled())
        return;
    engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    animator->SetSpeed(_speed);
    animator->Play(EnumName(_state));
}

void ScreenButtonIcons::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_state", _state);
    visitor.Field("_speed", _speed);
}

/*
 * Implements press, release and click with a scale animation between the start scale and a pressed
 * scale. _isBeingPressed pairs each down event with one up event, whether the press ends by
 * release or by disabling.
 */
#include "hud/buttons/UIGenericButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "foundation/audio/AudioManager.h"

void UIGenericButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Both animation ends derive from this stored scale, so repeated presses cannot shrink the
    // button further: a start of 2 with factor 0.9 gives 1.8 each time.
    _startScale = transform().localScale();
}

void UIGenericButton::OnPointerDown(engine::ui::PointerEventData&) { HandlePress(); }
void UIGenericButton::OnPointerUp(engine::ui::PointerEventData&) { HandleRelease(); }
void UIGenericButton::OnPointerClick(engine::ui::PointerEventData&) { HandleClick(); }

void UIGenericButton::HandlePress()
{
    // A second finger finds the press already open and is ignored.
    if (_isBeingPressed || !_isInteractive)
        return;
    _isBeingPressed = true;
    StartScaleRoutine(_startScale, _startScale * _pressedScale.Value(), _pressEase.Value(), _pressTime.Value());
    if (!_pressSfx.empty())
        AudioManager::PlaySFX(_pressSfx);
    OnDownEvent.Raise();
}

void UIGenericButton::HandleRelease()
{
    // Interactivity is not checked, so a press begun before it was switched off still ends
    // properly.
    if (!_isBeingPressed)
        return;
    _isBeingPressed = false;
    StartScaleRoutine(_startScale * _pressedScale.Value(), _startScale, _releaseEase.Value(), _releaseTime.Value());
    if (!_releaseSfx.empty())
        AudioManager::PlaySFX(_releaseSfx);
    OnUpEvent.Raise();
}

void UIGenericButton::HandleClick() { OnClickEvent.Raise(); }

void UIGenericButton::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    StopRoutine(_scaleRoutine);
    _scaleRoutine = {};
    if (_isBeingPressed) {
        _isBeingPressed = false;
        OnUpEvent.Raise();
    }
    // Done even without an open press, because a release animation may have been cut short above.
    transform().SetLocalScale(_startScale);
}

void UIGenericButton::StartScaleRoutine(glm::vec3 from, glm::vec3 to, Easing::Type ease, float time)
{
    StopRoutine(_scaleRoutine);
    _scaleRoutine = StartRoutine(ScaleRoutine(from, to, ease, time));
}

engine::Routine UIGenericButton::ScaleRoutine(glm::vec3 from, glm::vec3 to, Easing::Type ease, float time)
{
    float t = 0;
    while (t < time) {
        transform().SetLocalScale(Easing::Vector3Ease(ease, from, to, t / time));
        t += LocalDeltaTime();
        co_await engine::WaitFrame {};
    }
    // Sets the exact end scale, also when the time is 0 and the loop never ran.
    transform().SetLocalScale(to);
}

void UIGenericButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_pressedScale", _pressedScale);
    visitor.Field("_pressEase", _pressEase);
    visitor.Field("_pressTime", _pressTime);
    visitor.Field("_releaseEase", _releaseEase);
    visitor.Field("_releaseTime", _releaseTime);
    visitor.Field("_pressSfx", _pressSfx);
    visitor.Field("_releaseSfx", _releaseSfx);
    visitor.Field("_isInteractive", _isInteractive);
}

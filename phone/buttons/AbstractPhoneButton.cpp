/*
 * Turns pointer events into a scale animation, press and release sound events, and a click that by
 * default fires after a short delay. A press stores its pointer id in _touch, and the release of
 * that same pointer starts the spring-back; the click arrives separately through HandleTap and
 * Click. While a delayed click waits, _clickPending and the canvas group hold off further taps
 * until FireClickEvent or OnDisabled clears them.
 */
#include "phone/buttons/AbstractPhoneButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/platform/Vibrator.h"

void AbstractPhoneButton::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    _startScale = gameObject().transform().localScale();
    // SetScale does nothing until this is set, so an animation started before the first frame
    // cannot replace the authored scale with a multiple of the default 1.
    _startScaleTaken = true;
    CanvasGroup();
    rectTransform();
}

void AbstractPhoneButton::HandlePointerDown(int pointer)
{
    // With pointer 0 holding the button, a press by pointer 1 gives no sound or haptic, and its
    // release is dropped in HandlePointerUp.
    if (_touch)
        return;
    OnPlaySoundEffectDownEvent.Raise();
    _touch = pointer;
    Vibrator::Impact_Light();
    AnimateDown();
}

void AbstractPhoneButton::HandlePointerUp(int pointer)
{
    if (!_touch || *_touch != pointer)
        return;
    _touch.reset();
    AnimateUp();
    OnPlaySoundEffectUpEvent.Raise();
}

// A tap that arrives while the click waits is refused, as the pointer path refuses it (the canvas
// group takes no hits then); the back key comes this way too.
void AbstractPhoneButton::HandleTap()
{
    if (_clickPending)
        return;
    Click();
}

void AbstractPhoneButton::Click()
{
    if (!delayOnClick) {
        FireClickEvent();
        return;
    }
    SetInteractive(false);
    _clickPending = true;
    // A direct call to Click while one waits restarts the delay instead of firing twice.
    StopRoutine(_pendingClick);
    _pendingClick = TimeDelayedCallback(clickDelay, [this] { FireClickEvent(); });
}

void AbstractPhoneButton::FireClickEvent()
{
    // Cleared before the handlers run, so one that switches the button off does not enter the
    // cancelling branch of OnDisabled.
    _clickPending = false;
    OnClickEvent.Raise();
    OnClick();
    SetInteractive(true);
}

void AbstractPhoneButton::SetInteractive(bool interactive)
{
    if (engine::ui::CanvasGroup* group = CanvasGroup()) {
        group->SetInteractable(interactive);
        group->SetBlocksRaycasts(interactive);
    }
}

void AbstractPhoneButton::FakePointerUp()
{
    if (_touch)
        HandlePointerUp(*_touch);
}

void AbstractPhoneButton::ClearClickEvent() { OnClickEvent.Clear(); }

void AbstractPhoneButton::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    if (_clickPending) {
        StopRoutine(_pendingClick);
        _pendingClick = {};
        _clickPending = false;
        SetInteractive(true);
    }
    // Dropped without a release sound or spring-back; a later release from that pointer is
    // ignored.
    _touch.reset();
}

void AbstractPhoneButton::AnimateDown()
{
    StopAnimationRoutine();
    _animationRoutine = StartRoutine(PressRoutine());
}

void AbstractPhoneButton::AnimateUp()
{
    StopAnimationRoutine();
    _animationRoutine = StartRoutine(ReleaseRoutine());
}

void AbstractPhoneButton::AnimateTap()
{
    StopAnimationRoutine();
    _animationRoutine = StartRoutine(TapRoutine());
}

void AbstractPhoneButton::StopAnimationRoutine()
{
    StopRoutine(_animationRoutine);
    _animationRoutine = {};
}

void AbstractPhoneButton::StopAndResetAnimations()
{
    StopAnimationRoutine();
    SetScale(1);
}

// The animations run on the Default layer's delta whatever the button's own layer.
engine::Routine AbstractPhoneButton::PressRoutine()
{
    for (float t = 0; t < TIME_DOWN; t += TimeManager::Delta) {
        SetScale(Easing::Ease(Easing::Type::SineOut, 1, PRESSED_SCALE, t / TIME_DOWN));
        co_await engine::WaitFrame {};
    }
    // The loop ends at the first t at or past TIME_DOWN, so the exact end scale is set here.
    SetScale(PRESSED_SCALE);
}

engine::Routine AbstractPhoneButton::ReleaseRoutine()
{
    for (float t = 0; t < TIME_UP; t += TimeManager::Delta) {
        SetScale(Easing::Ease(Easing::Type::ElasticOut, PRESSED_SCALE, 1, t / TIME_UP));
        co_await engine::WaitFrame {};
    }
    SetScale(1);
}

engine::Routine AbstractPhoneButton::TapRoutine()
{
    co_await PressRoutine();
    co_await ReleaseRoutine();
}

void AbstractPhoneButton::SetScale(float factor)
{
    if (!_startScaleTaken)
        return;
    // Measured from the starting scale, not the current one, so presses do not compound: a start
    // of 2 shrinks to 1.6 and returns to 2.
    gameObject().transform().SetLocalScale(_startScale * factor);
}

engine::ui::RectTransform* AbstractPhoneButton::rectTransform()
{
    if (!_rectTransform)
        _rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    return _rectTransform.Get();
}

engine::ui::CanvasGroup* AbstractPhoneButton::CanvasGroup()
{
    if (!_canvasGroup)
        _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    return _canvasGroup.Get();
}

void AbstractPhoneButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("delayOnClick", delayOnClick);
    visitor.Field("clickDelay", clickDelay);
}

/*
 * Takes a modal window from its opening to its single answer. Opening and closing are coroutines
 * that share one slot, so a close cuts off an open still under way. The flags _isOpen and
 * _isClosing go from false to true and never back: a window is used for one showing. The answer
 * goes out near the end of CloseRoutine, or from OnDestroyed if the window was built to answer
 * there and has not done so yet.
 */
#include "hud/modals/AbstractModalWindow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

AbstractModalWindow::AbstractModalWindow(std::string owner, bool answerWhenDestroyed)
    : _callbacks(std::move(owner))
    , _answerWhenDestroyed(answerWhenDestroyed)
{
}

void AbstractModalWindow::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(true);
        _canvasGroup->SetInteractable(false);
    }
}

// After a completed close nothing is pending any more, so Answer(false) has no effect then.
void AbstractModalWindow::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // A caller waiting on the window (a device screen's flow) would otherwise wait for ever.
    if (_answerWhenDestroyed)
        _callbacks.Answer(false);
    else
        _callbacks.Clear();
}

bool AbstractModalWindow::IsInteractive() const { return _isOpen && !_isClosing && _canvasGroup && _canvasGroup->interactable(); }

void AbstractModalWindow::OnOpened()
{
    // The handlers come first, so that a tap finds them as soon as the group is interactive.
    SetButtonEvents();
    SetInteractive(true);
}

engine::Routine AbstractModalWindow::SuccessSequence() { co_return; }

void AbstractModalWindow::SetAnimationRoutine(engine::Routine routine)
{
    StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(std::move(routine));
}

void AbstractModalWindow::StartOpen() { SetAnimationRoutine(OpenRoutine()); }

void AbstractModalWindow::StartClose(bool success)
{
    // The first result stands: StartClose(true) followed by StartClose(false) still answers
    // success.
    if (_isClosing)
        return;
    // Set before the routine starts, so IsInteractive is false from this moment.
    _isClosing = true;
    SetAnimationRoutine(CloseRoutine(success));
}

void AbstractModalWindow::SetBackgroundCatchesTouches(bool catches)
{
    if (_background)
        _background->SetRaycastTarget(catches);
}

void AbstractModalWindow::SetInteractive(bool interactive)
{
    if (!_canvasGroup)
        return;
    // Touches stay blocked even while the window takes none, so they do not fall through to what
    // lies behind it.
    _canvasGroup->SetBlocksRaycasts(true);
    _canvasGroup->SetInteractable(interactive);
}

void AbstractModalWindow::SetBodyScale(float scale)
{
    if (_mainPanel)
        _mainPanel->transform().SetLocalScale(glm::vec3(scale));
}

void AbstractModalWindow::SetWindowAlpha(float alpha)
{
    if (_canvasGroup)
        _canvasGroup->SetAlpha(alpha);
}

void AbstractModalWindow::StopOpenTweens()
{
    StopRoutine(_openAlphaTween);
    StopRoutine(_openScaleTween);
}

engine::Routine AbstractModalWindow::OpenRoutine()
{
    SetWindowAlpha(0);
    SetBodyScale(0);
    _openAlphaTween = TweenValue(0, 1, OPEN_ALPHA_TIME, Easing::Type::Linear, [this](float value) { SetWindowAlpha(value); });
    _openScaleTween = TweenValue(0, 1, OPEN_SCALE_TIME, Easing::Type::ElasticOut, [this](float value) { SetBodyScale(value); });
    // Only the scale is awaited, being the longer tween: 1.1 s against 0.1 s for the alpha.
    co_await _openScaleTween;
    _isOpen = true;
    OnOpened();
}

engine::Routine AbstractModalWindow::CloseRoutine(bool success)
{
    // The tweens are routines of their own and outlive a stopped OpenRoutine. Left running, they
    // would write the scale against the shrinking below.
    StopOpenTweens();
    // A close during the first 0.1 s would otherwise shrink a half-transparent window.
    SetWindowAlpha(1);
    SetBackgroundCatchesTouches(true);
    SetInteractive(false);
    ClearButtonEvents();
    // Not awaited, so the shrinking runs alongside what follows. The x component is enough because
    // all three axes ease from 1 to 0 alike.
    TweenValue(0, 1, CLOSE_SCALE_TIME, Easing::Type::Linear,
        [this](float value) { SetBodyScale(Easing::Vector3Ease(Easing::Type::BackIn, glm::vec3(1), glm::vec3(0), value).x); });
    SetBackgroundCatchesTouches(false);
    // The backdrop starts to fade only after the success sequence has ended.
    if (success && HasSuccessSequence())
        co_await StartRoutine(SuccessSequence());
    co_await TweenValue(1, 0, CLOSE_FADE_TIME, Easing::Type::Linear, [this](float value) {
        if (_backgroundCanvasGroup)
            _backgroundCanvasGroup->SetAlpha(value);
    });
    co_await WaitForSeconds(CLOSE_WAIT_TIME);
    // Answered before the object is destroyed; the other way round, OnDestroyed could answer a
    // success with false.
    _callbacks.Answer(success);
    engine::Destroy(gameObject());
}

void AbstractModalWindow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_mainPanel", _mainPanel);
    visitor.Field("_background", _background);
    visitor.Field("_backgroundCanvasGroup", _backgroundCanvasGroup);
}

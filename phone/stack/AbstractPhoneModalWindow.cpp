/*
 * Moves a modal window between Hidden, Animating and Showing. StartShowing and StartHiding each
 * launch a coroutine that marks the window Animating, runs two tweens side by side and sets the
 * resting state when the longer one ends. SetAlpha works on the window's own canvas group and also
 * switches taps, while the backdrop fades through a separate group and the panel carries the
 * scale.
 */
#include "phone/stack/AbstractPhoneModalWindow.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"

void AbstractPhoneModalWindow::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (BasicPhoneButton* confirm = _confirmButton.Get())
        confirm->OnClickEvent.Join({ this, &AbstractPhoneModalWindow::OnConfirmClick });
    if (BasicPhoneButton* cancel = _cancelButton.Get())
        cancel->OnClickEvent.Join({ this, &AbstractPhoneModalWindow::OnCancelClick });
    _state = State::Hidden;
    SetAlpha(0);
}

void AbstractPhoneModalWindow::SetAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(alpha > 0.1f);
        group->SetBlocksRaycasts(alpha > 0.1f);
    }
}

void AbstractPhoneModalWindow::StartShowing()
{
    // Two animations at once would write the same scale, alpha and state, so the old one stops
    // first.
    StopAllRoutines();
    StartRoutine(ShowRoutine());
}

void AbstractPhoneModalWindow::StartHiding()
{
    StopAllRoutines();
    StartRoutine(HideRoutine());
}

engine::Routine AbstractPhoneModalWindow::ShowRoutine()
{
    _state = State::Animating;
    // Full alpha also turns taps on, so the buttons can already click while the window is
    // Animating; click handlers must check the state.
    SetAlpha(1);
    SetBackgroundAlpha(0);
    // Not awaited, so the fade runs beside the spring below, whose 0.9 s decide when the state
    // becomes Showing.
    TweenValue(0, 1, 0.1f, Easing::Type::Linear, [this](float a) { SetBackgroundAlpha(a); });
    SetWindowScale(0);
    co_await TweenValue(0, 1, 0.9f, Easing::Type::ElasticOut, [this](float s) { SetWindowScale(s); });
    _state = State::Showing;
}

engine::Routine AbstractPhoneModalWindow::HideRoutine()
{
    _state = State::Animating;
    SetAlpha(1);
    SetWindowScale(1);
    TweenValue(1, 0, 0.2f, Easing::Type::BackIn, [this](float s) { SetWindowScale(s); });
    SetBackgroundAlpha(1);
    // The longer tween is the awaited one: the shrink ends at 0.2 s, the fade at 0.3 s, and Hidden
    // follows both.
    co_await TweenValue(1, 0, 0.3f, Easing::Type::Linear, [this](float a) { SetBackgroundAlpha(a); });
    _state = State::Hidden;
    SetAlpha(0);
}

void AbstractPhoneModalWindow::SetWindowScale(float scale)
{
    if (engine::ui::RectTransform* window = _windowPanel.Get())
        window->transform().SetLocalScale(glm::vec3(scale));
}

void AbstractPhoneModalWindow::SetBackgroundAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* background = _background.Get())
        background->SetAlpha(alpha);
}

void AbstractPhoneModalWindow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_windowPanel", _windowPanel);
    visitor.Field("_confirmButton", _confirmButton);
    visitor.Field("_cancelButton", _cancelButton);
    visitor.Field("_background", _background);
}

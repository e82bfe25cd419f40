/*
 * Turns pointer presses and releases into down, up and click events. The first pointer to press
 * owns the button until it is released; a release over the button leads to Click, which fires at
 * once or through a delayed callback.
 */
#include "hud/buttons/UIButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/audio/AudioManager.h"

void UIButton::HandlePress(engine::ui::PointerEventData& eventData)
{
    AbstractUIButton::HandlePress(eventData);
    // The optional tests for presence, not value, so a pointer id of 0 also counts as holding.
    if (_touch)
        return;
    _touch = eventData.pointerId;
    AudioManager::PlaySFX("hud_button_down");
    OnDownEvent.Raise();
    OnPress();
}

void UIButton::HandleRelease(engine::ui::PointerEventData& eventData)
{
    AbstractUIButton::HandleRelease(eventData);
    if (!_touch || *_touch != eventData.pointerId)
        return;
    AudioManager::PlaySFX("hud_button_up");
    OnUpEvent.Raise();
    // The up event comes before the click. The touch is cleared last, so IsHeld is still true for
    // up listeners and for an undelayed click.
    if (IsOverButton(eventData))
        Click();
    OnRelease();
    _touch.reset();
}

bool UIButton::IsOverButton(const engine::ui::PointerEventData& eventData) const
{
    const engine::GameObject* over = eventData.pointerCurrentRaycast.gameObject.Get();
    return over && over->transform().IsChildOf(gameObject().transform());
}

void UIButton::Click()
{
    if (!delayOnClick) {
        FireClickEvent();
        return;
    }
    SetInteractive(false);
    // Click is public and may be called again while one waits; stopping the old callback keeps it
    // to one pending click.
    StopRoutine(_pendingClick);
    _clickPending = true;
    _pendingClick = TimeDelayedCallback(clickDelay, [this] { FireClickEvent(); });
}

void UIButton::SetInteractive(bool interactive)
{
    if (engine::ui::CanvasGroup* group = CanvasGroup()) {
        group->SetInteractable(interactive);
        group->SetBlocksRaycasts(interactive);
    }
}

void UIButton::FireClickEvent()
{
    // Cleared before the event, so a listener that disables the button does not make OnDisabled
    // cancel the click already being delivered.
    _clickPending = false;
    OnClickEvent.Raise();
    SetInteractive(true);
}

void UIButton::OnDisabled()
{
    AbstractUIButton::OnDisabled();
    if (_clickPending) {
        StopRoutine(_pendingClick);
        _pendingClick = {};
        _clickPending = false;
        SetInteractive(true);
    }
    if (_touch) {
        // Cleared before the up event, so listeners already see the button as not held. No click
        // follows.
        _touch.reset();
        ResetFace();
        OnUpEvent.Raise();
    }
}

void UIButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractUIButton::Fields(visitor);
    visitor.Field("delayOnClick", delayOnClick);
    visitor.Field("clickDelay", clickDelay);
}

/*
 * Shows a received gift and offers to open it now or later. PlayReceived sets the hidden starting
 * state and runs the entrance, which makes the buttons usable shortly before it ends. Either
 * button goes through TakeButtons, which locks the window and stops the entrance. Opening later
 * plays an exit and then destroys the window, while opening now destroys it without one and passes
 * a successful result on by message.
 */
#include "hud/modals/UIGiftPanelModalReceived.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"
#include "hud/buttons/UIButton.h"
#include "hud/modals/GiftModelView.h"
#include "hud/modals/GiftWindowParts.h"
#include "hud/modals/ItemModelGift.h"

using namespace GiftWindowParts;

void UIGiftPanelModalReceived::PlayReceived()
{
    Init();
    StartRoutine(EntranceRoutine());
}

// Joins the click events each time it runs, and PlayReceived already calls it, so it belongs once
// in a window's life.
void UIGiftPanelModalReceived::Init()
{
    // Looked up on the window's own object, which is why this group is not among the visited
    // fields.
    _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (_canvasGroup) {
        _canvasGroup->SetInteractable(false);
        // Raycasts stay blocked while interaction is off, so during the entrance touches land on
        // this window and not on what lies behind it.
        _canvasGroup->SetBlocksRaycasts(true);
    }
    SetInteractive(_buttonCanvasGroup, false);
    SetAlpha(_buttonCanvasGroup, 0);
    // Parks the row 400 units below its resting place at y = 0.
    SetButtonRowY(BUTTON_Y_OUT);
    if (_buttonOpenNow)
        _buttonOpenNow->OnClickEvent.Join({ this, &UIGiftPanelModalReceived::OnOpenNow });
    if (_buttonOpenLater)
        _buttonOpenLater->OnClickEvent.Join({ this, &UIGiftPanelModalReceived::OnOpenLater });
    _buttonPressed = false;
    if (_giftStage)
        _giftStage->Show();
    SetupGift();
}

void UIGiftPanelModalReceived::SetupGift()
{
    if (_giftItemModel)
        _giftItemModel->SetMaterials();
    SetAlpha(_background, 0);
    SetScale(_giftContainer, 0);
}

void UIGiftPanelModalReceived::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (_giftStage)
        engine::Destroy(_giftStage->gameObject());
}

// Needs both canvas groups: if either is missing this stays false. In a normal entrance it turns
// true about 0.4 s after the start, after the two 0.2 s waits.
bool UIGiftPanelModalReceived::IsInteractive() const
{
    return !_buttonPressed && _canvasGroup && _canvasGroup->interactable() && _buttonCanvasGroup && _buttonCanvasGroup->interactable();
}

void UIGiftPanelModalReceived::SetButtonRowY(float y)
{
    if (_buttonRect)
        _buttonRect->SetAnchoredPosition({ 0, y });
}

engine::Routine UIGiftPanelModalReceived::EntranceRoutine()
{
    AudioManager::PlaySFX("gift_get_start");
    TweenValue(0, 1, 0.1f, Easing::Type::Linear, [this](float value) { SetAlpha(_background, value); });
    if (_receivedText)
        TweenValue(0, 1, 1.1f, Easing::Type::ElasticOut, [this](float value) {
            // Checked again on every step, since the text may go while the tween is still running.
            if (_receivedText)
                _receivedText->transform().SetLocalScale(glm::vec3(value));
        });
    co_await WaitForSeconds(0.2f);
    AudioManager::PlaySFX("gift_get");
    TweenValue(0, 1, 1.6f, Easing::Type::ElasticOut, [this](float value) { SetScale(_giftContainer, value); });
    // The row becomes visible at once, still at its parked position; the slide brings it in, not a
    // fade.
    SetAlpha(_buttonCanvasGroup, 1);
    TweenValue(0, 1, 1.1f, Easing::Type::Linear, [this](float value) {
        // Unclamped, so the row overshoots its place.
        SetButtonRowY(Easing::Ease(Easing::Type::ElasticOut, BUTTON_Y_OUT, 0, value));
    });
    // The buttons start to work 0.2 s into their 1.1 s slide, so a press can arrive while the row
    // is still moving.
    co_await WaitForSeconds(0.2f);
    if (_canvasGroup)
        _canvasGroup->SetInteractable(true);
    SetInteractive(_buttonCanvasGroup, true);
}

// Shared first step of both buttons. Setting _buttonPressed makes later clicks return early, and
// IsInteractive reports false from here on.
void UIGiftPanelModalReceived::TakeButtons()
{
    if (_canvasGroup)
        _canvasGroup->SetInteractable(false);
    SetInteractive(_buttonCanvasGroup, false);
    _buttonPressed = true;
    // Ends an entrance that is still running, which could otherwise switch the interaction back
    // on.
    StopAllRoutines();
}

void UIGiftPanelModalReceived::OnOpenLater()
{
    if (_buttonPressed)
        return;
    TakeButtons();
    // Must come after TakeButtons, whose StopAllRoutines would stop the exit too.
    StartRoutine(ExitRoutine());
}

engine::Routine UIGiftPanelModalReceived::ExitRoutine()
{
    TweenValue(0, 1, 0.3f, Easing::Type::Linear, [this](float value) {
        // One linear value drives everything: as it goes from 0 to 1, the box and caption scale
        // from 1 to 0 and the row moves from y = 0 to -400.
        const float scale = Easing::Ease(Easing::Type::BackIn, 1, 0, value);
        SetScale(_giftContainer, scale);
        if (_receivedText)
            _receivedText->transform().SetLocalScale(glm::vec3(scale));
        SetButtonRowY(Easing::Ease(Easing::Type::BackIn, 0, BUTTON_Y_OUT, value));
    });
    // The backdrop fade is the longer of the two tweens, 0.5 s against 0.3 s, so awaiting it alone
    // covers the shrink as well.
    co_await TweenValue(1, 0, 0.5f, Easing::Type::Linear, [this](float value) { SetAlpha(_background, value); });
    engine::Destroy(gameObject());
}

void UIGiftPanelModalReceived::OnOpenNow()
{
    if (_buttonPressed)
        return;
    TakeButtons();
    // Held in a local, so raising the message below does not depend on this window's state.
    const GiftResult result = PlayerData::Data().OpenGift();
    // Gone at once either way: the opened window, made during the event, takes this one's place.
    engine::Destroy(gameObject());
    // On failure no message is raised; the window just goes.
    if (result.success)
        Messenger::UI_ShowGiftOpened.Raise(result);
}

void UIGiftPanelModalReceived::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_receivedText", _receivedText);
    visitor.Field("_giftContainer", _giftContainer);
    visitor.Field("_giftItemModel", _giftItemModel);
    visitor.Field("_background", _background);
    visitor.Field("_buttonRect", _buttonRect);
    visitor.Field("_buttonCanvasGroup", _buttonCanvasGroup);
    visitor.Field("_buttonOpenNow", _buttonOpenNow);
    visitor.Field("_buttonOpenLater", _buttonOpenLater);
    visitor.Field("_giftStage", _giftStage);
}

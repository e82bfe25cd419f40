/*
 * Takes the player through linking an account by PIN: a begin page, the PIN page, a waiting page
 * and a success page. Button clicks call PhoneSocialService, and its two result events bring
 * failures back to the PIN page. Success is noticed differently: while linking, OnFrame watches
 * PlayerData until the player counts as logged in. The handlers check _state first, so clicks and
 * results that arrive in the wrong state change nothing. Closing fades the panel out, raises
 * OnClosedEvent and destroys the object.
 */
#include "phone/apps/social/PhoneSocialScreenTwitterLinkPanel.h"

#include "phone/apps/social/PhoneSocialService.h"
#include "phone/apps/social/SocialScreenName.h"
#include "phone/buttons/BasicPhoneButton.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "localisation/OutsideText.h"

namespace PhoneUI::Social {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

} // namespace

void PhoneSocialScreenTwitterLinkPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (PhoneSocialService* service = PhoneSocialService::Current()) {
        service->OnRequestTokenResult().Join({ this, &PhoneSocialScreenTwitterLinkPanel::OnRequestTokenResult });
        service->OnAccessTokenResult().Join({ this, &PhoneSocialScreenTwitterLinkPanel::OnAccessTokenResult });
        // Records that there was a service to join. If one appears only later, this panel doesn't
        // hear its results and OnDestroyed has nothing to leave.
        _joined = true;
    }
}

void PhoneSocialScreenTwitterLinkPanel::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (PhoneSocialService* service = PhoneSocialService::Current(); service && _joined) {
        service->OnRequestTokenResult().Leave({ this, &PhoneSocialScreenTwitterLinkPanel::OnRequestTokenResult });
        service->OnAccessTokenResult().Leave({ this, &PhoneSocialScreenTwitterLinkPanel::OnAccessTokenResult });
    }
}

void PhoneSocialScreenTwitterLinkPanel::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        // Set to transparent at once, so the panel isn't seen at full strength before the tween's
        // first step.
        group->SetAlpha(0);
        TweenValue(0, 1, FADE_TIME, Easing::Type::Linear, [this](float alpha) {
            // The group is looked up again on each step, as it may be gone while the tween is
            // still running.
            if (engine::ui::CanvasGroup* fading = _canvasGroup.Get())
                fading->SetAlpha(alpha);
        });
    }
    SetState(State::WaitingToBegin);
    if (_buttonBegin)
        _buttonBegin->OnClickEvent.Join({ this, &PhoneSocialScreenTwitterLinkPanel::OnBeginClicked });
    if (_buttonSubmitPin)
        _buttonSubmitPin->OnClickEvent.Join({ this, &PhoneSocialScreenTwitterLinkPanel::OnSubmitPinClicked });
    if (_buttonRefreshPin)
        _buttonRefreshPin->OnClickEvent.Join({ this, &PhoneSocialScreenTwitterLinkPanel::OnRefreshPinClicked });
    if (_buttonSuccessClose)
        _buttonSuccessClose->OnClickEvent.Join({ this, &PhoneSocialScreenTwitterLinkPanel::OnSuccessCloseClicked });
}

void PhoneSocialScreenTwitterLinkPanel::SetState(State state)
{
    SetActive(_panelBegin, false);
    SetActive(_panelPin, false);
    SetActive(_panelLinking, false);
    SetActive(_panelSuccess, false);
    // Copied on every change of state, so the linking page shows the PIN that was just submitted.
    // Without a field the text is empty.
    if (engine::ui::Text* linking = _linkingPinText.Get())
        Brackle::Localisation::OutsideText::Show(*linking, _pinTextField ? _pinTextField->text() : std::string());
    _state = state;
    switch (state) {
    case State::WaitingToBegin: SetActive(_panelBegin, true); break;
    case State::WaitingForPin: SetActive(_panelPin, true); break;
    case State::Linking: SetActive(_panelLinking, true); break;
    case State::Success:
        if (engine::ui::Text* success = _successText.Get()) {
            // Zero means not read yet; the size is kept from the first time, before any fitting
            // can reduce it. The name may shrink to two thirds of it, from 30 to 20 for example.
            if (_successTextFontSize == 0)
                _successTextFontSize = success->fontSize();
            Brackle::Localisation::OutsideText::ShowFitted(*success,
                SocialScreenName::Shown(PlayerData::Data().TwitterScreenName(), PlayerData::Data().PlayerName()), _successTextFontSize,
                _successTextFontSize * 2 / 3);
        }
        // Switched on last, when the name is already filled in and fitted.
        SetActive(_panelSuccess, true);
        break;
    default:
        // The pages were all switched off above, so an unknown state leaves none of them visible.
        engine::Log::Error("[PhoneSocialScreen] State." + std::to_string(static_cast<int>(state)) + " has not been configured.", this);
        break;
    }
}

void PhoneSocialScreenTwitterLinkPanel::ShowError(bool shown) { SetActive(_pinErrorText, shown); }

bool PhoneSocialScreenTwitterLinkPanel::IsErrorShown() const
{
    const engine::GameObject* error = _pinErrorText.Get();
    return error && error->activeSelf();
}

void PhoneSocialScreenTwitterLinkPanel::OnBeginClicked()
{
    if (_state != State::WaitingToBegin)
        return;
    // With no service RequestPin shows the error straight away. SetState doesn't touch the error
    // text, so the PIN page then opens with it.
    RequestPin();
    SetState(State::WaitingForPin);
}

void PhoneSocialScreenTwitterLinkPanel::OnRefreshPinClicked()
{
    if (_state == State::WaitingForPin)
        RequestPin();
}

void PhoneSocialScreenTwitterLinkPanel::RequestPin()
{
    // Clears the error of an earlier attempt, so that one seen afterwards belongs to this request.
    ShowError(false);
    if (PhoneSocialService* service = PhoneSocialService::Current())
        service->GetRequestToken();
    else
        ShowError(true);
}

void PhoneSocialScreenTwitterLinkPanel::OnSubmitPinClicked()
{
    // Submitting moves the state to Linking, so a second press is ignored until the first exchange
    // has failed.
    if (_state != State::WaitingForPin)
        return;
    PhoneSocialService* service = PhoneSocialService::Current();
    if (!service) {
        ShowError(true);
        return;
    }
    ShowError(false);
    // Set before the request because OnAccessTokenResult handles a failure only in the Linking
    // state; a failure raised within the call would otherwise be missed and the page would wait
    // on.
    SetState(State::Linking);
    service->GetAccessTokenWithPIN(_pinTextField ? _pinTextField->text() : std::string());
}

void PhoneSocialScreenTwitterLinkPanel::OnRequestTokenResult(bool success)
{
    // No authorisation page came: the player is told, and may ask for a new PIN.
    if (!success && _state == State::WaitingForPin)
        ShowError(true);
}

// Handles failure only. After a success the panel stays on the linking page until OnFrame sees the
// login in PlayerData.
void PhoneSocialScreenTwitterLinkPanel::OnAccessTokenResult(bool success)
{
    // A wrong or expired PIN, or a failed exchange: back to the PIN page, with the error.
    if (!success && _state == State::Linking) {
        SetState(State::WaitingForPin);
        ShowError(true);
    }
}

void PhoneSocialScreenTwitterLinkPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_state == State::Linking && PlayerData::Data().TwitterIsUserLoggedIn()) {
        // Leaving Linking here makes the condition false on the next frame, so TwitterLinked is
        // called once for each completed link.
        SetState(State::Success);
        if (PhoneSocialService* service = PhoneSocialService::Current())
            service->TwitterLinked();
    }
}

void PhoneSocialScreenTwitterLinkPanel::OnSuccessCloseClicked()
{
    // _state stays Success during the fade, so _closing is what stops a second click from starting
    // another fade, which would raise the event and destroy the object twice.
    if (_closing || _state != State::Success)
        return;
    _closing = true;
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        // The panel is still there while it fades, so it stops taking input and lets clicks
        // through to what lies behind it.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    TweenValue(
        1, 0, FADE_TIME, Easing::Type::Linear,
        [this](float alpha) {
            if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
                group->SetAlpha(alpha);
        },
        [this] {
            // Listeners are told before the object is destroyed, so the panel still exists while
            // they run.
            OnClosedEvent.Raise();
            engine::Destroy(gameObject());
        });
}

// _state, _joined and _closing aren't visited; the panel sets them itself, and OnFirstFrame begins
// at the first page.
void PhoneSocialScreenTwitterLinkPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_panelBegin", _panelBegin);
    visitor.Field("_buttonBegin", _buttonBegin);
    visitor.Field("_panelPin", _panelPin);
    visitor.Field("_pinTextField", _pinTextField);
    visitor.Field("_buttonSubmitPin", _buttonSubmitPin);
    visitor.Field("_buttonRefreshPin", _buttonRefreshPin);
    visitor.Field("_pinErrorText", _pinErrorText);
    visitor.Field("_panelLinking", _panelLinking);
    visitor.Field("_linkingPinText", _linkingPinText);
    visitor.Field("_panelSuccess", _panelSuccess);
    visitor.Field("_buttonSuccessClose", _buttonSuccessClose);
    visitor.Field("_successText", _successText);
}

} // namespace PhoneUI::Social

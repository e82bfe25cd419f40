/*
 * Asks for a rating and turns either button into a single yes-or-no close. Setup stores the two
 * callbacks and opens the window; both click handlers then meet in CloseModalWithResult, which
 * hands the answer to the base window's close. The button events are joined and left in a matching
 * pair of overrides.
 */
#include "hud/modals/UIRateGameModal.h"

#include "engine/core/FieldVisitor.h"
#include "hud/buttons/UIButton.h"

UIRateGameModal::UIRateGameModal()
    : AbstractModalWindow("UIRateGameModal", false)
{
}

void UIRateGameModal::Setup(ModalCallbacks::Callback successCallback, ModalCallbacks::Callback failCallback)
{
    SetBackgroundCatchesTouches(true);
    // Stored before StartOpen, so both answers are in place by the time the window starts to open.
    _callbacks.Set(std::move(successCallback), std::move(failCallback));
    StartOpen();
}

void UIRateGameModal::SetButtonEvents()
{
    if (_rateNowButton)
        _rateNowButton->OnClickEvent.Join({ this, &UIRateGameModal::OnRateNowButtonClicked });
    if (_declineButton)
        _declineButton->OnClickEvent.Join({ this, &UIRateGameModal::OnDeclineClicked });
}

// Mirrors SetButtonEvents pair by pair; a button added there must be left here too.
void UIRateGameModal::ClearButtonEvents()
{
    if (_rateNowButton)
        _rateNowButton->OnClickEvent.Leave({ this, &UIRateGameModal::OnRateNowButtonClicked });
    if (_declineButton)
        _declineButton->OnClickEvent.Leave({ this, &UIRateGameModal::OnDeclineClicked });
}

void UIRateGameModal::OnRateNowButtonClicked() { CloseModalWithResult(true); }

void UIRateGameModal::OnDeclineClicked() { CloseModalWithResult(false); }

// The one way out for both buttons: true stands for rate now, false for decline.
void UIRateGameModal::CloseModalWithResult(bool success) { StartClose(success); }

void UIRateGameModal::Fields(engine::FieldVisitor& visitor)
{
    AbstractModalWindow::Fields(visitor);
    visitor.Field("_rateNowButton", _rateNowButton);
    visitor.Field("_declineButton", _declineButton);
}

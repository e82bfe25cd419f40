/*
 * Keeps the gift count and the open and watch controls in line with the player's save. SetValues
 * is the one place that works out _canOpen and _canWatch and redraws both controls. It runs at
 * creation, after a gift is opened, after an accepted watch press, on the gift-received message,
 * and from OnFrame when the count differs from the one last shown. _ableToWatch starts true and is
 * cleared by the first accepted watch press, which spends the offer for the life of this screen
 * object.
 */
#include "phone/apps/gifts/PhoneGiftsScreen.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "hud/buttons/GiftAdSource.h"

#include <string>

namespace PhoneUI::Gifts {

namespace {

// One action's look: its live or greyed panel, and its button and jitter on or off.
void ShowAction(
    bool live, engine::ui::CanvasGroup* enabled, engine::ui::CanvasGroup* disabled, BasicPhoneButton* button, UIGraphicBoil* jitter)
{
    if (enabled)
        enabled->SetAlpha(live ? 1.f : 0.f);
    if (disabled)
        disabled->SetAlpha(live ? 0.f : 1.f);
    // Only the button itself is disabled; its object stays active, so what is drawn beneath it can
    // remain in view.
    if (button)
        button->SetEnabled(live);
    if (jitter)
        jitter->SetEnabled(live);
}

} // namespace

void PhoneGiftsScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    // Also stores the first count, which gives OnFrame a real value to compare with.
    SetValues();
    if (BasicPhoneButton* open = _openGiftButton.Get())
        open->OnClickEvent.Join({ this, &PhoneGiftsScreen::OnOpenGiftButtonPressed });
    if (BasicPhoneButton* watch = _watchGiftButton.Get())
        watch->OnClickEvent.Join({ this, &PhoneGiftsScreen::OnWatchGiftButtonPressed });
    Messenger::UI_ShowGiftReceived.Join({ this, &PhoneGiftsScreen::SetValues });
    _joined = true;
}

void PhoneGiftsScreen::OnDestroyed()
{
    // A screen that never got through OnCreated has joined nothing and so has nothing to leave.
    // The buttons are looked up again because they may already be gone.
    if (_joined) {
        if (BasicPhoneButton* open = _openGiftButton.Get())
            open->OnClickEvent.Leave({ this, &PhoneGiftsScreen::OnOpenGiftButtonPressed });
        if (BasicPhoneButton* watch = _watchGiftButton.Get())
            watch->OnClickEvent.Leave({ this, &PhoneGiftsScreen::OnWatchGiftButtonPressed });
        Messenger::UI_ShowGiftReceived.Leave({ this, &PhoneGiftsScreen::SetValues });
    }
    _joined = false;
    AbstractPhoneScreen::OnDestroyed();
}

void PhoneGiftsScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    // Catches a count changed elsewhere without a message, and rebuilds the text only when the
    // number differs.
    if (PlayerData::Data().GiftsOwned() != _previousGiftCount)
        SetValues();
}

void PhoneGiftsScreen::SetValues()
{
    _previousGiftCount = PlayerData::Data().GiftsOwned();
    if (engine::ui::Text* count = _giftCountText.Get())
        count->SetText(std::to_string(_previousGiftCount));
    // Zero gifts greys the control, so the redraw after the last gift is opened switches it off.
    _canOpen = _previousGiftCount > 0;
    ShowAction(_canOpen, _openGiftButtonEnabledPanel.Get(), _openGiftButtonDisabledPanel.Get(), _openGiftButton.Get(),
        _openGiftButtonJitter.Get());
    // Both must hold: an advert source that is showing and an offer not yet used on this visit.
    _canWatch = GiftAdSource::IsShowing() && _ableToWatch;
    ShowAction(_canWatch, _watchGiftButtonEnabledPanel.Get(), _watchGiftButtonDisabledPanel.Get(), _watchGiftButton.Get(),
        _watchGiftButtonJitter.Get());
    if (engine::ui::Text* text = _watchTextEnabled.Get())
        text->SetEnabled(_canWatch);
    if (engine::ui::Text* text = _watchTextDisabled.Get())
        text->SetEnabled(!_canWatch);
}

bool PhoneGiftsScreen::CanOpen() const { return _canOpen; }

bool PhoneGiftsScreen::CanWatch() const { return _canWatch; }

void PhoneGiftsScreen::OnOpenGiftButtonPressed()
{
    // OpenGift decides whether there is anything to open; on failure nothing is announced or
    // redrawn.
    const auto result = PlayerData::Data().OpenGift();
    if (!result.success)
        return;
    Messenger::UI_ShowGiftOpened.Raise(result);
    SetValues();
}

void PhoneGiftsScreen::OnWatchGiftButtonPressed()
{
    // One advert per visit: the control greys at once, so a press that ends in a failed advert cannot
    // ask for another; a granted gift refreshes the list when it arrives.
    if (!_ableToWatch || !GiftAdSource::IsShowing())
        return;
    // Has to be cleared before SetValues, which reads it, and before Watch, so that a gift message
    // raised during the advert already finds the offer spent.
    _ableToWatch = false;
    SetValues();
    GiftAdSource::Watch();
}

void PhoneGiftsScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_giftCountText", _giftCountText);
    visitor.Field("_openGiftButton", _openGiftButton);
    visitor.Field("_openGiftButtonJitter", _openGiftButtonJitter);
    visitor.Field("_openGiftButtonEnabledPanel", _openGiftButtonEnabledPanel);
    visitor.Field("_openGiftButtonDisabledPanel", _openGiftButtonDisabledPanel);
    visitor.Field("_watchGiftButton", _watchGiftButton);
    visitor.Field("_watchGiftButtonJitter", _watchGiftButtonJitter);
    visitor.Field("_watchGiftButtonEnabledPanel", _watchGiftButtonEnabledPanel);
    visitor.Field("_watchGiftButtonDisabledPanel", _watchGiftButtonDisabledPanel);
    visitor.Field("_watchTextEnabled", _watchTextEnabled);
    // The count and the flags are not visited; SetValues and the handlers maintain them.
    visitor.Field("_watchTextDisabled", _watchTextDisabled);
}

} // namespace PhoneUI::Gifts

/*
 * Runs the social app's screen: the greeting, the account link panel, the share reward panels and
 * the way to the camera. The first frame joins the events and shows the link panel only to a
 * player who isn't logged in. UpdateUI first runs in the first late frame, then again when the
 * language changes or the link panel closes, and reads the login, the names and the reward state
 * from PlayerData each time.
 */
#include "phone/apps/social/PhoneSocialScreen.h"

#include "phone/apps/social/PhoneSocialScreenTwitterLinkPanel.h"
#include "phone/apps/social/SocialScreenName.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/stack/PhoneCameraReturn.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/OutsideText.h"

namespace PhoneUI::Social {

void PhoneSocialScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    // The greeting's words change with the language, and the name is fitted to them again.
    Localizer::OnLanguageChangedEvent.Join({ this, &PhoneSocialScreen::UpdateUI });
    // Lets OnDestroyed tell whether the join happened, as a screen can be destroyed before its
    // first frame.
    _joinedLanguage = true;
    if (PhoneSocialScreenTwitterLinkPanel* panel = _linkAccountPanel.Get()) {
        if (PlayerData::Data().TwitterIsUserLoggedIn()) {
            panel->gameObject().SetActive(false);
        } else {
            panel->gameObject().SetActive(true);
            panel->OnClosedEvent.Join({ this, &PhoneSocialScreen::OnLinkPanelClosed });
        }
    }
    if (_cameraScreenButton)
        _cameraScreenButton->OnClickEvent.Join({ this, &PhoneSocialScreen::OnCameraButtonClicked });
}

void PhoneSocialScreen::OnLateFrame()
{
    AbstractPhoneScreen::OnLateFrame();
    if (_greetingShown)
        return;
    _greetingShown = true;
    // Not on the first frame's start: the greeting's Localizer starts after this screen and puts its
    // authored size back, which would leave a long name at full size, past the screen's edges.
    UpdateUI();
}

void PhoneSocialScreen::UpdateUI()
{
    PlayerData& player = PlayerData::Data();
    if (Localizer* greeting = _greetingsLocalizer.Get()) {
        const std::string name = player.TwitterIsUserLoggedIn() ? SocialScreenName::Shown(player.TwitterScreenName(), player.PlayerName())
                                                                : player.PlayerName();
        // Puts a name in place of {X} in the greeting. Fit receives it as a callback, so the
        // fitted name goes through the localised text instead of replacing it.
        const auto show = [greeting](const std::string& shown) { greeting->Text().AddReplacement("{X}", shown); };
        if (engine::ui::Text* text = greeting->gameObject().GetComponent<engine::ui::Text>()) {
            // Zero means the size hasn't been read yet. It is taken once, before the first fit,
            // because a later reading could return a size that was already reduced. The lower
            // limit is two thirds in whole numbers: 50 gives 100 / 3 = 33.
            if (_greetingFontSize == 0)
                _greetingFontSize = text->fontSize();
            // The greeting keeps its words: only the name in it is cut.
            Brackle::Localisation::OutsideText::Fit(*text, name, _greetingFontSize, _greetingFontSize * 2 / 3, show);
        } else {
            // With no text component there is nothing to measure, so the name goes in whole.
            show(name);
        }
    }
    // One value drives both panels in opposite directions, so they are never both switched on
    // here.
    const bool ready = player.IsRewardShareReady();
    if (engine::GameObject* available = _shareRewardAvailablePanel.Get())
        available->SetActive(ready);
    if (engine::GameObject* unavailable = _shareRewardNotAvailablePanel.Get())
        unavailable->SetActive(!ready);
}

void PhoneSocialScreen::OnDestroyed()
{
    AbstractPhoneScreen::OnDestroyed();
    // Leave names the same object and method as the join did, which is how the handler is found.
    if (_joinedLanguage)
        Localizer::OnLanguageChangedEvent.Leave({ this, &PhoneSocialScreen::UpdateUI });
}

void PhoneSocialScreen::OnLinkPanelClosed() { UpdateUI(); }

void PhoneSocialScreen::OnCameraButtonClicked()
{
    // Set before the change of screen, so the choice is in place by the time the camera opens.
    PhoneCameraReturn::SetReturnIsHome(true);
    if (PhoneScreenManager* manager = ScreenManager.Get())
        manager->GoToScreen(PhoneScreen::Camera, true);
}

void PhoneSocialScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_linkAccountPanel", _linkAccountPanel);
    visitor.Field("_greetingsLocalizer", _greetingsLocalizer);
    visitor.Field("_cameraScreenButton", _cameraScreenButton);
    visitor.Field("_shareRewardAvailablePanel", _shareRewardAvailablePanel);
    visitor.Field("_shareRewardNotAvailablePanel", _shareRewardNotAvailablePanel);
}

} // namespace PhoneUI::Social

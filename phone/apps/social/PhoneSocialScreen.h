#pragma once

#include "localisation/Forward.h"
#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Ref.h"

namespace PhoneUI::Social {

class PhoneSocialScreenTwitterLinkPanel;

// The social app: links the player's account on the social network, greets them by it, rewards
// following the makers' accounts, and points to the camera app for the rewarded photo share.
class PhoneSocialScreen : public AbstractPhoneScreen {
public:
    void UpdateUI();
    void OnLinkPanelClosed();
    void OnCameraButtonClicked();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    // Once, on the first frame: fills in and fits the greeting after every first-frame hook of the
    // app's copy has run, before it is drawn.
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<PhoneSocialScreenTwitterLinkPanel> _linkAccountPanel;
    engine::Ref<Localizer> _greetingsLocalizer;
    engine::Ref<BasicPhoneButton> _cameraScreenButton;
    engine::Ref<engine::GameObject> _shareRewardAvailablePanel, _shareRewardNotAvailablePanel;
    int _greetingFontSize = 0; // as authored
    bool _joinedLanguage = false;
    bool _greetingShown = false;
};

} // namespace PhoneUI::Social

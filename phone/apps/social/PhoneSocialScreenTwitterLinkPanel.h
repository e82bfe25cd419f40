#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace PhoneUI::Social {

// Links the player's account on the social network: a start page, the PIN page (the network's
// authorisation page shows the PIN), a waiting page while the PIN is exchanged, and the success page
// with the account name. A failed or refused step goes back to the PIN page with an error.
class PhoneSocialScreenTwitterLinkPanel : public AbstractBehaviour {
public:
    enum class State : int { WaitingToBegin = 0, WaitingForPin = 1, Linking = 2, Success = 3 };

    static constexpr float FADE_TIME = 0.3f;

    void SetState(State state);
    State CurrentState() const { return _state; }
    bool IsErrorShown() const;

    void OnBeginClicked();
    void OnRefreshPinClicked();
    void OnSubmitPinClicked();
    void OnSuccessCloseClicked();

    engine::Event<> OnClosedEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Asks the service for a request token (the authorisation page the PIN comes from); with no service
    // the error shows.
    void RequestPin();
    void OnRequestTokenResult(bool success);
    void OnAccessTokenResult(bool success);
    void ShowError(bool shown);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    State _state = State::WaitingToBegin;
    engine::Ref<engine::GameObject> _panelBegin;
    engine::Ref<BasicPhoneButton> _buttonBegin;
    engine::Ref<engine::GameObject> _panelPin;
    engine::Ref<engine::ui::InputField> _pinTextField;
    engine::Ref<BasicPhoneButton> _buttonSubmitPin, _buttonRefreshPin;
    engine::Ref<engine::GameObject> _pinErrorText;
    engine::Ref<engine::GameObject> _panelLinking;
    engine::Ref<engine::ui::Text> _linkingPinText;
    engine::Ref<engine::GameObject> _panelSuccess;
    engine::Ref<BasicPhoneButton> _buttonSuccessClose;
    engine::Ref<engine::ui::Text> _successText;
    int _successTextFontSize = 0; // as authored
    bool _closing = false;
    bool _joined = false;
};

} // namespace PhoneUI::Social

constexpr auto EnumEntries(PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel::State)
{
    using enum PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel::State;
    return std::to_array<EnumEntry<PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel::State>>({
        { WaitingToBegin, "WaitingToBegin" },
        { WaitingForPin, "WaitingForPin" },
        { Linking, "Linking" },
        { Success, "Success" },
    });
}

#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

#include "data/rewardcodes/CodeData.h"
#include "foundation/EnumUtils.h"
#include "phone/Forward.h"

#include "engine/ui/Forward.h"

#include <string>

namespace PhoneUI::Code {

// The reward-code app: the player types a code and submits it once; the app waits for a fresh
// download of the code table (at least the table's ready delay, and until the download has finished
// or was given up), redeems the code against it and shows one result panel.
class PhoneCodeScreen : public AbstractPhoneScreen {
public:
    enum class State : int {
        InputCode = 0,
        WaitingForResponse = 1,
        Success = 2,
        Error_Generic = 3,
        Error_Expired = 4,
        Error_AlreadyRedeemed = 5,
        // The code table did not arrive (no network, the service down): the code was not looked at.
        Error_Unreachable = 6,
    };

    // The panel of the state shows, every other hides; the submit button takes taps only in InputCode,
    // the OK button under a result shows with every result and leads back to InputCode.
    void SetState(State state);
    void OnInputCodeButtonPressed();
    void OnResultOkButtonPressed();
    std::string Code() const;
    State CurrentState() const { return _state; }

    // The state a redemption's answer leads to.
    static State StateOf(CodeData::Response response);
    // The same, told whether the code table arrived: without it no answer says anything of the code.
    static State StateOf(CodeData::Response response, bool tableDelivered);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::GameObject> _inputPanel;
    engine::Ref<engine::ui::InputField> _inputField;
    engine::Ref<AbstractPhoneButton> _buttonInputCodeSubmit;
    engine::Ref<engine::GameObject> _waitingPanel, _successPanel, _errorPanelGeneric, _errorPanelExpired, _errorPanelAlreadyRedeemed,
        _errorPanelUnreachable;
    engine::Ref<AbstractPhoneButton> _buttonResultOk;
    State _state = State::InputCode;
};

} // namespace PhoneUI::Code

constexpr auto EnumEntries(PhoneUI::Code::PhoneCodeScreen::State)
{
    using enum PhoneUI::Code::PhoneCodeScreen::State;
    return std::to_array<EnumEntry<PhoneUI::Code::PhoneCodeScreen::State>>({
        { InputCode, "InputCode" },
        { WaitingForResponse, "WaitingForResponse" },
        { Success, "Success" },
        { Error_Generic, "Error_Generic" },
        { Error_Expired, "Error_Expired" },
        { Error_AlreadyRedeemed, "Error_AlreadyRedeemed" },
        { Error_Unreachable, "Error_Unreachable" },
    });
}

/*
 * Runs the entry of a reward code as a small state machine in which SetState brings the panels,
 * the OK button and the submit handler in line with the state. A tap on submit starts a load
 * through CodeData and moves to WaitingForResponse. OnFrame then polls until CodeData is ready,
 * redeems the typed text and turns the answer into a result state through StateOf. The OK button
 * leads from a result back to the input.
 */
#include "phone/apps/code/PhoneCodeScreen.h"

#include "phone/buttons/AbstractPhoneButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/InputField.h"

namespace PhoneUI::Code {

namespace {

void ShowIf(const engine::Ref<engine::GameObject>& panel, bool shown)
{
    if (engine::GameObject* object = panel.Get())
        object->SetActive(shown);
}

} // namespace

void PhoneCodeScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    if (AbstractPhoneButton* ok = _buttonResultOk.Get())
        ok->OnClickEvent.Join({ this, &PhoneCodeScreen::OnResultOkButtonPressed });
    // The field already starts as InputCode, but only this call brings the panels in line and
    // joins the submit handler.
    SetState(State::InputCode);
}

// Without an input field the code is empty, and OnFrame passes it to TryRedeem like any other
// text.
std::string PhoneCodeScreen::Code() const { return _inputField ? _inputField->text() : std::string(); }

void PhoneCodeScreen::SetState(State state)
{
    _state = state;
    ShowIf(_inputPanel, state == State::InputCode);
    ShowIf(_waitingPanel, state == State::WaitingForResponse);
    ShowIf(_successPanel, state == State::Success);
    ShowIf(_errorPanelGeneric, state == State::Error_Generic);
    ShowIf(_errorPanelExpired, state == State::Error_Expired);
    ShowIf(_errorPanelAlreadyRedeemed, state == State::Error_AlreadyRedeemed);
    ShowIf(_errorPanelUnreachable, state == State::Error_Unreachable);
    // Defined by exclusion: a state added to the enum counts as a result and shows OK unless it is
    // named here.
    if (AbstractPhoneButton* ok = _buttonResultOk.Get())
        ok->gameObject().SetActive(state != State::InputCode && state != State::WaitingForResponse);
    if (AbstractPhoneButton* submit = _buttonInputCodeSubmit.Get()) {
        const engine::Event<>::HandlerType handler { this, &PhoneCodeScreen::OnInputCodeButtonPressed };
        // Leaving before joining keeps a repeated InputCode from joining the handler a second
        // time, which would start two loads on one tap.
        submit->OnClickEvent.Leave(handler);
        if (state == State::InputCode)
            submit->OnClickEvent.Join(handler);
    }
}

void PhoneCodeScreen::OnInputCodeButtonPressed()
{
    // Taps are cut off before the load begins; SetState leaves the handler once more, which does
    // no harm.
    if (AbstractPhoneButton* submit = _buttonInputCodeSubmit.Get())
        submit->OnClickEvent.Leave({ this, &PhoneCodeScreen::OnInputCodeButtonPressed });
    CodeData::BeginLoad();
    SetState(State::WaitingForResponse);
}

void PhoneCodeScreen::OnResultOkButtonPressed()
{
    // A tap during the wait must change nothing: back in InputCode, OnFrame would stop polling and
    // the answer would never be fetched.
    if (_state != State::InputCode && _state != State::WaitingForResponse)
        SetState(State::InputCode);
}

void PhoneCodeScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    // The SetState at the end of this method leaves WaitingForResponse, so each submission is
    // redeemed once although this runs every frame.
    if (_state != State::WaitingForResponse || !CodeData::IsReadyToRedeem())
        return;
    // The text is read when the table is ready, not at the tap.
    const std::string code = Code();
    const CodeData::Response response = CodeData::TryRedeem(code);
    engine::Log::Info("TRY REDEEM CODE: '" + code + "' - RESPONSE: " + EnumName(response));
    SetState(StateOf(response, CodeData::IsTableDelivered()));
}

// Error_Other without the table gives Error_Unreachable, with it Error_Generic;
// Error_AlreadyRedeemed stays the same either way.
PhoneCodeScreen::State PhoneCodeScreen::StateOf(CodeData::Response response, bool tableDelivered)
{
    // A code already redeemed is known from the save alone; any other failure without the table says
    // nothing of the code.
    if (!tableDelivered && response == CodeData::Response::Error_Other)
        return State::Error_Unreachable;
    return StateOf(response);
}

PhoneCodeScreen::State PhoneCodeScreen::StateOf(CodeData::Response response)
{
    // There is no default case, so a compiler can warn of an unhandled response; a value outside
    // the enum drops to the warning below.
    switch (response) {
    case CodeData::Response::Success: return State::Success;
    case CodeData::Response::Error_AlreadyRedeemed: return State::Error_AlreadyRedeemed;
    case CodeData::Response::Error_Expired: return State::Error_Expired;
    case CodeData::Response::Error_Other: return State::Error_Generic;
    }
    engine::Log::Warning("Response '" + std::to_string(static_cast<int>(response)) + "' not configured");
    return State::Error_Generic;
}

void PhoneCodeScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_inputPanel", _inputPanel);
    visitor.Field("_inputField", _inputField);
    visitor.Field("_buttonInputCodeSubmit", _buttonInputCodeSubmit);
    visitor.Field("_waitingPanel", _waitingPanel);
    visitor.Field("_successPanel", _successPanel);
    visitor.Field("_errorPanelGeneric", _errorPanelGeneric);
    visitor.Field("_errorPanelExpired", _errorPanelExpired);
    visitor.Field("_errorPanelAlreadyRedeemed", _errorPanelAlreadyRedeemed);
    visitor.Field("_errorPanelUnreachable", _errorPanelUnreachable);
    visitor.Field("_buttonResultOk", _buttonResultOk);
    visitor.Field("_state", _state);
}

} // namespace PhoneUI::Code

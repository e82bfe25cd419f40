/*
 * Fills the input field from the save as the window opens and writes an accepted name back on
 * confirm. The window's state gates every step: opening works only from Hidden, so a second Show
 * cannot overwrite what the player is typing, and confirming or hiding works only from Showing.
 */
#include "phone/apps/home/PhoneHomeScreenNameModal.h"

#include "data/save/PlayerData.h"
#include "data/save/PlayerNameRule.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/widgets/InputField.h"

namespace PhoneUI::Home {

void PhoneHomeScreenNameModal::Show()
{
    if (CurrentState() != State::Hidden)
        return;
    if (_inputField) {
        // The field takes no more than the rule allows: a longer name would only be refused.
        _inputField->SetCharacterLimit(PlayerNameRule::MAX_CHARACTERS);
        _inputField->SetText(PlayerData::Data().PlayerName());
    }
    StartShowing();
}

void PhoneHomeScreenNameModal::Hide()
{
    if (CurrentState() == State::Showing)
        StartHiding();
}

void PhoneHomeScreenNameModal::OnConfirmClick()
{
    if (CurrentState() != State::Showing || !_inputField)
        return;
    const std::string text = _inputField->text();
    // A refused name leaves the window open with the text as typed.
    if (!PlayerNameRule::IsValid(text))
        return;
    // The name is stored trimmed.
    PlayerData::Data().SetPlayerName(PlayerNameRule::Trim(text));
    Hide();
}

void PhoneHomeScreenNameModal::OnCancelClick() { Hide(); }

void PhoneHomeScreenNameModal::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneModalWindow::Fields(visitor);
    visitor.Field("_inputField", _inputField);
}

} // namespace PhoneUI::Home

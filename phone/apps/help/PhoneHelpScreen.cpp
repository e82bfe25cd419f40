/*
 * Joins the more-games button on the screen's first frame and passes its clicks on to the function
 * held in ShowMoreGames.
 */
#include "phone/apps/help/PhoneHelpScreen.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "engine/core/FieldVisitor.h"

namespace PhoneUI::Help {

void PhoneHelpScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    if (BasicPhoneButton* button = _orrimarkMoreGamesButton.Get())
        button->OnClickEvent.Join({ this, &PhoneHelpScreen::OnOrrimarkMoreGamesButtonClicked });
}

void PhoneHelpScreen::OnOrrimarkMoreGamesButtonClicked()
{
    // Calling an empty std::function throws, so it is tested before the call.
    if (*ShowMoreGames)
        (*ShowMoreGames)();
}

void PhoneHelpScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_orrimarkMoreGamesButton", _orrimarkMoreGamesButton);
}

} // namespace PhoneUI::Help

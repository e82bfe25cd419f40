/*
 * Fills the shared header bar for one app: it sets the title's localisation key, joins the back
 * and help callbacks to their buttons, and hides the help container when no help callback comes.
 * Parts that are not assigned are skipped.
 */
#include "phone/stack/PhoneScreenHeaderBar.h"

#include "phone/stack/PhoneScreenBackButton.h"
#include "phone/stack/PhoneScreenHelpButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

void PhoneScreenHeaderBar::Setup(
    const std::string& titleLocKey, engine::Event<>::HandlerType backButtonCallback, engine::Event<>::HandlerType helpButtonCallback)
{
    if (Localizer* title = _titleLocalizer.Get())
        title->Text().SetKey(titleLocKey);
    if (PhoneScreenBackButton* back = _backButton.Get())
        back->OnClickEvent.Join(std::move(backButtonCallback));
    // Read before the callback is moved below, because a moved-from handler can no longer tell
    // whether there was one.
    const bool hasHelp = static_cast<bool>(helpButtonCallback);
    if (PhoneScreenHelpButton* help = _helpButton.Get(); help && hasHelp)
        help->OnClickEvent.Join(std::move(helpButtonCallback));
    if (!hasHelp) {
        // Setup hides the container but does not switch it on again for a later call with help.
        if (engine::GameObject* container = _helpButtonContainer.Get())
            container->SetActive(false);
    }
}

void PhoneScreenHeaderBar::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_titleLocalizer", _titleLocalizer);
    visitor.Field("_backButton", _backButton);
    visitor.Field("_helpButton", _helpButton);
    visitor.Field("_helpButtonContainer", _helpButtonContainer);
}

#pragma once

#include "phone/stack/PhoneScreenBackButton.h"
#include "phone/stack/PhoneScreenHelpButton.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"

#include <string>

// The bar at the top of every app: its title, a back button and a help button.
class PhoneScreenHeaderBar : public AbstractBehaviour {
public:
    static constexpr const char* RESOURCE_PATH = "Phone/Screens/PhoneScreenHeaderBar";

    // The title's term, the back button's click and the help button's; without a help callback the
    // help button is hidden.
    void Setup(
        const std::string& titleLocKey, engine::Event<>::HandlerType backButtonCallback, engine::Event<>::HandlerType helpButtonCallback);

    PhoneScreenBackButton* BackButton() const { return _backButton.Get(); }
    PhoneScreenHelpButton* HelpButton() const { return _helpButton.Get(); }
    engine::GameObject* HelpButtonContainer() const { return _helpButtonContainer.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _titleLocalizer;
    engine::Ref<PhoneScreenBackButton> _backButton;
    engine::Ref<PhoneScreenHelpButton> _helpButton;
    engine::Ref<engine::GameObject> _helpButtonContainer;
};

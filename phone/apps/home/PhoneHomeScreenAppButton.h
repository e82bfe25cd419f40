#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

namespace PhoneUI::Home {

// An app icon of the home screen. The one named "Button_Return" is also tapped by the platform back
// key, so that the key closes the phone from its home screen.
class PhoneHomeScreenAppButton : public AbstractPhoneButton {
public:
    static constexpr const char* RETURN_BUTTON_NAME = "Button_Return";

protected:
    void OnFrame() override;
};

} // namespace PhoneUI::Home

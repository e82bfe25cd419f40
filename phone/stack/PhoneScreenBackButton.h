#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

// The header's back button; the platform back key taps it too while the phone shows, unless a list of
// the app is open (the key closes that list).
class PhoneScreenBackButton : public AbstractPhoneButton {
protected:
    void OnFrame() override;
};

#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

namespace PhoneUI::Friends {

// The friends app: what its layout shows, with the header bar, help message and way back of every app.
class PhoneFriendsScreen : public AbstractPhoneScreen { };

} // namespace PhoneUI::Friends

#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

namespace PhoneUI::Notifications {

// The notifications app: what its layout shows, with the header bar, help message and way back of every app.
class PhoneNotificationsScreen : public AbstractPhoneScreen { };

} // namespace PhoneUI::Notifications

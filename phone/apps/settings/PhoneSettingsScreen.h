#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

namespace PhoneUI::Settings {

// The settings app. The screen itself only carries the header bar; the section components placed on
// it (audio, device screen, interface, vibration, reminders) do the work.
class PhoneSettingsScreen : public AbstractPhoneScreen { };

} // namespace PhoneUI::Settings

#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

namespace PhoneUI::Progress {

// The progress app: what its layout shows, with the header bar, help message and way back of every app.
class PhoneProgressScreen : public AbstractPhoneScreen { };

} // namespace PhoneUI::Progress

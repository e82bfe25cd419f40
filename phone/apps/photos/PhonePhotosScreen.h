#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

namespace PhoneUI::Photos {

// The photos app: what its layout shows, with the header bar, help message and way back of every app.
class PhonePhotosScreen : public AbstractPhoneScreen { };

} // namespace PhoneUI::Photos

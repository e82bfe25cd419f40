#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

namespace PhoneUI::Camera {

// One of the two arrows that step through the photo views.
class PhoneCameraScreenViewArrowButton : public AbstractPhoneButton { };

} // namespace PhoneUI::Camera

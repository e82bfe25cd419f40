#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

namespace PhoneUI::Camera {

// The camera app's shutter: a phone button whose click takes the photo.
class PhoneCameraScreenCaptureButton : public AbstractPhoneButton { };

} // namespace PhoneUI::Camera

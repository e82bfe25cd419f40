#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

// The header's help button.
class PhoneScreenHelpButton : public AbstractPhoneButton { };

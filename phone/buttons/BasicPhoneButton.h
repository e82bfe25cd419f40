#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

// The plain phone button, for controls that only need the click.
class BasicPhoneButton : public AbstractPhoneButton { };

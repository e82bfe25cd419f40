#pragma once

#include "pet/device/AbstractDeviceElement.h"

// Makes the soap bubbles of a wash on its device's body and keeps their places in the save.
class DeviceBubbler : public AbstractDeviceElement {
};

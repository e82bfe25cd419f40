#pragma once

#include "pet/device/AbstractDeviceElement.h"

// Takes its device's history photo, a top-down picture written as a PNG file when a creature dies or
// is traded in.
class DeviceHistoryCamera : public AbstractDeviceElement {
};

#pragma once

#include "pet/Forward.h"

#include <string>

namespace PhoneUI::Devices {

// The saved record of the device the player is looking at; null without a device manager, a focused
// device or its record.
DeviceDataContainer* FocusedDeviceData();

// The focused device's skin id; empty without a focused device.
std::string FocusedDeviceSkin();

} // namespace PhoneUI::Devices

#pragma once

#include "pet/device/AbstractDeviceElement.h"

// Owns its device's poop mask, which the device body and the device screen draw.
class DevicePooper : public AbstractDeviceElement {
public:
    // The whole mask clean; it is stored a second later.
    void ClearPoopMap();
};

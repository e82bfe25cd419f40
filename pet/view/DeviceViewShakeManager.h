#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/device/DeviceShakeType.h"

// Shakes a device model: each shake adds to an amount that dies out over time.
class DeviceViewShakeManager : public AbstractBehaviour {
public:
    void Shake(DeviceShakeType type);

    float Amount() const { return _amount; }

private:
    float _amount = 0;
    float _influence = 0;
};

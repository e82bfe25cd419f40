#pragma once

#include "pet/device/AbstractDeviceElement.h"

// Keeps the view of its device's creature on the device's screen and drives its animations.
class CreatureManager : public AbstractDeviceElement {
public:
    // Whether the creature is drawn.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    bool _visible = false;
};

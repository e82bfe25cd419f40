#pragma once

#include "pet/Forward.h"
#include "pet/hatching/EggHatchState.h"

// What a hatcher asks of the screen that drives it (the home egg screen, which lives with the screens
// above the devices and implements this).
class EggHatcherScreen {
public:
    virtual ~EggHatcherScreen() = default;

    // The device whose buttons the hatcher reads and whose model it shakes; null while there is none.
    virtual ::Device* HatcherDevice() const = 0;
    // The egg reached a new crack stage: its crack animation, sound and vibration.
    virtual void SetHatchStateAnimation(EggHatchState state) = 0;
};

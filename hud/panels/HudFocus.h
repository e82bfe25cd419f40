#pragma once

#include "pet/Forward.h"

// The focused device and its creature as the HUD's read-outs see them: null while the scene has no
// device manager, no focused device or that device no slot record.
class HudFocus {
public:
    static Device* FocusedDevice();
    static const CreatureDataContainer* FocusedCreature();
};

#pragma once

#include "pet/Forward.h"

// Gives back the device's creature display that a screen showed over its panels: hidden, with its own
// mood and at its own place again. Nothing happens without a device or a display.
void HideCreatureDisplay(::Device* device);

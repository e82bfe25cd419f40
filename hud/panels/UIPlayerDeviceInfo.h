#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Marks the HUD's device read-outs (mood, carousel) as one group; it has no behaviour.
class UIPlayerDeviceInfo : public AbstractBehaviour { };

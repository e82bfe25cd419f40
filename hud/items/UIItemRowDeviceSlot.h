#pragma once

#include "hud/items/UIItemRow.h"

// The card of one more device slot: the template as authored.
class UIItemRowDeviceSlot : public UIItemRow { };

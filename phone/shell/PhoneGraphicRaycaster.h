#pragma once

#include "engine/ui/events/GraphicRaycaster.h"

// The phone display's raycaster. The phone's camera draws after the HUD's overlay, so the phone is on
// top of the HUD and its hits come before the overlay's.
class PhoneGraphicRaycaster : public engine::ui::GraphicRaycaster {
public:
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
};

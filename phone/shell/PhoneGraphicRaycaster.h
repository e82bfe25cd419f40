#pragma once

#include "engine/ui/events/GraphicRaycaster.h"

// The phone display's raycaster. The phone is shown between the HUD's overlay and the windows above
// it, so its hits rank as an overlay canvas of that sorting order would.
class PhoneGraphicRaycaster : public engine::ui::GraphicRaycaster {
public:
    int sortOrderPriority() const override { return _sortOrderPriority; }
    int renderOrderPriority() const override { return _sortOrderPriority; }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    int _sortOrderPriority = 200;
};

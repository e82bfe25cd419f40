#pragma once

#include "hud/items/UIItemRow.h"
#include "localisation/Forward.h"

#include "engine/ui/Forward.h"

// The card of a device skin: the device's and the skin's names and the skin's thumbnail.
class UIItemRowDevice : public UIItemRow {
public:
    void Fill(const DeviceSkinProperties& skin);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _deviceLocalizer;
    engine::Ref<Localizer> _skinLocalizer;
    engine::Ref<engine::ui::Image> _icon;
};
